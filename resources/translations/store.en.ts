<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Ändringarna kunde inte sparas</source>
        <translation>Changes could not be saved</translation>
    </message>
    <message>
        <source>Kestrelay behåller ändringarna i minnet medan appen är öppen. Kontrollera lagringsutrymmet eller öppna datamappen och försök igen.

%1</source>
        <translation>Kestrelay keeps the changes in memory while the app is open. Check the available storage or open the data folder and try again.

%1</translation>
    </message>
    <message>
        <source>Data kunde inte kodas: %1</source>
        <translation>The data could not be encoded: %1</translation>
    </message>
    <message>
        <source>Mappen kunde inte skapas: %1</source>
        <translation>The folder could not be created: %1</translation>
    </message>
    <message>
        <source>Datafilen kunde inte läsas: %1</source>
        <translation>The data file could not be read: %1</translation>
    </message>
    <message>
        <source>Datafilen har ett innehåll som inte kan läsas: %1</source>
        <translation>The data file has content that cannot be read: %1</translation>
    </message>
    <message>
        <source>Den automatiska backupen kunde inte sparas: %1</source>
        <translation>The automatic backup could not be saved: %1</translation>
    </message>
    <message>
        <source>Datafilen kunde inte sparas: %1</source>
        <translation>The data file could not be saved: %1</translation>
    </message>
</context>
</TS>
