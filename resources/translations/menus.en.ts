<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Om Kestrelay</source>
        <translation>About Kestrelay</translation>
    </message>
    <message>
        <source>Uppdatera Kestrelay…</source>
        <translation>Update Kestrelay…</translation>
    </message>
    <message>
        <source>Inställningar…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Avsluta Kestrelay</source>
        <translation>Quit Kestrelay</translation>
    </message>
    <message>
        <source>Nytt utskick</source>
        <translation>New Campaign</translation>
    </message>
    <message>
        <source>Fetstil</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Kursiv</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Understruken</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Avancerad formatering…</source>
        <translation>Advanced Formatting…</translation>
    </message>
    <message>
        <source>Visa utskick</source>
        <translation>Show Campaigns</translation>
    </message>
    <message>
        <source>Visa kontakter</source>
        <translation>Show Contacts</translation>
    </message>
    <message>
        <source>Duplicera valt utskick</source>
        <translation>Duplicate Selected Campaign</translation>
    </message>
    <message>
        <source>Importera kontaktfil…</source>
        <translation>Import Contact File…</translation>
    </message>
    <message>
        <source>Sök kontakter</source>
        <translation>Search Contacts</translation>
    </message>
    <message>
        <source>Redigera vald kontakt…</source>
        <translation>Edit Selected Contact…</translation>
    </message>
    <message>
        <source>Kestrelay-hjälp</source>
        <translation>Kestrelay Help</translation>
    </message>
    <message>
        <source>Licensvillkor</source>
        <translation>License Terms</translation>
    </message>
    <message>
        <source>Integritetspolicy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>Kestrelay</source>
        <translation>Kestrelay</translation>
    </message>
    <message>
        <source>Arkiv</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Arbetsflöde</source>
        <translation>Workflow</translation>
    </message>
    <message>
        <source>Hjälp</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Öppna ett utskick för att använda arbetsflödet</source>
        <translation>Open a campaign to use the workflow</translation>
    </message>
</context>
</TS>
