<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Apple Mail kunde inte skicka meddelandet: %1</source>
        <translation>Apple Mail could not send the message: %1</translation>
    </message>
    <message>
        <source>Apple Mail är inte tillgängligt: %1</source>
        <translation>Apple Mail is not available: %1</translation>
    </message>
    <message>
        <source>Avsändaren %1 finns inte bland de aktiva kontona i Apple Mail. Anslut Apple Mail igen och välj en av adresserna i listan.</source>
        <translation>The sender %1 is not among the active accounts in Apple Mail. Connect Apple Mail again and choose one of the addresses in the list.</translation>
    </message>
    <message>
        <source>Kestrelay saknar tillåtelse att använda Apple Mail. Öppna Systeminställningar och tillåt automatisering.</source>
        <translation>Kestrelay is not allowed to use Apple Mail. Open System Settings and allow automation.</translation>
    </message>
    <message>
        <source>Apple Mail svarade inte i tid. Meddelandet kan ha skickats och får därför osäker status.</source>
        <translation>Apple Mail did not answer in time. The message may have been sent and is therefore marked uncertain.</translation>
    </message>
    <message>
        <source>För att placera den formaterade texten i rätt skrivfönster behöver Kestrelay tillåtelse under Systeminställningar › Integritet och säkerhet › Hjälpmedel. Tillåt appen där och försök igen.</source>
        <translation>To place the formatted text in the right compose window, Kestrelay needs permission under System Settings › Privacy &amp; Security › Accessibility. Allow the app there and try again.</translation>
    </message>
    <message>
        <source>Ange en giltig e-postadress.</source>
        <translation>Enter a valid email address.</translation>
    </message>
    <message>
        <source>Välj vilket Apple Mail-konto adressen ska skickas via.</source>
        <translation>Choose which Apple Mail account the address should send through.</translation>
    </message>
    <message>
        <source>Adressen finns redan bland avsändarna.</source>
        <translation>The address is already among the senders.</translation>
    </message>
    <message>
        <source>Scriptet kunde inte skapas.</source>
        <translation>The script could not be created.</translation>
    </message>
    <message>
        <source>Okänt fel</source>
        <translation>Unknown error</translation>
    </message>
</context>
</TS>
