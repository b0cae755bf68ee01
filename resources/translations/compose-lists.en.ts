<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>%@ byte</source>
        <translation>%@ bytes</translation>
    </message>
    <message>
        <source>%@ kB</source>
        <translation>%@ KB</translation>
    </message>
    <message>
        <source>%@ MB</source>
        <translation>%@ MB</translation>
    </message>
    <message>
        <source>%@ GB</source>
        <translation>%@ GB</translation>
    </message>
    <message>
        <source>%@ TB</source>
        <translation>%@ TB</translation>
    </message>
    <message>
        <source>%@ PB</source>
        <translation>%@ PB</translation>
    </message>
    <message>
        <source>%@ EB</source>
        <translation>%@ EB</translation>
    </message>
    <message>
        <source>1 kontakt</source>
        <translation>1 contact</translation>
    </message>
    <message>
        <source>%@ · %@</source>
        <translation>%@ · %@</translation>
    </message>
    <message>
        <source>%lld mottagare redo</source>
        <translation>%lld recipients ready</translation>
    </message>
    <message>
        <source>1 ogiltig adress</source>
        <translation>1 invalid address</translation>
    </message>
    <message>
        <source>%lld ogiltiga adresser</source>
        <translation>%lld invalid addresses</translation>
    </message>
    <message>
        <source>1 dubblett</source>
        <translation>1 duplicate</translation>
    </message>
    <message>
        <source>%lld dubbletter</source>
        <translation>%lld duplicates</translation>
    </message>
    <message>
        <source> och </source>
        <translation> and </translation>
    </message>
    <message>
        <source>%@ hoppades över.</source>
        <translation>%@ skipped.</translation>
    </message>
</context>
</TS>
