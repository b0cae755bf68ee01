<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Omskick: %1</source>
        <translation>Resend: %1</translation>
    </message>
</context>
</TS>
