<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Signaturen för %1 kunde inte låsas för utskicket.</source>
        <translation>The signature for %1 could not be locked for the campaign.</translation>
    </message>
    <message>
        <source>Utskicket kunde inte hittas.</source>
        <translation>The campaign could not be found.</translation>
    </message>
    <message>
        <source>Välj en tid minst två minuter framåt eller använd Skicka nu.</source>
        <translation>Choose a time at least two minutes ahead or use Send Now.</translation>
    </message>
    <message>
        <source>Utskicket är inte redo. Kontrollera mottagare, avsändare, signaturer och valet för testmejl.</source>
        <translation>The campaign is not ready. Check the recipients, senders, signatures and the test email choice.</translation>
    </message>
    <message>
        <source>Utskickets kontrollavtryck kunde inte skapas.</source>
        <translation>The campaign's integrity fingerprint could not be created.</translation>
    </message>
</context>
</TS>
