<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>{{Name}}</source>
        <translation>{{Nombre completo}}</translation>
    </message>
    <message>
        <source>{{Förnamn}}</source>
        <translation>{{Nombre}}</translation>
    </message>
    <message>
        <source>{{Efternamn}}</source>
        <translation>{{Apellido}}</translation>
    </message>
    <message>
        <source>{{Titel}}</source>
        <translation>{{Cargo}}</translation>
    </message>
    <message>
        <source>{{Company}}</source>
        <translation>{{Empresa}}</translation>
    </message>
    <message>
        <source>{{Email}}</source>
        <translation>{{Correo electrónico}}</translation>
    </message>
    <message>
        <source>{{Kundnummer}}</source>
        <translation>{{Número de cliente}}</translation>
    </message>
    <message>
        <source>Fullständigt namn</source>
        <translation>Nombre completo</translation>
    </message>
    <message>
        <source>E-post</source>
        <translation>Correo electrónico</translation>
    </message>
</context>
</TS>
