<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>1 ny kontakt</source>
        <translation>1 contacto nuevo</translation>
    </message>
</context>
</TS>
