<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Förnamn</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Efternamn</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Cargo</translation>
    </message>
    <message>
        <source>Företag</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Kundnummer</source>
        <translation>Número de cliente</translation>
    </message>
    <message>
        <source>Avsändare</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Vänliga hälsningar,
%1</source>
        <translation>Saludos cordiales,
%1</translation>
    </message>
</context>
</TS>
