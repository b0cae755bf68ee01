<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Anslut Apple Mail och kontrollera avsändarna först</source>
        <translation>Connect Apple Mail and check the senders first</translation>
    </message>
    <message>
        <source>Avboka schemaläggningen för att redigera utskicket</source>
        <translation>Cancel the schedule to edit the campaign</translation>
    </message>
    <message>
        <source>En importerad avsändaradress saknas i avsändarplanen</source>
        <translation>An imported sender address is missing from the sender plan</translation>
    </message>
    <message>
        <source>Kontrollera utskicket i Granska först</source>
        <translation>Check the campaign in Review first</translation>
    </message>
    <message>
        <source>Kvar att göra</source>
        <translation>Still to Do</translation>
    </message>
    <message>
        <source>Skapa en signatur på utskickets språk för varje avsändare</source>
        <translation>Create a signature in the campaign language for each sender</translation>
    </message>
    <message>
        <source>Skicka ett test från varje vald avsändare först</source>
        <translation>Send a test from each selected sender first</translation>
    </message>
    <message>
        <source>Utskicket är låst medan det skickas</source>
        <translation>The campaign is locked while it is being sent</translation>
    </message>
    <message>
        <source>Visar var uppgiften kan åtgärdas</source>
        <translation>Shows where the task can be fixed</translation>
    </message>
    <message>
        <source>Välj avsändare och fyll i ämne och meddelande först</source>
        <translation>Choose senders and fill in the subject and message first</translation>
    </message>
    <message>
        <source>Öppnar steget %@</source>
        <translation>Opens the %@ step</translation>
    </message>
    <message>
        <source>Namn på utskicket</source>
        <translation>Campaign name</translation>
    </message>
    <message>
        <source>Tillbaka</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Fortsätt till Skicka</source>
        <translation>Continue to Send</translation>
    </message>
    <message>
        <source>Öppna den personaliserade förhandsgranskningen</source>
        <translation>Open the personalised preview</translation>
    </message>
    <message>
        <source>Öppna sista kontrollen och välj starttid</source>
        <translation>Open the final check and choose a start time</translation>
    </message>
    <message>
        <source>Omskick med sparat innehåll</source>
        <translation>Resend with saved content</translation>
    </message>
    <message>
        <source>Text, signatur, avsändare och bilagor behålls från det tidigare försöket. Granska mejlen innan du skickar igen.</source>
        <translation>Text, signature, senders and attachments are kept from the earlier attempt. Review the emails before you send again.</translation>
    </message>
    <message>
        <source>Alla köade mottagare har behandlats.</source>
        <translation>All queued recipients have been processed.</translation>
    </message>
    <message>
        <source>Välj en sparad kontaktlista för att fortsätta</source>
        <translation>Choose a saved contact list to continue</translation>
    </message>
    <message>
        <source>Välj en kontaktlista med minst en giltig mottagare</source>
        <translation>Choose a contact list with at least one valid recipient</translation>
    </message>
    <message>
        <source>Kontrollera avsändaren för %lld mottagare från kontaktlistan</source>
        <translation>Check the sender for %lld recipients from the contact list</translation>
    </message>
    <message>
        <source>Välj lista och avsändare samt fyll i ämne och meddelande</source>
        <translation>Choose a list and senders, and fill in the subject and message</translation>
    </message>
    <message>
        <source>Förhandsgranska personaliseringen innan du testar</source>
        <translation>Preview the personalisation before you test</translation>
    </message>
    <message>
        <source>Anslut Apple Mail för att skapa utkast och skicka test</source>
        <translation>Connect Apple Mail to create drafts and send tests</translation>
    </message>
    <message>
        <source>Skapa en signatur på valt språk för varje avsändare</source>
        <translation>Create a signature in the chosen language for each sender</translation>
    </message>
    <message>
        <source>Skicka ett test från varje vald avsändare</source>
        <translation>Send a test from each selected sender</translation>
    </message>
    <message>
        <source>%lld mottagare redo · Alla avsändare är testade</source>
        <translation>%lld recipients ready · All senders are tested</translation>
    </message>
    <message>
        <source>%lld mottagare redo · Testmejl är valfritt</source>
        <translation>%lld recipients ready · Test email is optional</translation>
    </message>
    <message>
        <source>Avboka schemaläggningen för att ändra utskicket</source>
        <translation>Cancel the schedule to change the campaign</translation>
    </message>
    <message>
        <source>Ett testmejl krävs från varje avsändare</source>
        <translation>A test email is required from each sender</translation>
    </message>
    <message>
        <source>Alla ändringar sparas automatiskt</source>
        <translation>All changes are saved automatically</translation>
    </message>
    <message>
        <source>Testmejl är valfritt för det här utskicket</source>
        <translation>Test email is optional for this campaign</translation>
    </message>
    <message>
        <source>Bilagor</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Välj</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Välj lista</source>
        <translation>Choose List</translation>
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
        <source>Inga · valfritt</source>
        <translation>None · optional</translation>
    </message>
    <message>
        <source>1 bilaga</source>
        <translation>1 attachment</translation>
    </message>
    <message>
        <source>%lld bilagor</source>
        <translation>%lld attachments</translation>
    </message>
    <message>
        <source>Byt mottagarlista?</source>
        <translation>Change Recipient List?</translation>
    </message>
    <message>
        <source>Mottagarna uppdateras från “%@”. Meddelandet och bilagorna påverkas inte.</source>
        <translation>The recipients will be updated from “%@”. The message and attachments are not affected.</translation>
    </message>
    <message>
        <source>Byt lista</source>
        <translation>Change List</translation>
    </message>
    <message>
        <source>Bilagan kunde inte läggas till</source>
        <translation>The Attachment Could Not Be Added</translation>
    </message>
    <message>
        <source>Visa och ändra avsändare</source>
        <translation>Show and change senders</translation>
    </message>
    <message>
        <source>Ansluten till Apple Mail</source>
        <translation>Connected to Apple Mail</translation>
    </message>
    <message>
        <source>Avsändare, %@. Visa inställningarna</source>
        <translation>Sender, %@. Show the settings</translation>
    </message>
</context>
</TS>
