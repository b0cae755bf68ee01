<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Notiser är avstängda. Utskicket är fortfarande schemalagt, men macOS visar ingen påminnelse.</source>
        <translation>Notifications are turned off. The campaign is still scheduled, but macOS will not show a reminder.</translation>
    </message>
    <message>
        <source>Påminnelsen kunde inte skapas. Utskicket är fortfarande schemalagt. %@</source>
        <translation>The reminder could not be created. The campaign is still scheduled. %@</translation>
    </message>
    <message>
        <source>Schemalagd start i Kestrelay</source>
        <translation>Scheduled start in Kestrelay</translation>
    </message>
    <message>
        <source>%@ ska starta nu. Kestrelay och Macen behöver vara igång.</source>
        <translation>%@ is due to start now. Kestrelay and the Mac need to be running.</translation>
    </message>
    <message>
        <source>Schemalagd start missades</source>
        <translation>Scheduled start missed</translation>
    </message>
    <message>
        <source>%@ behöver kontrolleras i Kestrelay.</source>
        <translation>%@ needs to be checked in Kestrelay.</translation>
    </message>
    <message>
        <source>Utskicket har startat</source>
        <translation>The campaign has started</translation>
    </message>
    <message>
        <source>%@ skickas nu via Apple Mail. Låt datorn arbeta ostört tills utskicket är klart.</source>
        <translation>%@ is now being sent through Apple Mail. Let the computer work undisturbed until the campaign is finished.</translation>
    </message>
    <message>
        <source>Utskicket behöver kontrolleras</source>
        <translation>The campaign needs to be checked</translation>
    </message>
</context>
</TS>
