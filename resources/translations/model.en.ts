<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Adressen finns i listan Skicka inte</source>
        <translation>The address is on the Do Not Send list</translation>
    </message>
    <message>
        <source>Adressen finns redan i utskicket</source>
        <translation>The address is already in the campaign</translation>
    </message>
    <message>
        <source>Alla</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Avbruten</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Avsändare</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Bekräftat skickat manuellt</source>
        <translation>Confirmed sent manually</translation>
    </message>
    <message>
        <source>Dubblett</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Efternamn</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>En ursprunglig bilaga saknas. Återställ filen innan du förbereder omskicket.</source>
        <translation>An original attachment is missing. Restore the file before you prepare the resend.</translation>
    </message>
    <message>
        <source>Exempel</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Exempelmottagare – ersätt adressen före utskick</source>
        <translation>Example recipient – replace the address before sending</translation>
    </message>
    <message>
        <source>Förbereds</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>Företag</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Förnamn</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Granska</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Klar</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Kontrollera mejladressen</source>
        <translation>Check the email address</translation>
    </message>
    <message>
        <source>Kontrollera mottagarnas avsändare (%1)</source>
        <translation>Check the recipients' senders (%1)</translation>
    </message>
    <message>
        <source>Kontrollera valda avsändare</source>
        <translation>Check the selected senders</translation>
    </message>
    <message>
        <source>Kundnummer</source>
        <translation>Customer number</translation>
    </message>
    <message>
        <source>Lägg till en giltig mottagare</source>
        <translation>Add a valid recipient</translation>
    </message>
    <message>
        <source>Lägg till en ämnesrad</source>
        <translation>Add a subject line</translation>
    </message>
    <message>
        <source>Lägg till en ämnesrad i %1</source>
        <translation>Add a subject line in %1</translation>
    </message>
    <message>
        <source>Lägg till signaturer</source>
        <translation>Add signatures</translation>
    </message>
    <message>
        <source>Markeringen kunde inte användas. Kontrollera mottagarna och försök igen.</source>
        <translation>The selection could not be used. Check the recipients and try again.</translation>
    </message>
    <message>
        <source>Mejladress saknas</source>
        <translation>Email address missing</translation>
    </message>
    <message>
        <source>Misslyckat</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Mottagare</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <source>Ogiltig adress</source>
        <translation>Invalid address</translation>
    </message>
    <message>
        <source>Omskick förberett</source>
        <translation>Resend prepared</translation>
    </message>
    <message>
        <source>Osäker status</source>
        <translation>Uncertain status</translation>
    </message>
    <message>
        <source>Pausad</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Schemalagd</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Skicka</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Skicka inte</source>
        <translation>Do Not Send</translation>
    </message>
    <message>
        <source>Skickar</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>Skriv</source>
        <translation>Compose</translation>
    </message>
    <message>
        <source>Skriv ett meddelande</source>
        <translation>Write a message</translation>
    </message>
    <message>
        <source>Skriv ett meddelande i %1</source>
        <translation>Write a message in %1</translation>
    </message>
    <message>
        <source>Testa varje avsändare</source>
        <translation>Test every sender</translation>
    </message>
    <message>
        <source>Testmejl</source>
        <translation>Test email</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Utkast</source>
        <translation>Draft</translation>
    </message>
    <message>
        <source>Välj en avsändare</source>
        <translation>Choose a sender</translation>
    </message>
    <message>
        <source>Väntar</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Överlämnat till Mail</source>
        <translation>Handed to Mail</translation>
    </message>
    <message>
        <source>Vänliga hälsningar,
%1</source>
        <translation>Kind regards,
%1</translation>
    </message>
    <message>
        <source>Hej {{Name}},

Skriv ditt meddelande här.</source>
        <translation>Hi {{Name}},

Write your message here.</translation>
    </message>
    <message>
        <source>Exempel – Kunduppföljning</source>
        <translation>Example – Customer follow-up</translation>
    </message>
    <message>
        <source>En snabb uppföljning, {{Name}}</source>
        <translation>A quick follow-up, {{Name}}</translation>
    </message>
    <message>
        <source>Hej {{Name}},

Tack för vårt senaste samtal. Jag ville följa upp och höra hur det går för er på {{Company}}.

Du kan svara direkt på det här mejlet, så hjälper jag dig gärna.</source>
        <translation>Hi {{Name}},

Thank you for our recent conversation. I wanted to follow up and hear how things are going at {{Company}}.

You can reply directly to this email and I will be happy to help.</translation>
    </message>
    <message>
        <source>Exempelmottagare – ersätt kontaktfilen före utskick</source>
        <translation>Example recipient – replace the contact file before sending</translation>
    </message>
    <message>
        <source>Nytt utskick %1</source>
        <translation>New campaign %1</translation>
    </message>
    <message>
        <source>Behöver kontroll</source>
        <translation>Needs attention</translation>
    </message>
    <message>
        <source>Avbruten · 1 skickat</source>
        <translation>Cancelled · 1 sent</translation>
    </message>
    <message>
        <source>Avbruten · %1 skickade</source>
        <translation>Cancelled · %1 sent</translation>
    </message>
    <message>
        <source>Klar med 1 problem</source>
        <translation>Completed with 1 problem</translation>
    </message>
    <message>
        <source>Klar med %1 problem</source>
        <translation>Completed with %1 problems</translation>
    </message>
</context>
</TS>
