<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Det finns ännu inga sparade Kestrelay-data att säkerhetskopiera.</source>
        <translation>There is no saved Kestrelay data to back up yet.</translation>
    </message>
    <message>
        <source>Den valda mappen är inte en giltig Kestrelay-backup.</source>
        <translation>The selected folder is not a valid Kestrelay backup.</translation>
    </message>
    <message>
        <source>Det finns ingen automatisk backup att återställa.</source>
        <translation>There is no automatic backup to restore.</translation>
    </message>
    <message>
        <source>De senaste ändringarna kunde inte sparas, så någon backup skapades inte. Åtgärda lagringsfelet och försök igen.</source>
        <translation>The latest changes could not be saved, so no backup was created. Fix the storage problem and try again.</translation>
    </message>
    <message>
        <source>En backup kan inte sparas i Kestrelays egen datamapp. Välj en annan plats.</source>
        <translation>A backup cannot be saved in Kestrelay’s own data folder. Choose another location.</translation>
    </message>
    <message>
        <source>Mappen %1 kunde inte skapas.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <source>Filen %1 kunde inte sparas.</source>
        <translation>The file %1 could not be saved.</translation>
    </message>
    <message>
        <source>Backupen kunde inte flyttas till %1.</source>
        <translation>The backup could not be moved to %1.</translation>
    </message>
    <message>
        <source>Backupen återställdes</source>
        <translation>The backup was restored</translation>
    </message>
    <message>
        <source>Kontakter, utskick och tillgängliga bilagor har lästs in igen.</source>
        <translation>Contacts, campaigns and available attachments have been loaded again.</translation>
    </message>
</context>
</TS>
