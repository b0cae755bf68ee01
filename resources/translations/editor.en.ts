<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Formaterad text. Använd verktygsraden ovanför för stil och variabler.</source>
        <translation>Formatted text. Use the toolbar above for style and variables.</translation>
    </message>
</context>
</TS>
