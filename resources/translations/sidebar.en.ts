<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>%lld kontakter lades till i %@.</source>
        <translation>%lld contacts were added to %@.</translation>
    </message>
    <message>
        <source>“%@” och dess schemalagda start tas bort. Skickade mejl finns kvar i Apple Mail.</source>
        <translation>“%@” and its scheduled start will be removed. Sent emails remain in Apple Mail.</translation>
    </message>
    <message>
        <source>“%@” och dess lokala historik raderas. Skickade mejl finns kvar i Apple Mail.</source>
        <translation>“%@” and its local history will be deleted. Sent emails remain in Apple Mail.</translation>
    </message>
    <message>
        <source>“%@” raderas. Kontakterna finns kvar under Alla kontakter.</source>
        <translation>“%@” will be deleted. The contacts remain under All Contacts.</translation>
    </message>
    <message>
        <source>Text, mottagare och egna fält återgår till det ursprungliga säkra exemplet.</source>
        <translation>Text, recipients and custom fields return to the original safe example.</translation>
    </message>
    <message>
        <source>Radera</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Radera utskicket?</source>
        <translation>Delete campaign?</translation>
    </message>
    <message>
        <source>Radera kontaktlistan?</source>
        <translation>Delete contact list?</translation>
    </message>
    <message>
        <source>Återställ exempelkampanjen?</source>
        <translation>Reset the example campaign?</translation>
    </message>
    <message>
        <source>Återställ</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Duplicera</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Återställ exempel</source>
        <translation>Reset Example</translation>
    </message>
    <message>
        <source>Visa kontaktlistan %@</source>
        <translation>Show contact list %@</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Radera kontaktlistan</source>
        <translation>Delete contact list</translation>
    </message>
    <message>
        <source>Radera kontaktlistan %@</source>
        <translation>Delete contact list %@</translation>
    </message>
    <message>
        <source>Radera lista</source>
        <translation>Delete List</translation>
    </message>
    <message>
        <source>Alla kontakter</source>
        <translation>All Contacts</translation>
    </message>
    <message>
        <source>Listor</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>Inga kontakter</source>
        <translation>No Contacts</translation>
    </message>
    <message>
        <source>Importera kontakter i högerspalten eller skapa en tom lista.</source>
        <translation>Import contacts in the right-hand column or create an empty list.</translation>
    </message>
    <message>
        <source>Ny lista</source>
        <translation>New List</translation>
    </message>
    <message>
        <source>Sidofält</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <source>Utskick</source>
        <translation>Campaigns</translation>
    </message>
    <message>
        <source>Kontakter</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Ny kontaktlista</source>
        <translation>New Contact List</translation>
    </message>
    <message>
        <source>Skapa en ny kontaktlista</source>
        <translation>Create a new contact list</translation>
    </message>
    <message>
        <source>Skapa ett nytt utskick</source>
        <translation>Create a new campaign</translation>
    </message>
    <message>
        <source>Visa det pågående utskicket</source>
        <translation>Show the campaign being sent</translation>
    </message>
    <message>
        <source>Utskick pågår</source>
        <translation>Sending in progress</translation>
    </message>
    <message>
        <source>Fortsätt där du slutade i inställningsassistenten</source>
        <translation>Continue where you left off in the setup assistant</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
