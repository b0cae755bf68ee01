<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>En avsändare</source>
        <translation>One Sender</translation>
    </message>
    <message>
        <source>Flera avsändare</source>
        <translation>Multiple Senders</translation>
    </message>
    <message>
        <source>Ansluten till Apple Mail</source>
        <translation>Connected to Apple Mail</translation>
    </message>
    <message>
        <source>Fäll ihop avsändare</source>
        <translation>Collapse Senders</translation>
    </message>
    <message>
        <source>Hantera adresser</source>
        <translation>Manage Addresses</translation>
    </message>
    <message>
        <source>Visa adresser och lägg till alias från Apple Mail</source>
        <translation>Show addresses and add aliases from Apple Mail</translation>
    </message>
    <message>
        <source>Anslut Apple Mail längst ned i sidofältet.</source>
        <translation>Connect Apple Mail at the bottom of the sidebar.</translation>
    </message>
    <message>
        <source>Fördelning</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>Balansera om</source>
        <translation>Rebalance</translation>
    </message>
    <message>
        <source>Fördela mottagarna jämnt mellan valda avsändare</source>
        <translation>Spread the recipients evenly between the selected senders</translation>
    </message>
    <message>
        <source>Avsändarläge</source>
        <translation>Sender Mode</translation>
    </message>
    <message>
        <source>Varje vald avsändare behöver ett eget testmejl före utskick.</source>
        <translation>Each selected sender needs its own test email before sending.</translation>
    </message>
    <message>
        <source>Mottagarna fördelas jämnt mellan de markerade adresserna. En avsändare som anges i kontaktfilen behåller alltid sin valda adress.</source>
        <translation>Recipients are spread evenly between the selected addresses. A sender given in the contact file always keeps its chosen address.</translation>
    </message>
    <message>
        <source>När du väljer en adress ersätter den alla tidigare val.</source>
        <translation>Choosing an address replaces every earlier choice.</translation>
    </message>
    <message>
        <source>Markerade adresser delar på mottagarna.</source>
        <translation>Selected addresses share the recipients.</translation>
    </message>
    <message>
        <source>Använd %@ som avsändare</source>
        <translation>Use %@ as a sender</translation>
    </message>
    <message>
        <source>Använd endast %@ som avsändare</source>
        <translation>Use only %@ as the sender</translation>
    </message>
    <message>
        <source>Vald</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>Inte vald</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>Använd kryssrutan för att lägga till eller ta bort adressen</source>
        <translation>Use the checkbox to add or remove the address</translation>
    </message>
    <message>
        <source>Ersätter den nuvarande avsändaren</source>
        <translation>Replaces the current sender</translation>
    </message>
    <message>
        <source>%lld mottagare</source>
        <translation>%lld recipients</translation>
    </message>
    <message>
        <source>Redigera signatur</source>
        <translation>Edit Signature</translation>
    </message>
    <message>
        <source>Välj minst en avsändare.</source>
        <translation>Choose at least one sender.</translation>
    </message>
    <message>
        <source>En tidigare avsändare saknas i Apple Mail. Uppdatera valet.</source>
        <translation>An earlier sender is missing in Apple Mail. Update the selection.</translation>
    </message>
    <message>
        <source>%lld mottagare har låst avsändare</source>
        <translation>%lld recipients have locked senders</translation>
    </message>
    <message>
        <source>Adresserna är sparade på mottagarna och skrivs inte över av balanseringen.</source>
        <translation>The addresses are saved on the recipients and are not overwritten by rebalancing.</translation>
    </message>
    <message>
        <source>Kontrollera importerade avsändare</source>
        <translation>Check Imported Senders</translation>
    </message>
    <message>
        <source>En låst avsändare måste finnas i Apple Mail innan du kan fortsätta.</source>
        <translation>A locked sender must exist in Apple Mail before you can continue.</translation>
    </message>
    <message>
        <source>och %lld till…</source>
        <translation>and %lld more…</translation>
    </message>
    <message>
        <source>Välj</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Kontrollera Mail</source>
        <translation>Check Mail</translation>
    </message>
    <message>
        <source>%lld valda</source>
        <translation>%lld selected</translation>
    </message>
    <message>
        <source>Signatur för %@</source>
        <translation>Signature for %@</translation>
    </message>
    <message>
        <source>Signatur saknas för %@</source>
        <translation>Signature missing for %@</translation>
    </message>
    <message>
        <source>Lägg till signatur</source>
        <translation>Add Signature</translation>
    </message>
    <message>
        <source>Förhandsvisning av signatur</source>
        <translation>Signature Preview</translation>
    </message>
    <message>
        <source>Alias tillagt i Kestrelay</source>
        <translation>Alias added in Kestrelay</translation>
    </message>
    <message>
        <source>Hantera avsändaradresser</source>
        <translation>Manage Sender Addresses</translation>
    </message>
</context>
</TS>
