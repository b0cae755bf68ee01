<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Ingen mejlkolumn hittades. Kolumner i filen: %1.</source>
        <translation>No email column was found. Columns in the file: %1.</translation>
    </message>
    <message>
        <source>Filen kunde inte läsas. Kontrollera att den inte är lösenordsskyddad.</source>
        <translation>The file could not be read. Make sure it is not password protected.</translation>
    </message>
    <message>
        <source>Välj en Excel-fil (.xlsx), CSV-, TSV- eller TXT-fil.</source>
        <translation>Choose an Excel file (.xlsx), or a CSV, TSV or TXT file.</translation>
    </message>
    <message>
        <source>Det äldre Excel-formatet stöds inte. Spara filen som .xlsx och försök igen.</source>
        <translation>The older Excel format is not supported. Save the file as .xlsx and try again.</translation>
    </message>
    <message>
        <source>Excel-filen är för stor för en säker import. Dela upp kontaktlistan i mindre filer och försök igen.</source>
        <translation>The Excel file is too large for a safe import. Split the contact list into smaller files and try again.</translation>
    </message>
    <message>
        <source>Det första bladet innehåller för många rader eller kolumner. Dela upp kontaktlistan och försök igen.</source>
        <translation>The first sheet has too many rows or columns. Split the contact list and try again.</translation>
    </message>
    <message>
        <source>Filen innehåller inga kontaktuppgifter.</source>
        <translation>The file contains no contact details.</translation>
    </message>
    <message>
        <source>Filen innehåller inga giltiga, unika mejladresser att lägga till i kontaktregistret.</source>
        <translation>The file contains no valid, unique email addresses to add to the contact register.</translation>
    </message>
    <message>
        <source>1 ny kontakt</source>
        <translation>1 new contact</translation>
    </message>
    <message>
        <source>%lld nya kontakter</source>
        <translation>%lld new contacts</translation>
    </message>
    <message>
        <source>1 befintlig kontakt</source>
        <translation>1 existing contact</translation>
    </message>
    <message>
        <source>%lld befintliga kontakter</source>
        <translation>%lld existing contacts</translation>
    </message>
    <message>
        <source>%lld tillagda i listan</source>
        <translation>%lld added to the list</translation>
    </message>
    <message>
        <source>%lld ogiltiga hoppades över</source>
        <translation>%lld invalid skipped</translation>
    </message>
    <message>
        <source>1 dubblett hoppades över</source>
        <translation>1 duplicate skipped</translation>
    </message>
    <message>
        <source>%lld dubbletter hoppades över</source>
        <translation>%lld duplicates skipped</translation>
    </message>
</context>
</TS>
