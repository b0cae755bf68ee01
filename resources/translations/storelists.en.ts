<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Ny lista</source>
        <translation>New list</translation>
    </message>
    <message>
        <source>Tillfällig import</source>
        <translation>Temporary import</translation>
    </message>
    <message>
        <source>Skriv ett namn på fältet.</source>
        <translation>Enter a name for the field.</translation>
    </message>
    <message>
        <source>Det namnet används redan av ett standardfält.</source>
        <translation>That name is already used by a standard field.</translation>
    </message>
    <message>
        <source>Ett fält med samma namn finns redan.</source>
        <translation>A field with the same name already exists.</translation>
    </message>
    <message>
        <source>Fältnamnet får inte innehålla klamrar.</source>
        <translation>The field name must not contain braces.</translation>
    </message>
</context>
</TS>
