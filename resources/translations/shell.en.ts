<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Kestrelay är redan igång med datamappen %@.</source>
        <translation>Kestrelay is already running with the data folder %@.</translation>
    </message>
    <message>
        <source>Ett utskick pågår</source>
        <translation>Sending is in progress</translation>
    </message>
    <message>
        <source>Om du avslutar nu skickas meddelandet som lämnas över till Apple Mail klart, och sedan avbryts utskicket. Mottagare som inte har fått något meddelande ligger kvar som väntande.</source>
        <translation>If you quit now, the message being handed to Apple Mail is sent first, and then sending stops. Recipients who have not received a message stay pending.</translation>
    </message>
    <message>
        <source>Avsluta säkert</source>
        <translation>Quit Safely</translation>
    </message>
    <message>
        <source>Fortsätt skicka</source>
        <translation>Keep Sending</translation>
    </message>
    <message>
        <source>Inställningar</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Fortsätt inställningen</source>
        <translation>Continue Setup</translation>
    </message>
</context>
</TS>
