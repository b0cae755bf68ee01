<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Infoga en variabel i ämnet eller meddelandet</source>
        <translation>Insert a variable into the subject or the message</translation>
    </message>
    <message>
        <source>Lägg till en variant</source>
        <translation>Add a variant</translation>
    </message>
    <message>
        <source>Lägg till meddelandevariant</source>
        <translation>Add message variant</translation>
    </message>
    <message>
        <source>Meddelandetext</source>
        <translation>Message text</translation>
    </message>
    <message>
        <source>Meddelandevarianter</source>
        <translation>Message Variants</translation>
    </message>
    <message>
        <source>Mejlförslaget har lagts in. Det kan ångras med knappen Ångra utkast.</source>
        <translation>The email draft has been inserted. It can be undone with the Undo Draft button.</translation>
    </message>
    <message>
        <source>Ny variant</source>
        <translation>New Variant</translation>
    </message>
    <message>
        <source>Punktlista</source>
        <translation>Bulleted List</translation>
    </message>
    <message>
        <source>Signatur för %@</source>
        <translation>Signature for %@</translation>
    </message>
    <message>
        <source>Signatur saknas för %@</source>
        <translation>No signature for %@</translation>
    </message>
    <message>
        <source>Signaturen följer utskickets valda språk.</source>
        <translation>The signature follows the campaign’s chosen language.</translation>
    </message>
    <message>
        <source>Skriv mejlet</source>
        <translation>Write the Email</translation>
    </message>
    <message>
        <source>Stäng förklaringen</source>
        <translation>Close the explanation</translation>
    </message>
    <message>
        <source>Stäng förklaringen om %@</source>
        <translation>Close the explanation about %@</translation>
    </message>
    <message>
        <source>Ta bort</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Ta bort den valda varianten</source>
        <translation>Remove the selected variant</translation>
    </message>
    <message>
        <source>Ta bort vald meddelandevariant</source>
        <translation>Remove selected message variant</translation>
    </message>
    <message>
        <source>Tar bort varianten som visas</source>
        <translation>Removes the variant shown</translation>
    </message>
    <message>
        <source>Variabel</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Varianterna fördelas i ordning mellan mottagarna. Du redigerar och förhandsgranskar en variant i taget.</source>
        <translation>The variants are distributed in turn among the recipients. You edit and preview one variant at a time.</translation>
    </message>
    <message>
        <source>Varianterna fördelas jämnt mellan mottagarna.</source>
        <translation>The variants are distributed evenly among the recipients.</translation>
    </message>
    <message>
        <source>Välj språk för hela utskicket och avsändarnas signaturer</source>
        <translation>Choose the language of the whole campaign and of the senders’ signatures</translation>
    </message>
    <message>
        <source>Ämne, meddelande och signatur.</source>
        <translation>Subject, message and signature.</translation>
    </message>
    <message>
        <source>Ångra utkast</source>
        <translation>Undo Draft</translation>
    </message>
</context>
</TS>
