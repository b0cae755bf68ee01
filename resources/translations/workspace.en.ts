<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Anslut Apple Mail och kontrollera avsändarna först</source>
        <translation>Connect Apple Mail and check the senders first</translation>
    </message>
    <message>
        <source>Avboka schemaläggningen för att redigera utskicket</source>
        <translation>Cancel the schedule to edit the campaign</translation>
    </message>
    <message>
        <source>En importerad avsändaradress saknas i avsändarplanen</source>
        <translation>An imported sender address is missing from the sender plan</translation>
    </message>
    <message>
        <source>Kontrollera utskicket i Granska först</source>
        <translation>Check the campaign in Review first</translation>
    </message>
    <message>
        <source>Kvar att göra</source>
        <translation>Still to Do</translation>
    </message>
    <message>
        <source>Skapa en signatur på utskickets språk för varje avsändare</source>
        <translation>Create a signature in the campaign language for each sender</translation>
    </message>
    <message>
        <source>Skicka ett test från varje vald avsändare först</source>
        <translation>Send a test from each selected sender first</translation>
    </message>
    <message>
        <source>Utskicket är låst medan det skickas</source>
        <translation>The campaign is locked while it is being sent</translation>
    </message>
    <message>
        <source>Visar var uppgiften kan åtgärdas</source>
        <translation>Shows where the task can be fixed</translation>
    </message>
    <message>
        <source>Välj avsändare och fyll i ämne och meddelande först</source>
        <translation>Choose senders and fill in the subject and message first</translation>
    </message>
    <message>
        <source>Öppnar steget %@</source>
        <translation>Opens the %@ step</translation>
    </message>
</context>
</TS>
