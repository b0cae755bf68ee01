<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Utskicket är pausat</source>
        <translation>Sending is paused</translation>
    </message>
    <message>
        <source>Fortsätter</source>
        <translation>Resuming</translation>
    </message>
    <message>
        <source>Utskicket fortsätter</source>
        <translation>Sending continues</translation>
    </message>
    <message>
        <source>Avslutar säkert efter aktuellt meddelande</source>
        <translation>Stopping safely after the current message</translation>
    </message>
    <message>
        <source>%@ om %lld s</source>
        <translation>%@ in %lld s</translation>
    </message>
    <message>
        <source>Kontrollerar om Apple Mail är redo</source>
        <translation>Checking whether Apple Mail is ready</translation>
    </message>
    <message>
        <source>Stäng felrutor och kontrollera ofärdiga skrivfönster i Apple Mail. Kontrollera även Utkorgen innan du fortsätter.</source>
        <translation>Close error dialogs and check unfinished compose windows in Apple Mail. Also check the Outbox before you continue.</translation>
    </message>
    <message>
        <source>Kontrollera Apple Mail innan du fortsätter</source>
        <translation>Check Apple Mail before you continue</translation>
    </message>
    <message>
        <source>Utskicket avbröts säkert</source>
        <translation>Sending was stopped safely</translation>
    </message>
    <message>
        <source>Omgången är klar – fler väntar och några behöver kontrolleras</source>
        <translation>This round is done – more are waiting and some need checking</translation>
    </message>
    <message>
        <source>Omgången är klar – fler mottagare väntar</source>
        <translation>This round is done – more recipients are waiting</translation>
    </message>
    <message>
        <source>Utskicket är klart med mottagare att kontrollera</source>
        <translation>Sending is done with recipients to check</translation>
    </message>
    <message>
        <source>Utskicket är klart</source>
        <translation>Sending is done</translation>
    </message>
    <message>
        <source>Förbereder %@</source>
        <translation>Preparing %@</translation>
    </message>
    <message>
        <source>Skickar till %@</source>
        <translation>Sending to %@</translation>
    </message>
    <message>
        <source>Ändringarna kan inte sparas. Utskicket är pausat tills sparandet fungerar igen.</source>
        <translation>Changes cannot be saved. Sending is paused until saving works again.</translation>
    </message>
    <message>
        <source>Försök %lld misslyckades: %@</source>
        <translation>Attempt %lld failed: %@</translation>
    </message>
    <message>
        <source>Nytt försök %lld av %lld</source>
        <translation>Retry %lld of %lld</translation>
    </message>
    <message>
        <source>Återhämtningspaus – nästa mottagare</source>
        <translation>Recovery pause – next recipient</translation>
    </message>
    <message>
        <source>Förbereder utskicket</source>
        <translation>Preparing the send</translation>
    </message>
    <message>
        <source>Skickar personliga meddelanden via Apple Mail</source>
        <translation>Sending personal messages through Apple Mail</translation>
    </message>
    <message>
        <source>Utskicket har startat. %lld mottagare.</source>
        <translation>Sending has started. %lld recipients.</translation>
    </message>
    <message>
        <source>Bekräfta de saknade variabelvärdena innan utskicket startas.</source>
        <translation>Confirm the missing variable values before sending starts.</translation>
    </message>
    <message>
        <source>Längre paus</source>
        <translation>Longer pause</translation>
    </message>
    <message>
        <source>Nästa meddelande</source>
        <translation>Next message</translation>
    </message>
</context>
</TS>
