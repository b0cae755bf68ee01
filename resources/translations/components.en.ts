<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Kontroll krävs</source>
        <translation>Check needed</translation>
    </message>
    <message>
        <source>%lld skickade</source>
        <translation>%lld sent</translation>
    </message>
    <message>
        <source>Utskicket kan inte raderas medan det körs</source>
        <translation>The campaign can’t be deleted while it is sending</translation>
    </message>
    <message>
        <source>Radera utskicket</source>
        <translation>Delete Campaign</translation>
    </message>
    <message>
        <source>Radera utskicket %@</source>
        <translation>Delete campaign %@</translation>
    </message>
    <message>
        <source>Låst</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Aktuellt steg</source>
        <translation>Current step</translation>
    </message>
    <message>
        <source>Tillgängligt</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>Åtgärder krävs</source>
        <translation>Action required</translation>
    </message>
    <message>
        <source>Öppnar steget %@</source>
        <translation>Opens the %@ step</translation>
    </message>
    <message>
        <source>Inte anslutet</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>Anslut Kestrelay till dina vanliga Apple Mail-konton</source>
        <translation>Connect Kestrelay to your usual Apple Mail accounts</translation>
    </message>
    <message>
        <source>Anslut</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Anslut Apple Mail</source>
        <translation>Connect Apple Mail</translation>
    </message>
    <message>
        <source>Ansluter…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Kontrollerar Apple Mail och hämtar avsändaradresser</source>
        <translation>Checking Apple Mail and fetching sender addresses</translation>
    </message>
    <message>
        <source>Ansluter Apple Mail</source>
        <translation>Connecting Apple Mail</translation>
    </message>
    <message>
        <source>Kontrollera anslutningen till Apple Mail igen</source>
        <translation>Check the connection to Apple Mail again</translation>
    </message>
    <message>
        <source>Kontrollera anslutningen igen</source>
        <translation>Check the connection again</translation>
    </message>
    <message>
        <source>Behörighet saknas</source>
        <translation>Permission missing</translation>
    </message>
    <message>
        <source>Systeminställningar › Integritet och säkerhet › Automatisering</source>
        <translation>System Settings › Privacy &amp; Security › Automation</translation>
    </message>
    <message>
        <source>Öppna</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Öppna inställningarna för Apple Mail</source>
        <translation>Open the settings for Apple Mail</translation>
    </message>
    <message>
        <source>Öppna inställningarna för automatisering</source>
        <translation>Open the Automation settings</translation>
    </message>
    <message>
        <source>Anslutningen misslyckades</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <source>Försök igen</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>Försök ansluta till Apple Mail igen</source>
        <translation>Try connecting to Apple Mail again</translation>
    </message>
    <message>
        <source>1 aktiv avsändare hittades</source>
        <translation>1 active sender found</translation>
    </message>
    <message>
        <source>%lld aktiva avsändare hittades</source>
        <translation>%lld active senders found</translation>
    </message>
    <message>
        <source>Stäng förklaringen</source>
        <translation>Close the Explanation</translation>
    </message>
    <message>
        <source>Stäng förklaringen om %@</source>
        <translation>Close the explanation about %@</translation>
    </message>
</context>
</TS>
