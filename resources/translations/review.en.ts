<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>%@ är inte tillgänglig i Apple Mail.</source>
        <translation>%@ is not available in Apple Mail.</translation>
    </message>
    <message>
        <source>%lld av %lld</source>
        <translation>%lld of %lld</translation>
    </message>
    <message>
        <source>%lld av %lld väntande mottagare ingår i denna omgång.</source>
        <translation>%lld of %lld pending recipients are included in this run.</translation>
    </message>
    <message>
        <source>%lld mottagare saknar variabelvärden</source>
        <translation>%lld recipients are missing variable values</translation>
    </message>
    <message>
        <source>%lld återstår till senare omgångar. Gräns per avsändare: %lld.</source>
        <translation>%lld remain for later runs. Limit per sender: %lld.</translation>
    </message>
    <message>
        <source>1 mottagare saknar variabelvärden</source>
        <translation>1 recipient is missing variable values</translation>
    </message>
    <message>
        <source>Ange en fullständig e-postadress för testet.</source>
        <translation>Enter a complete email address for the test.</translation>
    </message>
    <message>
        <source>Ange en giltig testadress.</source>
        <translation>Enter a valid test address.</translation>
    </message>
    <message>
        <source>Anslut Apple Mail längst ned i sidofältet innan du skapar utkast eller skickar test.</source>
        <translation>Connect Apple Mail at the bottom of the sidebar before you create drafts or send tests.</translation>
    </message>
    <message>
        <source>Apple Mail kunde inte slutföra åtgärden</source>
        <translation>Apple Mail Could Not Complete the Action</translation>
    </message>
    <message>
        <source>Apple Mail är inte anslutet</source>
        <translation>Apple Mail Is Not Connected</translation>
    </message>
    <message>
        <source>Avgör om ett testmejl måste skickas innan utskicket kan starta</source>
        <translation>Decides whether a test email must be sent before the mailing can start</translation>
    </message>
    <message>
        <source>Avsändare saknas</source>
        <translation>Sender Missing</translation>
    </message>
    <message>
        <source>Avsändaren finns inte tillgänglig i Apple Mail.</source>
        <translation>The sender is not available in Apple Mail.</translation>
    </message>
    <message>
        <source>Avsändaren är inte tillgänglig i Apple Mail</source>
        <translation>Sender Not Available in Apple Mail</translation>
    </message>
    <message>
        <source>E-postadress saknas</source>
        <translation>Email address missing</translation>
    </message>
    <message>
        <source>E-postadressen är ogiltig</source>
        <translation>The email address is invalid</translation>
    </message>
    <message>
        <source>Ett riktigt testmejl skickas från %@ via Apple Mail till %@. Det räknas inte som ett kundutskick.</source>
        <translation>A real test email is sent from %@ through Apple Mail to %@. It does not count as a customer mailing.</translation>
    </message>
    <message>
        <source>Från</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Föregående</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Förhandsgranska</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Gå till Skriv</source>
        <translation>Go to Compose</translation>
    </message>
    <message>
        <source>Gå tillbaka och importera minst en giltig mottagare.</source>
        <translation>Go back and import at least one valid recipient.</translation>
    </message>
    <message>
        <source>Hantera avsändare</source>
        <translation>Manage Senders</translation>
    </message>
    <message>
        <source>Inga resultat för ”%@”</source>
        <translation>No Results for “%@”</translation>
    </message>
    <message>
        <source>Ingen mottagare att förhandsgranska</source>
        <translation>No Recipient to Preview</translation>
    </message>
    <message>
        <source>Kontrollera %@ innan du skapar utkast eller skickar test.</source>
        <translation>Check %@ before you create drafts or send tests.</translation>
    </message>
    <message>
        <source>Kontrollera stavningen eller gör en ny sökning.</source>
        <translation>Check the spelling or try a new search.</translation>
    </message>
    <message>
        <source>Kräv före utskick</source>
        <translation>Require Before Sending</translation>
    </message>
    <message>
        <source>Låst till %@</source>
        <translation>Locked to %@</translation>
    </message>
    <message>
        <source>Mottagaradress för testmejl</source>
        <translation>Recipient address for test email</translation>
    </message>
    <message>
        <source>Mottagare: %@, %@</source>
        <translation>Recipient: %@, %@</translation>
    </message>
    <message>
        <source>Mottagaruppgifter saknas</source>
        <translation>Recipient details missing</translation>
    </message>
    <message>
        <source>Nästa</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Saknade värden blir tom text i mejlet. Kontrollera mottagarna eller fortsätt först efter att du har sett varningen.</source>
        <translation>Missing values become empty text in the email. Check the recipients, or continue only after you have seen the warning.</translation>
    </message>
    <message>
        <source>Saknar värde för: %@</source>
        <translation>Missing value for: %@</translation>
    </message>
    <message>
        <source>Signatur saknas</source>
        <translation>Signature Missing</translation>
    </message>
    <message>
        <source>Skapa avsändarens signatur först.</source>
        <translation>Create the sender's signature first.</translation>
    </message>
    <message>
        <source>Skapa ett formaterat och synligt utkast i Apple Mail</source>
        <translation>Create a formatted, visible draft in Apple Mail</translation>
    </message>
    <message>
        <source>Skapa signatur</source>
        <translation>Create Signature</translation>
    </message>
    <message>
        <source>Skapa signaturen för %@ först.</source>
        <translation>Create the signature for %@ first.</translation>
    </message>
    <message>
        <source>Skapa signaturen för %@ på %@.</source>
        <translation>Create the signature for %@ in %@.</translation>
    </message>
    <message>
        <source>Skicka ett riktigt test från %@</source>
        <translation>Send a real test from %@</translation>
    </message>
    <message>
        <source>Skicka igen</source>
        <translation>Send Again</translation>
    </message>
    <message>
        <source>Skicka test</source>
        <translation>Send Test</translation>
    </message>
    <message>
        <source>Skicka testmejl?</source>
        <translation>Send Test Email?</translation>
    </message>
    <message>
        <source>Skickas från %@</source>
        <translation>Sent from %@</translation>
    </message>
    <message>
        <source>Språk</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Sök namn, företag eller e-post</source>
        <translation>Search name, company or email</translation>
    </message>
    <message>
        <source>Test – %@</source>
        <translation>Test – %@</translation>
    </message>
    <message>
        <source>Testadress</source>
        <translation>Test address</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Visa nästa problem</source>
        <translation>Show Next Problem</translation>
    </message>
    <message>
        <source>Visar nästa mottagare med saknade variabelvärden: %@</source>
        <translation>Showing the next recipient with missing variable values: %@</translation>
    </message>
    <message>
        <source>Välj en avsändare i Skriv först.</source>
        <translation>Choose a sender in Compose first.</translation>
    </message>
    <message>
        <source>Välj minst en avsändare innan du testar utskicket.</source>
        <translation>Choose at least one sender before you test the mailing.</translation>
    </message>
    <message>
        <source>Välj mottagare</source>
        <translation>Choose Recipient</translation>
    </message>
    <message>
        <source>Ändra gränsen</source>
        <translation>Change Limit</translation>
    </message>
    <message>
        <source>Öppna Hjälpmedel</source>
        <translation>Open Accessibility</translation>
    </message>
    <message>
        <source>Öppna Systeminställningar</source>
        <translation>Open System Settings</translation>
    </message>
    <message>
        <source>Öppna Tempo och gränser i Skicka</source>
        <translation>Open Pace and Limits in Send</translation>
    </message>
    <message>
        <source>Öppna i Mail</source>
        <translation>Open in Mail</translation>
    </message>
    <message>
        <source>Öppnat</source>
        <translation>Opened</translation>
    </message>
</context>
</TS>
