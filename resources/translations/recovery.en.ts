<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>%lld markerade</source>
        <translation>%lld selected</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Avmarkera</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>Avsluta eller avboka utskicket innan du ändrar mottagarstatus.</source>
        <translation>Finish or unschedule the campaign before you change recipient statuses.</translation>
    </message>
    <message>
        <source>Bekräfta att mejlen har skickats</source>
        <translation>Confirm That the Emails Were Sent</translation>
    </message>
    <message>
        <source>Du bekräftar att de markerade mejlen finns i Skickat i Apple Mail. Inga mejl skickas. Din bekräftelse sparas i historiken.</source>
        <translation>You confirm that the selected emails are in Sent in Apple Mail. No emails are sent. Your confirmation is saved in the history.</translation>
    </message>
    <message>
        <source>Ett separat utskick skapas för %lld mottagare. Inget skickas förrän du granskat och startat det.</source>
        <translation>A separate campaign is created for %lld recipients. Nothing is sent until you have reviewed and started it.</translation>
    </message>
    <message>
        <source>För äldre mejl saknas sparat originalinnehåll. Nuvarande text, signatur och avsändare används. Granska varje mejl noggrant.</source>
        <translation>Older emails have no saved original content. The current text, signature and sender are used. Review each email carefully.</translation>
    </message>
    <message>
        <source>Förbered omskick</source>
        <translation>Prepare Resend</translation>
    </message>
    <message>
        <source>Förbered omskick?</source>
        <translation>Prepare Resend?</translation>
    </message>
    <message>
        <source>Förbered omskick…</source>
        <translation>Prepare Resend…</translation>
    </message>
    <message>
        <source>Kontrollera Skickat och Utkorgen i Apple Mail först. Mejlen kan redan ha skickats eller fortfarande vänta på att skickas. Omskick kan ge dubbletter.</source>
        <translation>Check Sent and Outbox in Apple Mail first. The emails may already have been sent or may still be waiting to be sent. Resending can create duplicates.</translation>
    </message>
    <message>
        <source>Markera som skickat manuellt</source>
        <translation>Mark as Sent Manually</translation>
    </message>
    <message>
        <source>Markera som skickat manuellt…</source>
        <translation>Mark as Sent Manually…</translation>
    </message>
    <message>
        <source>Markera synliga</source>
        <translation>Select Visible</translation>
    </message>
    <message>
        <source>Mejl</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Visa mottagare</source>
        <translation>Show Recipients</translation>
    </message>
    <message>
        <source>Åtgärden kunde inte slutföras</source>
        <translation>The Action Could Not Be Completed</translation>
    </message>
</context>
</TS>
