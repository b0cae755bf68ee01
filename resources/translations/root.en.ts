<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Licensvillkoren är godkända.</source>
        <translation>The license terms are accepted.</translation>
    </message>
    <message>
        <source>Kestrelay är inställt och redo.</source>
        <translation>Kestrelay is set up and ready.</translation>
    </message>
    <message>
        <source>Inställningen sparades. Du kan fortsätta senare.</source>
        <translation>Setup was saved. You can continue later.</translation>
    </message>
    <message>
        <source>Användarvillkor</source>
        <translation>Terms of Use</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>Version %@</translation>
    </message>
    <message>
        <source>Jag har läst och godkänner användarvillkoren</source>
        <translation>I have read and accept the terms of use</translation>
    </message>
    <message>
        <source>Avsluta Kestrelay</source>
        <translation>Quit Kestrelay</translation>
    </message>
    <message>
        <source>Godkänn och fortsätt</source>
        <translation>Accept and Continue</translation>
    </message>
    <message>
        <source>Inställning</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>Gör senare</source>
        <translation>Do Later</translation>
    </message>
    <message>
        <source>Stäng inställningen och öppna den igen från Inställningar</source>
        <translation>Close setup and open it again from Settings</translation>
    </message>
    <message>
        <source>Slutför inställningen</source>
        <translation>Finish Setup</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Alla kontakter</source>
        <translation>All Contacts</translation>
    </message>
    <message>
        <source>%lld kontakter</source>
        <translation>%lld contacts</translation>
    </message>
    <message>
        <source>Skapa ditt första utskick</source>
        <translation>Create your first campaign</translation>
    </message>
    <message>
        <source>Importera mottagare, skriv ett personligt meddelande och skicka det tryggt via Apple Mail.</source>
        <translation>Import recipients, write a personal message and send it safely through Apple Mail.</translation>
    </message>
    <message>
        <source>Nytt utskick</source>
        <translation>New Campaign</translation>
    </message>
</context>
</TS>
