<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Inga aktiva avsändaradresser hittades i Apple Mail.</source>
        <translation>No active sender addresses were found in Apple Mail.</translation>
    </message>
</context>
</TS>
