<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message numerus="yes">
        <location filename="../../Quillfold/app/CampaignSidebarRowContent.cpp" line="+40"/>
        <source>%n skickade</source>
        <translation>
            <numerusform>%n skickat</numerusform>
            <numerusform>%n skickade</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/app/SidebarController.cpp" line="+91"/>
        <source>%n kontakter lades till i %@.</source>
        <translation>
            <numerusform>%n kontakt lades till i %@.</numerusform>
            <numerusform>%n kontakter lades till i %@.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/contacts/ContactLibraryImportOutcome.cpp" line="+16"/>
        <source>%n nya kontakter</source>
        <translation>
            <numerusform>%n ny kontakt</numerusform>
            <numerusform>%n nya kontakter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n uppdaterades</source>
        <translation>
            <numerusform>%n uppdaterades</numerusform>
            <numerusform>%n uppdaterades</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n tillagda i %@</source>
        <translation>
            <numerusform>%n tillagd i %@</numerusform>
            <numerusform>%n tillagda i %@</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n dubbletter hoppades över</source>
        <translation>
            <numerusform>%n dubblett hoppades över</numerusform>
            <numerusform>%n dubbletter hoppades över</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>%n tillagda i listan</source>
        <translation>
            <numerusform>%n tillagd i listan</numerusform>
            <numerusform>%n tillagda i listan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-17"/>
        <location line="+19"/>
        <source>%n ogiltiga hoppades över</source>
        <translation>
            <numerusform>%n ogiltig hoppades över</numerusform>
            <numerusform>%n ogiltiga hoppades över</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/sending/DeliveryPreflightRules.cpp" line="+104"/>
        <source>%n skickade senaste dygnet, %lld efter denna omgång.</source>
        <translation>
            <numerusform>%n skickat senaste dygnet, %lld efter denna omgång.</numerusform>
            <numerusform>%n skickade senaste dygnet, %lld efter denna omgång.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="+113"/>
        <source>Utskicket har startat. %n mottagare.</source>
        <translation>
            <numerusform>Utskicket har startat. %n mottagare.</numerusform>
            <numerusform>Utskicket har startat. %n mottagare.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/components/FileSizeText.cpp" line="+59"/>
        <source>%@ byte</source>
        <translation>
            <numerusform>%@ byte</numerusform>
            <numerusform>%@ byte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/compose/RecipientListTexts.cpp" line="+24"/>
        <source>%n mottagare redo</source>
        <translation>
            <numerusform>%n mottagare redo</numerusform>
            <numerusform>%n mottagare redo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="+122"/>
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="+84"/>
        <source>%n mottagare</source>
        <translation>
            <numerusform>%n mottagare</numerusform>
            <numerusform>%n mottagare</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+41"/>
        <source>%n mottagare har låst avsändare</source>
        <translation>
            <numerusform>%n mottagare har låst avsändare</numerusform>
            <numerusform>%n mottagare har låst avsändare</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/RecipientRecoveryView.cpp" line="+255"/>
        <source>%n markerade</source>
        <translation>
            <numerusform>%n markerad</numerusform>
            <numerusform>%n markerade</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/RecoveryModel.cpp" line="+113"/>
        <source>Ett separat utskick skapas för %n mottagare. Inget skickas förrän du granskat och startat det.</source>
        <translation>
            <numerusform>Ett separat utskick skapas för %n mottagare. Inget skickas förrän du granskat och startat det.</numerusform>
            <numerusform>Ett separat utskick skapas för %n mottagare. Inget skickas förrän du granskat och startat det.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/workspace/CampaignWorkspaceFooter.cpp" line="+57"/>
        <source>Kontrollera avsändaren för %n mottagare från kontaktlistan</source>
        <translation>
            <numerusform>Kontrollera avsändaren för %n mottagare från kontaktlistan</numerusform>
            <numerusform>Kontrollera avsändaren för %n mottagare från kontaktlistan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+13"/>
        <source>%n mottagare redo · Alla avsändare är testade</source>
        <translation>
            <numerusform>%n mottagare redo · Alla avsändare är testade</numerusform>
            <numerusform>%n mottagare redo · Alla avsändare är testade</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n mottagare redo · Testmejl är valfritt</source>
        <translation>
            <numerusform>%n mottagare redo · Testmejl är valfritt</numerusform>
            <numerusform>%n mottagare redo · Testmejl är valfritt</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SenderAddressManagerView.cpp" line="+230"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="+95"/>
        <source>action.done</source>
        <translation>Klar</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/contacts/LibraryHeader.cpp" line="+223"/>
        <source>%n kontakter · ändringar sparas i kontaktregistret</source>
        <translation>
            <numerusform>%n kontakt · ändringar sparas i kontaktregistret</numerusform>
            <numerusform>%n kontakter · ändringar sparas i kontaktregistret</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/import/ContactMappingModel.cpp" line="+483"/>
        <source>%n rader hittades</source>
        <translation>
            <numerusform>%n rad hittades</numerusform>
            <numerusform>%n rader hittades</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/import/ImportReviewModel.cpp" line="+298"/>
        <source>%n duplicerade adresser</source>
        <translation>
            <numerusform>%n duplicerad adress</numerusform>
            <numerusform>%n duplicerade adresser</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n ogiltiga rader</source>
        <translation>
            <numerusform>%n ogiltig rad</numerusform>
            <numerusform>%n ogiltiga rader</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n ogiltiga rader hoppas över.</source>
        <translation>
            <numerusform>%n ogiltig rad hoppas över.</numerusform>
            <numerusform>%n ogiltiga rader hoppas över.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n kontakter importeras.</source>
        <translation>
            <numerusform>%n kontakt importeras.</numerusform>
            <numerusform>%n kontakter importeras.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n kontakter är klara.</source>
        <translation>
            <numerusform>%n kontakt är klar.</numerusform>
            <numerusform>%n kontakter är klara.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Lös %n dubblettrader före import.</source>
        <translation>
            <numerusform>Lös %n dubblettrad före import.</numerusform>
            <numerusform>Lös %n dubblettrader före import.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Importera %n kontakter</source>
        <translation>
            <numerusform>Importera %n kontakt</numerusform>
            <numerusform>Importera %n kontakter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>%n dubblettrader slogs ihop automatiskt. Välj vilken kontakt som ska behållas för resten.</source>
        <translation>
            <numerusform>%n dubblettrad slogs ihop automatiskt. Välj vilken kontakt som ska behållas för resten.</numerusform>
            <numerusform>%n dubblettrader slogs ihop automatiskt. Välj vilken kontakt som ska behållas för resten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%n dubbletter slogs ihop utan att några uppgifter skrevs över.</source>
        <translation>
            <numerusform>%n dubblett slogs ihop utan att några uppgifter skrevs över.</numerusform>
            <numerusform>%n dubbletter slogs ihop utan att några uppgifter skrevs över.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+13"/>
        <source>%n dubblettrader löstes. En kontakt per e-postadress importeras.</source>
        <translation>
            <numerusform>%n dubblettrad löstes. En kontakt per e-postadress importeras.</numerusform>
            <numerusform>%n dubblettrader löstes. En kontakt per e-postadress importeras.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/DeliveryCheckCard.cpp" line="+21"/>
        <source>%n adresser från Skicka inte hoppas över automatiskt.</source>
        <translation>
            <numerusform>%n adress från Skicka inte hoppas över automatiskt.</numerusform>
            <numerusform>%n adresser från Skicka inte hoppas över automatiskt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/SendActionRow.cpp" line="+81"/>
        <source>Skicka %n mejl nu</source>
        <translation>
            <numerusform>Skicka %n mejl nu</numerusform>
            <numerusform>Skicka %n mejl nu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/SendConfirmation.cpp" line="+19"/>
        <source>%n mottagare saknar ett eller flera variabelvärden. De värdena blir tom text i mejlen.</source>
        <translation>
            <numerusform>%n mottagare saknar ett eller flera variabelvärden. De värdena blir tom text i mejlen.</numerusform>
            <numerusform>%n mottagare saknar ett eller flera variabelvärden. De värdena blir tom text i mejlen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+19"/>
        <source>Skicka %n personliga mejl?</source>
        <translation>
            <numerusform>Skicka %n personligt mejl?</numerusform>
            <numerusform>Skicka %n personliga mejl?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%n varianter fördelas jämnt.</source>
        <translation>
            <numerusform>%n variant fördelas jämnt.</numerusform>
            <numerusform>%n varianter fördelas jämnt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n adresser från Skicka inte hoppas över.</source>
        <translation>
            <numerusform>%n adress från Skicka inte hoppas över.</numerusform>
            <numerusform>%n adresser från Skicka inte hoppas över.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/SendLogCards.cpp" line="+81"/>
        <source>%n mottagare · öppna bara listan när du behöver kontrollera enskilda statusar.</source>
        <translation>
            <numerusform>%n mottagare · öppna bara listan när du behöver kontrollera enskilda statusar.</numerusform>
            <numerusform>%n mottagare · öppna bara listan när du behöver kontrollera enskilda statusar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/SendReadiness.cpp" line="+108"/>
        <source>Gå till Skriv och skapa en signatur på %@ för %n avsändare.</source>
        <translation>
            <numerusform>Gå till Skriv och skapa en signatur på %@ för %n avsändare.</numerusform>
            <numerusform>Gå till Skriv och skapa en signatur på %@ för %n avsändare.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>Gå till Granska och skicka test från %n återstående avsändare.</source>
        <translation>
            <numerusform>Gå till Granska och skicka test från %n återstående avsändare.</numerusform>
            <numerusform>Gå till Granska och skicka test från %n återstående avsändare.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SetupAccessPage.cpp" line="+83"/>
        <source>macOS frågar om Kestrelay får styra Apple Mail. Behörigheten används för att hitta avsändare och skapa mejl.</source>
        <translation>Skrivbordet frågar om Kestrelay får styra Apple Mail. Behörigheten används för att hitta avsändare och skapa mejl.</translation>
    </message>
    <message numerus="yes">
        <location line="+16"/>
        <source>Anslutet. %n avsändaradresser hittades.</source>
        <translation>
            <numerusform>Anslutet. %n avsändaradress hittades.</numerusform>
            <numerusform>Anslutet. %n avsändaradresser hittades.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Kestrelay läser inga mejllösenord och får inte full åtkomst till datorn. macOS visar alltid vilka appar som Kestrelay får styra.</source>
        <translation>Kestrelay läser inga mejllösenord och får inte full åtkomst till datorn. Skrivbordet visar alltid vilka appar som Kestrelay får styra.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/contacts/ContactPickerDialog.cpp" line="+294"/>
        <source>%n valda</source>
        <translation>
            <numerusform>%n vald</numerusform>
            <numerusform>%n valda</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/contacts/ContactLibraryBars.cpp" line="+36"/>
        <source>%lld av %n kontakter</source>
        <translation>
            <numerusform>%lld av %n kontakt</numerusform>
            <numerusform>%lld av %n kontakter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+35"/>
        <source>%n kontakter i “%@”</source>
        <translation>
            <numerusform>%n kontakt i “%@”</numerusform>
            <numerusform>%n kontakter i “%@”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Utskickets mottagare ersätts med %n kontakter från “%@”.</source>
        <translation>
            <numerusform>Utskickets mottagare ersätts med %n kontakt från “%@”.</numerusform>
            <numerusform>Utskickets mottagare ersätts med %n kontakter från “%@”.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/ScheduleCoordinatorNotifications.cpp" line="+30"/>
        <source>Notiser är avstängda. Utskicket är fortfarande schemalagt, men macOS visar ingen påminnelse.</source>
        <translation>Notiser är avstängda. Utskicket är fortfarande schemalagt, men skrivbordet visar ingen påminnelse.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%@ ska starta nu. Kestrelay och Macen behöver vara igång.</source>
        <translation>%@ ska starta nu. Kestrelay och datorn behöver vara igång.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/text/MailIntelligenceAvailability.cpp" line="+16"/>
        <source>Den lokala modellen har inte stöd för %@ på den här Macen.</source>
        <translation>Den lokala modellen har inte stöd för %@ på den här datorn.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Texten bearbetas lokalt på den här Macen utan API-nyckel eller användningsavgift.</source>
        <translation>Texten bearbetas lokalt på den här datorn utan API-nyckel eller användningsavgift.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Skapa utkast kräver macOS 26. Skrivhjälp fungerar fortfarande på kompatibla Macar.</source>
        <translation>Skapa utkast kräver en nyare version av operativsystemet. Skrivhjälp fungerar fortfarande på kompatibla datorer.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Den här Macen kan inte använda Apples lokala språkmodell. Kestrelays vanliga funktioner påverkas inte.</source>
        <translation>Den här datorn kan inte använda Apples lokala språkmodell. Kestrelays vanliga funktioner påverkas inte.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailIntelligencePrivacyLabel.cpp" line="+19"/>
        <source>Bearbetas lokalt på den här Macen med Apple Intelligence</source>
        <translation>Bearbetas lokalt på den här datorn med Apple Intelligence</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactImportBanners.cpp" line="+203"/>
        <source>Visa i Finder</source>
        <translation>Visa i filhanteraren</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduleSendSheet.cpp" line="+207"/>
        <source>Kestrelay måste vara igång och Macen måste vara vaken vid start.</source>
        <translation>Kestrelay måste vara igång och datorn måste vara vaken vid start.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Om Macen vaknar högst 60 minuter sent försöker Kestrelay starta då.</source>
        <translation>Om datorn vaknar högst 60 minuter sent försöker Kestrelay starta då.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="+210"/>
        <source>Kestrelay måste vara igång och Macen vaken vid start. Låt datorn arbeta ostört tills utskicket är klart.</source>
        <translation>Kestrelay måste vara igång och datorn vaken vid start. Låt den arbeta ostört tills utskicket är klart.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="-40"/>
        <source>%lld av %n avsändare testade</source>
        <translation>
            <numerusform>%lld av %n avsändare testade</numerusform>
            <numerusform>%lld av %n avsändare testade</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/DataAndPrivacySettingsView.cpp" line="+151"/>
        <location filename="../../Quillfold/views/settings/PersistenceIssueActions.cpp" line="+13"/>
        <source>Visa data i Finder</source>
        <translation>Visa data i filhanteraren</translation>
    </message>
</context>
</TS>
