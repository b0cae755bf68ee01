<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Filen %1 kunde inte läsas.</source>
        <translation>The file %1 could not be read.</translation>
    </message>
    <message>
        <source>Filen %1 kunde inte kopieras.</source>
        <translation>The file %1 could not be copied.</translation>
    </message>
    <message>
        <source>1 adress lades till i Skicka inte.</source>
        <translation>1 address was added to Do Not Send.</translation>
    </message>
    <message>
        <source>%1 adresser lades till i Skicka inte.</source>
        <translation>%1 addresses were added to Do Not Send.</translation>
    </message>
    <message>
        <source>Kestrelay kan nu skicka till 1 adress igen.</source>
        <translation>Kestrelay can now send to 1 address again.</translation>
    </message>
    <message>
        <source>Kestrelay kan nu skicka till %1 adresser igen.</source>
        <translation>Kestrelay can now send to %1 addresses again.</translation>
    </message>
</context>
</TS>
