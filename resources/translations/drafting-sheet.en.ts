<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Skapa mejlutkast</source>
        <translation>Create Email Draft</translation>
    </message>
    <message>
        <source>Beskriv syftet. Du granskar förslaget innan något ändras.</source>
        <translation>Describe the purpose. You review the draft before anything changes.</translation>
    </message>
    <message>
        <source>Apple Intelligence är tillfälligt avstängt</source>
        <translation>Apple Intelligence is temporarily turned off</translation>
    </message>
    <message>
        <source>Skapa nytt förslag</source>
        <translation>Create New Draft</translation>
    </message>
    <message>
        <source>Använd förslaget</source>
        <translation>Use Draft</translation>
    </message>
    <message>
        <source>Skapa utkast</source>
        <translation>Create Draft</translation>
    </message>
    <message>
        <source>Bearbetas lokalt med Apple Intelligence</source>
        <translation>Processed on this Mac with Apple Intelligence</translation>
    </message>
    <message>
        <source>Bearbetas lokalt på den här Macen med Apple Intelligence</source>
        <translation>Processed locally on this Mac with Apple Intelligence</translation>
    </message>
    <message>
        <source>Beskrivning av mejlet</source>
        <translation>Description of the email</translation>
    </message>
    <message>
        <source>Vad ska mejlet handla om?</source>
        <translation>What should the email be about?</translation>
    </message>
    <message>
        <source>Skriv syfte, mottagare och vad de ska göra. Förslaget ändrar inget förrän du använder det.</source>
        <translation>Write the purpose, the recipients and what they should do. The draft changes nothing until you use it.</translation>
    </message>
    <message>
        <source>Ton</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>Längd</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Skapar förslag…</source>
        <translation>Creating draft…</translation>
    </message>
</context>
</TS>
