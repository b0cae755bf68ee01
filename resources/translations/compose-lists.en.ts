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
    <message>
        <source>Visa kontakthanteringen</source>
        <translation>Show contact management</translation>
    </message>
    <message>
        <source>Välj en sparad kontaktlista för utskicket.</source>
        <translation>Choose a saved contact list for the campaign.</translation>
    </message>
    <message>
        <source>Kontaktlista</source>
        <translation>Contact List</translation>
    </message>
    <message>
        <source>Välj en sparad lista</source>
        <translation>Choose a saved list</translation>
    </message>
    <message>
        <source>Utskicket har äldre eller manuellt inlagda mottagare. Välj en sparad lista för det nya förenklade flödet.</source>
        <translation>The campaign has older or manually entered recipients. Choose a saved list for the new simplified flow.</translation>
    </message>
    <message>
        <source>Uppdatera</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Hämta en ny kopia efter att listan har ändrats</source>
        <translation>Get a fresh copy after the list has changed</translation>
    </message>
    <message>
        <source>Skapa din första kontaktlista</source>
        <translation>Create your first contact list</translation>
    </message>
    <message>
        <source>Importera kontakter och spara dem som en lista.</source>
        <translation>Import contacts and save them as a list.</translation>
    </message>
    <message>
        <source>Öppna listor</source>
        <translation>Open Lists</translation>
    </message>
    <message>
        <source>Lägg till</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Ta bort bilagan</source>
        <translation>Remove attachment</translation>
    </message>
    <message>
        <source>Ta bort bilagan %@</source>
        <translation>Remove attachment %@</translation>
    </message>
    <message>
        <source>Dra fler filer hit eller använd Lägg till</source>
        <translation>Drag more files here or use Add</translation>
    </message>
    <message>
        <source>Dra en eller flera filer hit</source>
        <translation>Drag one or more files here</translation>
    </message>
    <message>
        <source>Släpp filerna här</source>
        <translation>Drop the files here</translation>
    </message>
    <message>
        <source>eller klicka på Lägg till</source>
        <translation>or click Add</translation>
    </message>
    <message>
        <source>Bilageområde</source>
        <translation>Attachment area</translation>
    </message>
    <message>
        <source>Dra en eller flera filer hit eller använd knappen Lägg till</source>
        <translation>Drag one or more files here or use the Add button</translation>
    </message>
</context>
</TS>
