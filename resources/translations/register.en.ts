<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Namnlös kontakt</source>
        <translation>Unnamed contact</translation>
    </message>
</context>
</TS>
