<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Den formaterade texten kunde inte förberedas.</source>
        <translation>The formatted text could not be prepared.</translation>
    </message>
    <message>
        <source>Den formaterade texten kunde inte läggas på urklippet.</source>
        <translation>The formatted text could not be put on the clipboard.</translation>
    </message>
    <message>
        <source>Det nya skrivfönstret kunde inte hittas i Apple Mail.</source>
        <translation>The new compose window could not be found in Apple Mail.</translation>
    </message>
    <message>
        <source>Det verifierade skrivfönstret kunde inte hittas igen. Mejlet skickades inte.</source>
        <translation>The verified compose window could not be found again. The email was not sent.</translation>
    </message>
    <message>
        <source>Det formaterade skrivfönstret kunde inte hittas för textkontrollen. Mejlet skickades inte.</source>
        <translation>The formatted compose window could not be found for the text check. The email was not sent.</translation>
    </message>
    <message>
        <source>Apple Mail hann inte slutföra textkontrollen. Mejlet skickades inte.</source>
        <translation>Apple Mail did not finish the text check in time. The email was not sent.</translation>
    </message>
    <message>
        <source>Apple Mail kopierade tillbaka en text som inte exakt motsvarade mejlet. Mejlet skickades inte.</source>
        <translation>Apple Mail copied back a text that did not exactly match the email. The email was not sent.</translation>
    </message>
    <message>
        <source>Apple Mail returnerade inget meddelande-ID. Meddelandet kunde inte slutföras.</source>
        <translation>Apple Mail returned no message ID. The message could not be completed.</translation>
    </message>
    <message>
        <source>Apple Mail kunde inte hittas.</source>
        <translation>Apple Mail could not be found.</translation>
    </message>
    <message>
        <source>En bilaga saknas. Mejlet skickades inte.</source>
        <translation>An attachment is missing. The email was not sent.</translation>
    </message>
</context>
</TS>
