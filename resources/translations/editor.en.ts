<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Formaterad text. Använd verktygsraden ovanför för stil och variabler.</source>
        <translation>Formatted text. Use the toolbar above for style and variables.</translation>
    </message>
    <message>
        <source>Använd</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Avancerad textformatering</source>
        <translation>Advanced text formatting</translation>
    </message>
    <message>
        <source>Används på markerad text, eller på texten du skriver härnäst.</source>
        <translation>Applies to the selected text, or to the text you type next.</translation>
    </message>
    <message>
        <source>Förhandsvisning av text</source>
        <translation>Text preview</translation>
    </message>
    <message>
        <source>Storlek</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Textformatering</source>
        <translation>Text formatting</translation>
    </message>
    <message>
        <source>Textfärg</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Typsnitt</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Typsnitt, storlek och textfärg</source>
        <translation>Font, size and text colour</translation>
    </message>
    <message>
        <source>Utskickets standard</source>
        <translation>Campaign default</translation>
    </message>
    <message>
        <source>Ämne</source>
        <translation>Subject</translation>
    </message>
</context>
</TS>
