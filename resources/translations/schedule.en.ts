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
    <message>
        <source>Starttiden passerades med mer än 60 minuter. Avboka och välj Starta nu eller boka en ny tid.</source>
        <translation>The start time passed more than 60 minutes ago. Cancel the schedule and choose Start now, or book a new time.</translation>
    </message>
    <message>
        <source>Schemalagd start missades. %@ behöver kontrolleras.</source>
        <translation>Scheduled start missed. %@ needs to be checked.</translation>
    </message>
    <message>
        <source>Utskicket %@ behöver kontrolleras. %@</source>
        <translation>The campaign %@ needs to be checked. %@</translation>
    </message>
    <message>
        <source>Utskicket har ändrats efter schemaläggningen. Avboka och granska det igen.</source>
        <translation>The campaign was changed after it was scheduled. Cancel the schedule and review it again.</translation>
    </message>
    <message>
        <source>Mottagare eller valet för testmejl är inte längre redo.</source>
        <translation>The recipients or the test email choice are no longer ready.</translation>
    </message>
    <message>
        <source>En eller flera bilagor saknas eller har ändrat storlek.</source>
        <translation>One or more attachments are missing or have changed size.</translation>
    </message>
    <message>
        <source>Mottagare saknar variabelvärden som inte har godkänts. Öppna utskicket och granska dem före start.</source>
        <translation>Recipients lack variable values that were not approved. Open the campaign and review them before the start.</translation>
    </message>
    <message>
        <source>Apple Mail eller en vald avsändaradress är inte tillgänglig.</source>
        <translation>Apple Mail or a chosen sender address is not available.</translation>
    </message>
    <message>
        <source>Leveranskontrollen har nya varningar. Öppna utskicket och kontrollera dem före start.</source>
        <translation>The delivery check has new warnings. Open the campaign and check them before the start.</translation>
    </message>
    <message>
        <source>Utskicket kunde inte startas. Kontrollera innehållet och försök igen.</source>
        <translation>The campaign could not be started. Check its content and try again.</translation>
    </message>
</context>
</TS>
