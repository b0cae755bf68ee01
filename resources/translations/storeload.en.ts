<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Lokala data kunde inte läsas</source>
        <translation>Local data could not be read</translation>
    </message>
    <message>
        <source>Kestrelay har lämnat originalfilen orörd. Återställ en automatisk backup eller öppna Data &amp; integritet för fler alternativ.

%1</source>
        <translation>Kestrelay has left the original file untouched. Restore an automatic backup or open Data &amp; Privacy for more options.

%1</translation>
    </message>
</context>
</TS>
