<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>{{Name}}</source>
        <translation>{{Name}}</translation>
    </message>
    <message>
        <source>{{Förnamn}}</source>
        <translation>{{First name}}</translation>
    </message>
    <message>
        <source>{{Efternamn}}</source>
        <translation>{{Last name}}</translation>
    </message>
    <message>
        <source>{{Titel}}</source>
        <translation>{{Title}}</translation>
    </message>
    <message>
        <source>{{Company}}</source>
        <translation>{{Company}}</translation>
    </message>
    <message>
        <source>{{Email}}</source>
        <translation>{{E-mail}}</translation>
    </message>
    <message>
        <source>{{Kundnummer}}</source>
        <translation>{{Customer number}}</translation>
    </message>
    <message>
        <source>Fullständigt namn</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>E-post</source>
        <translation>Email</translation>
    </message>
</context>
</TS>
