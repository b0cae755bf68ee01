<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Inga resultat för ”%@”</source>
        <translation>No Results for “%@”</translation>
    </message>
    <message>
        <source>Kontrollera stavningen eller gör en ny sökning.</source>
        <translation>Check the spelling or try a new search.</translation>
    </message>
    <message>
        <source>Sök namn, företag eller e-post</source>
        <translation>Search name, company or email</translation>
    </message>
    <message>
        <source>Visar nästa mottagare med saknade variabelvärden: %@</source>
        <translation>Showing the next recipient with missing variable values: %@</translation>
    </message>
    <message>
        <source>Välj mottagare</source>
        <translation>Choose Recipient</translation>
    </message>
</context>
</TS>
