<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <location filename="../../Quillfold/app/CampaignListView.cpp" line="+62"/>
        <source>Duplicera</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Återställ exempel</source>
        <translation>Reset Example</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../../Quillfold/app/ConfirmationAlerts.cpp" line="+54"/>
        <location filename="../../Quillfold/views/contacts/ContactLibraryView.cpp" line="+464"/>
        <source>Radera</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/CampaignSidebarRowContent.cpp" line="+35"/>
        <source>Kontroll krävs</source>
        <translation>Check needed</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%n skickade</source>
        <translation>
            <numerusform>%n sent</numerusform>
            <numerusform>%n sent</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Utskicket kan inte raderas medan det körs</source>
        <translation>The campaign cannot be deleted while it is being sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Radera utskicket</source>
        <translation>Delete campaign</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Radera utskicket %@</source>
        <translation>Delete campaign %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="+232"/>
        <source>Signatur för %@</source>
        <translation>Signature for %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/ConfirmationAlerts.cpp" line="+39"/>
        <location filename="../../Quillfold/app/MailPasswordDialog.cpp" line="+103"/>
        <location filename="../../Quillfold/views/compose/ComposeStepView.cpp" line="+389"/>
        <location filename="../../Quillfold/views/compose/MailDraftAssistantView.cpp" line="+127"/>
        <location filename="../../Quillfold/views/contacts/CampaignSelectionBar.cpp" line="+34"/>
        <location filename="../../Quillfold/views/contacts/ContactEditorDialog.cpp" line="+156"/>
        <location filename="../../Quillfold/views/contacts/ContactLibraryView.cpp" line="+56"/>
        <location filename="../../Quillfold/views/contacts/ContactPickerDialog.cpp" line="+226"/>
        <location filename="../../Quillfold/views/import/ContactDuplicateConflictSheet.cpp" line="+101"/>
        <location filename="../../Quillfold/views/import/ContactImportReviewSheet.cpp" line="+322"/>
        <location filename="../../Quillfold/views/import/ContactMappingSheet.cpp" line="+284"/>
        <location filename="../../Quillfold/views/review/ReviewActionsView.cpp" line="+255"/>
        <location filename="../../Quillfold/views/send/RecipientRecoveryView.cpp" line="+316"/>
        <location line="+18"/>
        <location filename="../../Quillfold/views/send/ScheduleSendSheet.cpp" line="+231"/>
        <location filename="../../Quillfold/views/send/SendStepView.cpp" line="+258"/>
        <location line="+47"/>
        <location filename="../../Quillfold/views/settings/DataAndPrivacySettingsView.cpp" line="+261"/>
        <location filename="../../Quillfold/views/settings/GeneralSettingsView.cpp" line="+400"/>
        <location filename="../../Quillfold/views/settings/SenderClosingEditorView.cpp" line="+162"/>
        <location line="+42"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="+256"/>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SenderClosingEditorView.cpp" line="-149"/>
        <source>Avsändarens signatur</source>
        <translation>Sender Signature</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Den här signaturen används automatiskt när ett utskick på %@ skickas från adressen.</source>
        <translation>This signature is used automatically when a campaign in %@ is sent from the address.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../Quillfold/views/settings/SetupPages.cpp" line="+295"/>
        <source>Signaturtext</source>
        <translation>Signature text</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Signaturen sparas i Kestrelay och hämtas inte från Apple Mail.</source>
        <translation>The signature is kept in Kestrelay and not taken from Apple Mail.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Formateringen visas likadant i Granska och Mail</source>
        <translation>The formatting looks the same in Review and Mail</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactEditorDialog.cpp" line="-109"/>
        <source>Redigera kontakt</source>
        <translation>Edit Contact</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Alla ändringar sparas samtidigt när du väljer Spara.</source>
        <translation>All changes are saved together when you choose Save.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Grunduppgifter</source>
        <translation>Basic Details</translation>
    </message>
    <message>
        <location line="+19"/>
        <location filename="../../Quillfold/views/contacts/ContactTableCells.cpp" line="+24"/>
        <source>E-postadressen verkar vara felaktig</source>
        <translation>The email address seems to be incorrect</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Övriga uppgifter</source>
        <translation>Other Details</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../../Quillfold/views/contacts/ContactTableModel.cpp" line="+170"/>
        <source>Valfri avsändaradress</source>
        <translation>Optional sender address</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../Quillfold/views/settings/SenderClosingEditorView.cpp" line="+23"/>
        <source>Spara</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SenderClosingEditorView.cpp" line="+30"/>
        <source>Ta bort signaturen?</source>
        <translation>Delete the signature?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signaturen för %@ på %@ tas bort. Andra språk påverkas inte.</source>
        <translation>The signature for %@ in %@ will be deleted. Other languages are not affected.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/MenuCommands.cpp" line="+88"/>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="+414"/>
        <location filename="../../Quillfold/views/settings/SheetParts.cpp" line="+79"/>
        <source>Fetstil</source>
        <translation>Bold</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/ConfirmationAlerts.cpp" line="-33"/>
        <source>Radera utskicket?</source>
        <translation>Delete campaign?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Radera kontaktlistan?</source>
        <translation>Delete contact list?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Återställ exempelkampanjen?</source>
        <translation>Reset the example campaign?</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/settings/DataAndPrivacySettingsView.cpp" line="-2"/>
        <source>Återställ</source>
        <translation>Reset</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/ContactListsView.cpp" line="+37"/>
        <location filename="../../Quillfold/views/contacts/ContactColumnsModel.cpp" line="+46"/>
        <location filename="../../Quillfold/views/contacts/LibraryHeader.cpp" line="+126"/>
        <source>Alla kontakter</source>
        <translation>All Contacts</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/ContactListSidebarRow.cpp" line="+35"/>
        <source>Visa kontaktlistan %@</source>
        <translation>Show contact list %@</translation>
    </message>
    <message>
        <location line="+17"/>
        <location filename="../../Quillfold/app/ContactListsView.cpp" line="+2"/>
        <location filename="../../Quillfold/views/send/ScheduleSendSheet.cpp" line="-44"/>
        <location line="+3"/>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/RecipientListTexts.cpp" line="+13"/>
        <source>%lld kontakter</source>
        <translation>%lld contacts</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/ContactListSidebarRow.cpp" line="+9"/>
        <source>Radera kontaktlistan</source>
        <translation>Delete contact list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Radera kontaktlistan %@</source>
        <translation>Delete contact list %@</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Radera lista</source>
        <translation>Delete List</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/ContactListsView.cpp" line="+96"/>
        <location filename="../../Quillfold/views/compose/RecipientListSection.cpp" line="+91"/>
        <source>Listor</source>
        <translation>Lists</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/DetailPane.cpp" line="+214"/>
        <source>Skapa ditt första utskick</source>
        <translation>Create your first campaign</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Importera mottagare, skriv ett personligt meddelande och skicka det tryggt via Apple Mail.</source>
        <translation>Import recipients, write a personal message and send it safely through Apple Mail.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/app/MenuCommands.cpp" line="-10"/>
        <location line="+180"/>
        <location filename="../../Quillfold/app/RootController.cpp" line="+191"/>
        <location filename="../../Quillfold/app/RootView.cpp" line="+184"/>
        <source>Nytt utskick</source>
        <translation>New Campaign</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/InstanceLock.cpp" line="+16"/>
        <source>Kestrelay är redan igång med datamappen %@.</source>
        <translation>Kestrelay is already running with the data folder %@.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/KestrelaySetupAssistant.cpp" line="+90"/>
        <source>Steg</source>
        <translation>Steps</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Ställ in Kestrelay</source>
        <translation>Set Up Kestrelay</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fem steg, ungefär två minuter. Du kan ändra allt senare.</source>
        <translation>Five steps, about two minutes. You can change everything later.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Installationsförlopp</source>
        <translation>Setup progress</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Gör senare</source>
        <translation>Do Later</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Stäng inställningen och öppna den igen från Inställningar</source>
        <translation>Close setup and open it again from Settings</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Steg %lld av %lld</source>
        <translation>Step %lld of %lld</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%lld av %lld steg klara</source>
        <translation>%lld of %lld steps done</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/SidebarFooter.cpp" line="+34"/>
        <location filename="../../Quillfold/views/settings/SetupFlow.cpp" line="+163"/>
        <source>Slutför inställningen</source>
        <translation>Finish Setup</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/MenuCommands.cpp" line="-184"/>
        <location filename="../../Quillfold/views/settings/LicenseAgreementView.cpp" line="+234"/>
        <source>Avsluta Kestrelay</source>
        <translation>Quit Kestrelay</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/LicenseAgreementView.cpp" line="-177"/>
        <source>Innan du börjar</source>
        <translation>Before You Start</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Läs och godkänn Kestrelays licensvillkor. De förklarar licensen, ditt ansvar som avsändare och riskerna med ovarsamma utskick.</source>
        <translation>Read and accept Kestrelay’s license terms. They explain the license, your responsibility as the sender and the risks of careless mailings.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Version %@ · gäller från 6 oktober 2026</source>
        <translation>Version %@ · in effect from October 6, 2026</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Licensvillkoren kunde inte läsas. Öppna villkoren på webben eller installera om Kestrelay.</source>
        <translation>The license terms could not be read. Open the terms on the web or reinstall Kestrelay.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Jag godkänner licensvillkoren för min privata användning eller för den organisation jag har rätt att företräda. Jag har tagit del av integritetspolicyn och förstår att jag ska kontrollera varje utskick före sändning. Mina tvingande konsumenträttigheter påverkas inte.</source>
        <translation>I accept the license terms for my private use or for the organization I am entitled to represent. I have read the privacy policy and understand that I must check every mailing before it is sent. My mandatory consumer rights are not affected.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Måste markeras för att fortsätta</source>
        <translation>Must be checked to continue</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Öppna på webben</source>
        <translation>Open on the Web</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Godkänn och fortsätt</source>
        <translation>Accept and Continue</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/MailConnectionPresentation.cpp" line="+25"/>
        <source>Inte anslutet</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anslut Kestrelay till dina vanliga Apple Mail-konton</source>
        <translation>Connect Kestrelay to your usual Apple Mail accounts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anslut</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/views/settings/KestrelaySetupStep.cpp" line="+28"/>
        <location filename="../../Quillfold/views/settings/SetupAccessPage.cpp" line="+76"/>
        <source>Anslut Apple Mail</source>
        <translation>Connect Apple Mail</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ansluter…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrollerar Apple Mail och hämtar avsändaradresser</source>
        <translation>Checking Apple Mail and fetching sender addresses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ansluter Apple Mail</source>
        <translation>Connecting Apple Mail</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kontrollera anslutningen till Apple Mail igen</source>
        <translation>Check the connection to Apple Mail again</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrollera anslutningen igen</source>
        <translation>Check the connection again</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Behörighet saknas</source>
        <translation>Permission missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Systeminställningar › Integritet och säkerhet › Automatisering</source>
        <translation>System Settings › Privacy &amp; Security › Automation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Öppna</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Öppna inställningarna för Apple Mail</source>
        <translation>Open the settings for Apple Mail</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Öppna inställningarna för automatisering</source>
        <translation>Open the Automation settings</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Anslutningen misslyckades</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../Quillfold/views/settings/SetupAccessPage.cpp" line="+41"/>
        <source>Försök igen</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Försök ansluta till Apple Mail igen</source>
        <translation>Try connecting to Apple Mail again</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>1 aktiv avsändare hittades</source>
        <translation>1 active sender found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld aktiva avsändare hittades</source>
        <translation>%lld active senders found</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kopian i Skickat sparades inte</source>
        <translation>The copy in Sent was not saved</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/AboutBox.cpp" line="+17"/>
        <location filename="../../Quillfold/app/MenuCommands.cpp" line="-8"/>
        <source>Om Kestrelay</source>
        <translation>About Kestrelay</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version %@</source>
        <translation>Version %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/MainWindow.cpp" line="+142"/>
        <source>Ett utskick pågår</source>
        <translation>Sending is in progress</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Om du avslutar nu skickas meddelandet som lämnas över till Apple Mail klart, och sedan avbryts utskicket. Mottagare som inte har fått något meddelande ligger kvar som väntande.</source>
        <translation>If you quit now, the message being handed to Apple Mail is sent first, and then sending stops. Recipients who have not received a message stay pending.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Avsluta säkert</source>
        <translation>Quit Safely</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fortsätt skicka</source>
        <translation>Keep Sending</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/MenuCommands.cpp" line="+3"/>
        <source>Uppdatera Kestrelay…</source>
        <translation>Update Kestrelay…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inställningar…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Avancerad formatering…</source>
        <translation>Advanced Formatting…</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Visa utskick</source>
        <translation>Show Campaigns</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Visa kontakter</source>
        <translation>Show Contacts</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Duplicera valt utskick</source>
        <translation>Duplicate Selected Campaign</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Importera kontaktfil…</source>
        <translation>Import Contact File…</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../Quillfold/views/contacts/ContactLibraryView.cpp" line="-330"/>
        <location filename="../../Quillfold/views/contacts/ContactPickerDialog.cpp" line="-42"/>
        <source>Sök kontakter</source>
        <translation>Search Contacts</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Redigera vald kontakt…</source>
        <translation>Edit Selected Contact…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kestrelay-hjälp</source>
        <translation>Kestrelay Help</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/settings/LegalInformationSection.cpp" line="+31"/>
        <location filename="../../Quillfold/views/settings/LicenseAgreementView.cpp" line="-49"/>
        <source>Licensvillkor</source>
        <translation>License Terms</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/settings/LegalInformationSection.cpp" line="+2"/>
        <location filename="../../Quillfold/views/settings/LicenseAgreementView.cpp" line="+43"/>
        <source>Integritetspolicy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Kestrelay</source>
        <translation>Kestrelay</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Arkiv</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Arbetsflöde</source>
        <translation>Workflow</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Hjälp</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Öppna ett utskick för att använda arbetsflödet</source>
        <translation>Open a campaign to use the workflow</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/RootConfirmations.cpp" line="+21"/>
        <source>“%@” och dess schemalagda start tas bort. Skickade mejl finns kvar i Apple Mail.</source>
        <translation>“%@” and its scheduled start will be removed. Sent emails remain in Apple Mail.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>“%@” och dess lokala historik raderas. Skickade mejl finns kvar i Apple Mail.</source>
        <translation>“%@” and its local history will be deleted. Sent emails remain in Apple Mail.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>“%@” raderas. Kontakterna finns kvar under Alla kontakter.</source>
        <translation>“%@” will be deleted. The contacts remain under All Contacts.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Text, mottagare och egna fält återgår till det ursprungliga säkra exemplet.</source>
        <translation>Text, recipients and custom fields return to the original safe example.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/RootController.cpp" line="-109"/>
        <source>Licensvillkoren är godkända.</source>
        <translation>The license terms are accepted.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Kestrelay är inställt och redo.</source>
        <translation>Kestrelay is set up and ready.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Inställningen sparades. Du kan fortsätta senare.</source>
        <translation>Setup was saved. You can continue later.</translation>
    </message>
    <message>
        <location line="+69"/>
        <location filename="../../Quillfold/app/RootView.cpp" line="-1"/>
        <location filename="../../Quillfold/views/contacts/ContactCampaignPickerModel.cpp" line="+147"/>
        <source>Ny kontaktlista</source>
        <translation>New Contact List</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/RootView.cpp" line="+2"/>
        <source>Skapa en ny kontaktlista</source>
        <translation>Create a new contact list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Skapa ett nytt utskick</source>
        <translation>Create a new campaign</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/ComposeStepView.cpp" line="+35"/>
        <location filename="../../Quillfold/views/contacts/ContactLibraryView.cpp" line="-13"/>
        <location line="+345"/>
        <location filename="../../Quillfold/views/contacts/ContactListFieldsDialog.cpp" line="+293"/>
        <location filename="../../Quillfold/views/send/RecipientRecoveryView.cpp" line="+50"/>
        <location filename="../../Quillfold/views/send/SendStepView.cpp" line="+120"/>
        <location filename="../../Quillfold/views/settings/DataAndPrivacySettingsView.cpp" line="+51"/>
        <location filename="../../Quillfold/views/settings/SenderAddressManagerView.cpp" line="+396"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/RunningCampaignBanner.cpp" line="+22"/>
        <source>Visa det pågående utskicket</source>
        <translation>Show the campaign being sent</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Utskick pågår</source>
        <translation>Sending in progress</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/ContactFieldNames.cpp" line="+20"/>
        <location filename="../../Quillfold/sending/DeliveryLogDocument.cpp" line="+97"/>
        <location filename="../../Quillfold/views/compose/ComposeCollapsedSenderCard.cpp" line="+60"/>
        <location filename="../../Quillfold/views/compose/ComposeModel.cpp" line="+119"/>
        <location filename="../../Quillfold/views/compose/ComposeStepView.cpp" line="-376"/>
        <location filename="../../Quillfold/views/compose/SenderSection.cpp" line="+102"/>
        <location filename="../../Quillfold/views/compose/SenderSignatureStrip.cpp" line="+130"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="+77"/>
        <location filename="../../Quillfold/views/import/DuplicateConflictModel.cpp" line="+75"/>
        <location filename="../../Quillfold/views/import/ImportReviewTableModel.cpp" line="+306"/>
        <location filename="../../Quillfold/views/send/ScheduleSendSheet.cpp" line="+2"/>
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="+83"/>
        <source>Avsändare</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderSection.cpp" line="+31"/>
        <source>Anslut Apple Mail längst ned i sidofältet.</source>
        <translation>Connect Apple Mail at the bottom of the sidebar.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactRemovalUndoBanner.cpp" line="+48"/>
        <source>Ångra</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../../Quillfold/views/settings/PersistenceIssueActions.cpp" line="+20"/>
        <source>Stäng</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderCard.cpp" line="+103"/>
        <source>Alias tillagt i Kestrelay</source>
        <translation>Alias added in Kestrelay</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/SettingsView.cpp" line="+54"/>
        <source>Allmänt</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data &amp; integritet</source>
        <translation>Data &amp; Privacy</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/GeneralSettingsRules.cpp" line="+28"/>
        <source>Inte slutförd</source>
        <translation>Not finished</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Klara</source>
        <translation>Ready</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrolleras i assistenten</source>
        <translation>Checked in the assistant</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Öppna inställningsassistenten igen</source>
        <translation>Open the Setup Assistant Again</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fortsätt inställningen</source>
        <translation>Continue Setup</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%lld pt</source>
        <translation>%lld pt</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/SettingsWindow.cpp" line="+16"/>
        <source>Inställningar</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/SidebarFooter.cpp" line="+2"/>
        <source>Fortsätt där du slutade i inställningsassistenten</source>
        <translation>Continue where you left off in the setup assistant</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/SidebarView.cpp" line="+50"/>
        <source>Sidofält</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Utskick</source>
        <translation>Campaigns</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/contacts/ContactLibraryView.cpp" line="-481"/>
        <location filename="../../Quillfold/views/contacts/ContactTableView.cpp" line="+69"/>
        <location filename="../../Quillfold/views/settings/DataAndPrivacySettingsView.cpp" line="-185"/>
        <source>Kontakter</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <location filename="../../Quillfold/contacts/ContactFilePreview.cpp" line="+142"/>
        <source>Kolumn %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <location filename="../../Quillfold/contacts/ContactImportError.cpp" line="+26"/>
        <source>Ingen mejlkolumn hittades. Kolumner i filen: %1.</source>
        <translation>No email column was found. Columns in the file: %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Filen kunde inte läsas. Kontrollera att den inte är lösenordsskyddad.</source>
        <translation>The file could not be read. Make sure it is not password protected.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Välj en Excel-fil (.xlsx), CSV-, TSV- eller TXT-fil.</source>
        <translation>Choose an Excel file (.xlsx), or a CSV, TSV or TXT file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Det äldre Excel-formatet stöds inte. Spara filen som .xlsx och försök igen.</source>
        <translation>The older Excel format is not supported. Save the file as .xlsx and try again.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Excel-filen är för stor för en säker import. Dela upp kontaktlistan i mindre filer och försök igen.</source>
        <translation>The Excel file is too large for a safe import. Split the contact list into smaller files and try again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Det första bladet innehåller för många rader eller kolumner. Dela upp kontaktlistan och försök igen.</source>
        <translation>The first sheet has too many rows or columns. Split the contact list and try again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../Quillfold/views/import/ContactMappingModel.cpp" line="+473"/>
        <source>Filen innehåller inga kontaktuppgifter.</source>
        <translation>The file contains no contact details.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Filen innehåller inga giltiga, unika mejladresser att lägga till i kontaktregistret.</source>
        <translation>The file contains no valid, unique email addresses to add to the contact register.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/contacts/ContactLibraryImportOutcome.cpp" line="+16"/>
        <source>%n nya kontakter</source>
        <translation>
            <numerusform>%n new contact</numerusform>
            <numerusform>%n new contacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n uppdaterades</source>
        <translation>
            <numerusform>%n updated</numerusform>
            <numerusform>%n updated</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n tillagda i %@</source>
        <translation>
            <numerusform>%n added to %@</numerusform>
            <numerusform>%n added to %@</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n dubbletter hoppades över</source>
        <translation>
            <numerusform>%n duplicate skipped</numerusform>
            <numerusform>%n duplicates skipped</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1 ny kontakt</source>
        <translation>1 new contact</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld nya kontakter</source>
        <translation>%lld new contacts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 befintlig kontakt</source>
        <translation>1 existing contact</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld befintliga kontakter</source>
        <translation>%lld existing contacts</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n tillagda i listan</source>
        <translation>
            <numerusform>%n added to the list</numerusform>
            <numerusform>%n added to the list</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>1 dubblett hoppades över</source>
        <translation>1 duplicate skipped</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld dubbletter hoppades över</source>
        <translation>%lld duplicates skipped</translation>
    </message>
    <message numerus="yes">
        <location line="-23"/>
        <location line="+19"/>
        <source>%n ogiltiga hoppades över</source>
        <translation>
            <numerusform>%n invalid contact skipped</numerusform>
            <numerusform>%n invalid contacts skipped</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/contacts/SavedContact.cpp" line="+20"/>
        <source>Namnlös kontakt</source>
        <translation>Unnamed contact</translation>
    </message>
    <message>
        <location filename="../../Quillfold/editor/AdvancedTextFormattingButton.cpp" line="+25"/>
        <source>Typsnitt, storlek och textfärg</source>
        <translation>Font, size and text colour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Avancerad textformatering</source>
        <translation>Advanced text formatting</translation>
    </message>
    <message>
        <location filename="../../Quillfold/editor/AdvancedTextFormattingPopup.cpp" line="+85"/>
        <source>Textformatering</source>
        <translation>Text formatting</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../Quillfold/views/settings/GeneralSettingsView.cpp" line="-247"/>
        <source>Typsnitt</source>
        <translation>Font</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../../Quillfold/views/settings/GeneralSettingsView.cpp" line="+9"/>
        <source>Storlek</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+1"/>
        <location line="+104"/>
        <location filename="../../Quillfold/views/settings/GeneralSettingsView.cpp" line="-94"/>
        <location line="+98"/>
        <location line="+3"/>
        <source>Textfärg</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <location line="-101"/>
        <source>Förhandsvisning av text</source>
        <translation>Text preview</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Används på markerad text, eller på texten du skriver härnäst.</source>
        <translation>Applies to the selected text, or to the text you type next.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Utskickets standard</source>
        <translation>Campaign default</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Använd</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../../Quillfold/editor/RichTextEditor.cpp" line="+46"/>
        <source>Formaterad text. Använd verktygsraden ovanför för stil och variabler.</source>
        <translation>Formatted text. Use the toolbar above for style and variables.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/editor/SubjectTextField.cpp" line="+17"/>
        <location filename="../../Quillfold/sending/DeliveryLogDocument.cpp" line="+2"/>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="+180"/>
        <source>Ämne</source>
        <translation>Subject</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/MailHandoff.cpp" line="+37"/>
        <location filename="../../Quillfold/mail/SyntheticInput.cpp" line="+30"/>
        <source>Apple Mail hann inte slutföra textkontrollen. Mejlet skickades inte.</source>
        <translation>Apple Mail did not finish the text check in time. The email was not sent.</translation>
    </message>
    <message>
        <location line="+169"/>
        <location filename="../../Quillfold/mail/SyntheticInput.cpp" line="-6"/>
        <source>Det nya skrivfönstret kunde inte hittas i Apple Mail.</source>
        <translation>The new compose window could not be found in Apple Mail.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/MailScriptRunner.cpp" line="+24"/>
        <source>Scriptet kunde inte skapas.</source>
        <translation>The script could not be created.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../../Quillfold/mail/MailService.cpp" line="+210"/>
        <location filename="../../Quillfold/sending/SendRun.cpp" line="+125"/>
        <location filename="../../Quillfold/sending/SendStart.cpp" line="+85"/>
        <location filename="../../Quillfold/views/compose/ComposeModel.cpp" line="+132"/>
        <location filename="../../Quillfold/views/contacts/ContactLibraryView.cpp" line="+462"/>
        <location filename="../../Quillfold/views/contacts/ContactListFieldsDialog.cpp" line="-2"/>
        <location filename="../../Quillfold/views/review/ReviewActionRules.cpp" line="+97"/>
        <location filename="../../Quillfold/views/send/SendStepView.cpp" line="+14"/>
        <location line="+10"/>
        <location filename="../../Quillfold/views/settings/PersistenceIssueActions.cpp" line="+15"/>
        <location filename="../../Quillfold/views/settings/SenderAddressManagerView.cpp" line="-2"/>
        <source>Okänt fel</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/MailService.cpp" line="-170"/>
        <source>Inga aktiva avsändaradresser hittades i Apple Mail.</source>
        <translation>No active sender addresses were found in Apple Mail.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/MailServiceError.cpp" line="+13"/>
        <source>Apple Mail kunde inte skicka meddelandet: %1</source>
        <translation>Apple Mail could not send the message: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apple Mail är inte tillgängligt: %1</source>
        <translation>Apple Mail is not available: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Avsändaren %1 finns inte bland de aktiva kontona i Apple Mail. Anslut Apple Mail igen och välj en av adresserna i listan.</source>
        <translation>The sender %1 is not among the active accounts in Apple Mail. Connect Apple Mail again and choose one of the addresses in the list.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kestrelay saknar tillåtelse att använda Apple Mail. Öppna Systeminställningar och tillåt automatisering.</source>
        <translation>Kestrelay is not allowed to use Apple Mail. Open System Settings and allow automation.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Apple Mail svarade inte i tid. Meddelandet kan ha skickats och får därför osäker status.</source>
        <translation>Apple Mail did not answer in time. The message may have been sent and is therefore marked uncertain.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>För att placera den formaterade texten i rätt skrivfönster behöver Kestrelay tillåtelse under Systeminställningar › Integritet och säkerhet › Hjälpmedel. Tillåt appen där och försök igen.</source>
        <translation>To place the formatted text in the right compose window, Kestrelay needs permission under System Settings › Privacy &amp; Security › Accessibility. Allow the app there and try again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/PasteboardSnapshot.cpp" line="+38"/>
        <source>Den formaterade texten kunde inte förberedas.</source>
        <translation>The formatted text could not be prepared.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Den formaterade texten kunde inte läggas på urklippet.</source>
        <translation>The formatted text could not be put on the clipboard.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/SenderAliasError.cpp" line="+13"/>
        <source>Ange en giltig e-postadress.</source>
        <translation>Enter a valid email address.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Välj vilket Apple Mail-konto adressen ska skickas via.</source>
        <translation>Choose which Apple Mail account the address should send through.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Adressen finns redan bland avsändarna.</source>
        <translation>The address is already among the senders.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/SyntheticInput.cpp" line="+2"/>
        <source>Det verifierade skrivfönstret kunde inte hittas igen. Mejlet skickades inte.</source>
        <translation>The verified compose window could not be found again. The email was not sent.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Det formaterade skrivfönstret kunde inte hittas för textkontrollen. Mejlet skickades inte.</source>
        <translation>The formatted compose window could not be found for the text check. The email was not sent.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/mail/MailHandoff.cpp" line="-172"/>
        <source>Apple Mail kopierade tillbaka en text som inte exakt motsvarade mejlet. Mejlet skickades inte.</source>
        <translation>Apple Mail copied back a text that did not exactly match the email. The email was not sent.</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>En bilaga saknas. Mejlet skickades inte.</source>
        <translation>An attachment is missing. The email was not sent.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Apple Mail kunde inte hittas.</source>
        <translation>Apple Mail could not be found.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Apple Mail returnerade inget meddelande-ID. Meddelandet kunde inte slutföras.</source>
        <translation>Apple Mail returned no message ID. The message could not be completed.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Utkastet kunde inte sparas som fil.</source>
        <translation>The draft could not be saved as a file.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Utkastet skapades, men inget e-postprogram kunde visa det.</source>
        <translation>The draft was created, but no mail program could show it.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Det finns i %@.</source>
        <translation>It is in %@.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/CampaignFactory.cpp" line="+47"/>
        <source>Exempelmottagare – ersätt kontaktfilen före utskick</source>
        <translation>Example recipient – replace the contact file before sending</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Hej {{Name}},

Skriv ditt meddelande här.</source>
        <translation>Hi {{Name}},

Write your message here.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nytt utskick %1</source>
        <translation>New campaign %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Hej {{Name}},

Tack för vårt senaste samtal. Jag ville följa upp och höra hur det går för er på {{Company}}.

Du kan svara direkt på det här mejlet, så hjälper jag dig gärna.</source>
        <translation>Hi {{Name}},

Thank you for our recent conversation. I wanted to follow up and hear how things are going at {{Company}}.

You can reply directly to this email and I will be happy to help.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exempel – Kunduppföljning</source>
        <translation>Example – Customer follow-up</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>En snabb uppföljning, {{Name}}</source>
        <translation>A quick follow-up, {{Name}}</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/CampaignIssues.cpp" line="+66"/>
        <source>Lägg till en ämnesrad i %1</source>
        <translation>Add a subject line in %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lägg till en ämnesrad</source>
        <translation>Add a subject line</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Skriv ett meddelande i %1</source>
        <translation>Write a message in %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Skriv ett meddelande</source>
        <translation>Write a message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Välj en avsändare</source>
        <translation>Choose a sender</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kontrollera mottagarnas avsändare (%1)</source>
        <translation>Check the recipients’ senders (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lägg till en giltig mottagare</source>
        <translation>Add a valid recipient</translation>
    </message>
    <message>
        <location line="+59"/>
        <location filename="../../Quillfold/views/send/SendReadiness.cpp" line="+98"/>
        <source>Kontrollera valda avsändare</source>
        <translation>Check the selected senders</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lägg till signaturer</source>
        <translation>Add signatures</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Testa varje avsändare</source>
        <translation>Test every sender</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/CampaignReview.cpp" line="+67"/>
        <location filename="../../Quillfold/views/send/SendReadiness.cpp" line="-12"/>
        <location filename="../../Quillfold/views/send/SendSummaryStrip.cpp" line="+33"/>
        <source>Behöver kontroll</source>
        <translation>Needs attention</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/model/CampaignStatus.cpp" line="+66"/>
        <source>Schemalagd</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Avbruten · 1 skickat</source>
        <translation>Cancelled · 1 sent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Avbruten · %1 skickade</source>
        <translation>Cancelled · %1 sent</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Klar med 1 problem</source>
        <translation>Completed with 1 problem</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Klar med %1 problem</source>
        <translation>Completed with %1 problems</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/CampaignStatus.cpp" line="-45"/>
        <location filename="../../Quillfold/sending/DeliveryLogDocument.cpp" line="-4"/>
        <location filename="../../Quillfold/views/compose/ComposeModel.cpp" line="-126"/>
        <location filename="../../Quillfold/views/compose/ComposeStepView.cpp" line="+3"/>
        <location filename="../../Quillfold/views/compose/RecipientListSection.cpp" line="-5"/>
        <location filename="../../Quillfold/views/review/ReviewRecipientPicker.cpp" line="+72"/>
        <location filename="../../Quillfold/views/review/ReviewRecipientPopover.cpp" line="+73"/>
        <location filename="../../Quillfold/views/send/RecoveryTableModel.cpp" line="+110"/>
        <location filename="../../Quillfold/views/send/ScheduleSendSheet.cpp" line="-3"/>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="+70"/>
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="+5"/>
        <source>Mottagare</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skriv</source>
        <translation>Compose</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Skicka</source>
        <translation>Send</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Utkast</source>
        <translation>Draft</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="+152"/>
        <source>Pausad</source>
        <translation>Paused</translation>
    </message>
    <message>
        <location line="-45"/>
        <location filename="../../Quillfold/views/compose/ResendBanner.cpp" line="+54"/>
        <location filename="../../Quillfold/views/workspace/CampaignWorkspaceFooter.cpp" line="+119"/>
        <source>Granska</source>
        <translation>Review</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Skickar</source>
        <translation>Sending</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Avbruten</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/ContactFieldNames.cpp" line="-2"/>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="+27"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="-8"/>
        <source>Efternamn</source>
        <translation>Last name</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="+2"/>
        <location filename="../../Quillfold/views/contacts/ContactTableModel.cpp" line="-2"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="+4"/>
        <location filename="../../Quillfold/views/import/DuplicateConflictModel.cpp" line="-8"/>
        <location filename="../../Quillfold/views/import/ImportReviewTableModel.cpp" line="-184"/>
        <location line="+178"/>
        <source>Företag</source>
        <translation>Company</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="-1"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="-2"/>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="+3"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="+4"/>
        <location filename="../../Quillfold/views/import/ImportReviewTableModel.cpp" line="-176"/>
        <location line="+178"/>
        <source>Kundnummer</source>
        <translation>Customer number</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/DeliveryLog.cpp" line="+41"/>
        <location filename="../../Quillfold/model/DeliveryRecovery.cpp" line="+82"/>
        <location filename="../../Quillfold/model/Recipient.cpp" line="+69"/>
        <location filename="../../Quillfold/views/send/SendSummaryStrip.cpp" line="-2"/>
        <source>Överlämnat till Mail</source>
        <translation>Handed to Mail</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/model/DeliveryRecovery.cpp" line="-2"/>
        <location filename="../../Quillfold/model/Recipient.cpp" line="+2"/>
        <source>Misslyckat</source>
        <translation>Failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/model/DeliveryRecovery.cpp" line="-2"/>
        <location filename="../../Quillfold/model/Recipient.cpp" line="+2"/>
        <source>Osäker status</source>
        <translation>Uncertain status</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/review/ReviewActionsView.cpp" line="-117"/>
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="-54"/>
        <source>Testmejl</source>
        <translation>Test email</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/store/CampaignResend.cpp" line="+33"/>
        <source>Bekräftat skickat manuellt</source>
        <translation>Confirmed sent manually</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Omskick förberett</source>
        <translation>Resend prepared</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/DeliveryRecovery.cpp" line="-2"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="+38"/>
        <source>Alla</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Markeringen kunde inte användas. Kontrollera mottagarna och försök igen.</source>
        <translation>The selection could not be used. Check the recipients and try again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>En ursprunglig bilaga saknas. Återställ filen innan du förbereder omskicket.</source>
        <translation>An original attachment is missing. Restore the file before you prepare the resend.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/MessageVariant.cpp" line="+47"/>
        <source>Variant A</source>
        <translation>Variant A</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Variant %1</source>
        <translation>Variant %1</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/Recipient.cpp" line="-10"/>
        <location filename="../../Quillfold/views/import/ContactImportGuideView.cpp" line="+174"/>
        <source>Exempel</source>
        <translation>Example</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/send/SendSummaryStrip.cpp" line="+1"/>
        <source>Väntar</source>
        <translation>Pending</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Förbereds</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ogiltig adress</source>
        <translation>Invalid address</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/import/ImportReviewModel.cpp" line="+80"/>
        <source>Dubblett</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/contacts/ContactTableCells.cpp" line="+87"/>
        <location filename="../../Quillfold/views/contacts/LibraryHeader.cpp" line="+62"/>
        <location filename="../../Quillfold/views/send/DeliveryCheckCard.cpp" line="+24"/>
        <location filename="../../Quillfold/views/settings/DataAndPrivacySettingsView.cpp" line="-13"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="-214"/>
        <location line="+46"/>
        <source>Skicka inte</source>
        <translation>Do Not Send</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/RecipientStatusRefresh.cpp" line="+44"/>
        <source>Exempelmottagare – ersätt adressen före utskick</source>
        <translation>Example recipient – replace the address before sending</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mejladress saknas</source>
        <translation>Email address missing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrollera mejladressen</source>
        <translation>Check the email address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/sending/SendRun.cpp" line="-101"/>
        <location filename="../../Quillfold/store/SuppressionList.cpp" line="+18"/>
        <source>Adressen finns i listan Skicka inte</source>
        <translation>The address is on the Do Not Send list</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/SenderLocalizedClosing.cpp" line="+45"/>
        <source>Vänliga hälsningar,
%1</source>
        <translation>Kind regards,
%1</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/DeliveryLogDocument.cpp" line="+1"/>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="-1"/>
        <location filename="../../Quillfold/views/contacts/ContactEditorDialog.cpp" line="-64"/>
        <location filename="../../Quillfold/views/contacts/ContactListFieldsDialog.cpp" line="-152"/>
        <location filename="../../Quillfold/views/contacts/ContactTableModel.cpp" line="-135"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="-50"/>
        <location filename="../../Quillfold/views/import/ImportReviewTableModel.cpp" line="+2"/>
        <source>E-post</source>
        <translation>Email</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../Quillfold/views/compose/ComposeStepView.cpp" line="-6"/>
        <source>Meddelande</source>
        <translation>Message</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%@ – utskickslogg.csv</source>
        <translation>%@ – delivery log.csv</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/DeliveryPreflightReport.cpp" line="+48"/>
        <source>Domänkontrollen ser bra ut.</source>
        <translation>The domain check looks good.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/DeliveryPreflightRules.cpp" line="+17"/>
        <source>%lld mejl inom ett dygn är en tydlig ökning. Dela gärna upp utskicket och börja med engagerade mottagare.</source>
        <translation>%lld emails within 24 hours is a clear increase. Consider splitting the campaign and starting with engaged recipients.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hittad och ser korrekt ut.</source>
        <translation>Found and looks correct.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Kunde inte kontrolleras: %@</source>
        <translation>Could not be checked: %@</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Ingen SPF-post hittades för %@.</source>
        <translation>No SPF record was found for %@.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ingen DMARC-post hittades för _dmarc.%@.</source>
        <translation>No DMARC record was found for _dmarc.%@.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Avsändardomän</source>
        <translation>Sender domain</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Avsändaradressen kunde inte kontrolleras.</source>
        <translation>The sender address could not be checked.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Volym</source>
        <translation>Volume</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n skickade senaste dygnet, %lld efter denna omgång.</source>
        <translation>
            <numerusform>%n sent in the last 24 hours, %lld after this run.</numerusform>
            <numerusform>%n sent in the last 24 hours, %lld after this run.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Volym · %@</source>
        <translation>Volume · %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/DigTxtRecordResolver.cpp" line="+21"/>
        <source>DNS-kontrollen kunde inte startas.</source>
        <translation>The DNS check could not be started.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/AppServices.cpp" line="+57"/>
        <location filename="../../Quillfold/sending/DigTxtRecordResolver.cpp" line="+1"/>
        <source>DNS-kontrollen kunde inte slutföras.</source>
        <translation>The DNS check could not be completed.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/ScheduleCoordinatorDueStarts.cpp" line="+63"/>
        <source>Utskicket har ändrats efter schemaläggningen. Avboka och granska det igen.</source>
        <translation>The campaign was changed after it was scheduled. Cancel the schedule and review it again.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Mottagare eller valet för testmejl är inte längre redo.</source>
        <translation>The recipients or the test email choice are no longer ready.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>En eller flera bilagor saknas eller har ändrat storlek.</source>
        <translation>One or more attachments are missing or have changed size.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mottagare saknar variabelvärden som inte har godkänts. Öppna utskicket och granska dem före start.</source>
        <translation>Some recipients are missing variable values that have not been approved. Open the campaign and review them before the start.</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Apple Mail eller en vald avsändaradress är inte tillgänglig.</source>
        <translation>Apple Mail or a chosen sender address is not available.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Leveranskontrollen har nya varningar. Öppna utskicket och kontrollera dem före start.</source>
        <translation>The delivery check has new warnings. Open the campaign and check them before the start.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Utskicket kunde inte startas. Kontrollera innehållet och försök igen.</source>
        <translation>The campaign could not be started. Check its content and try again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/ScheduledStartChecks.cpp" line="+20"/>
        <source>Starttiden passerades med mer än 60 minuter. Avboka och välj Starta nu eller boka en ny tid.</source>
        <translation>The start time passed more than 60 minutes ago. Cancel the schedule and choose Start now, or book a new time.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/ScheduleCoordinatorDueStarts.cpp" line="+29"/>
        <source>Schemalagd start missades. %@ behöver kontrolleras.</source>
        <translation>Scheduled start missed. %@ needs to be checked.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Utskicket %@ behöver kontrolleras. %@</source>
        <translation>The campaign %@ needs to be checked. %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/ScheduleCoordinatorNotifications.cpp" line="+30"/>
        <source>Notiser är avstängda. Utskicket är fortfarande schemalagt, men macOS visar ingen påminnelse.</source>
        <translation>Notifications are turned off. The campaign is still scheduled, but the desktop will not show a reminder.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Schemalagd start i Kestrelay</source>
        <translation>Scheduled start in Kestrelay</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%@ ska starta nu. Kestrelay och Macen behöver vara igång.</source>
        <translation>%@ is due to start now. Kestrelay and the computer need to be running.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Påminnelsen kunde inte skapas. Utskicket är fortfarande schemalagt. %@</source>
        <translation>The reminder could not be created. The campaign is still scheduled. %@</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Schemalagd start missades</source>
        <translation>Scheduled start missed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%@ behöver kontrolleras i Kestrelay.</source>
        <translation>%@ needs to be checked in Kestrelay.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Utskicket har startat</source>
        <translation>The campaign has started</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%@ skickas nu via Apple Mail. Låt datorn arbeta ostört tills utskicket är klart.</source>
        <translation>%@ is now being sent through Apple Mail. Let the computer work undisturbed until the campaign is finished.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="+101"/>
        <source>Utskicket behöver kontrolleras</source>
        <translation>The campaign needs to be checked</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/views/import/DuplicateConflictModel.cpp" line="-49"/>
        <source>%@: %@</source>
        <translation>%@: %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="-119"/>
        <source>Utskicket avbröts säkert</source>
        <translation>Sending was stopped safely</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Omgången är klar – fler väntar och några behöver kontrolleras</source>
        <translation>This run is done – more are waiting and some need checking</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Omgången är klar – fler mottagare väntar</source>
        <translation>This run is done – more recipients are waiting</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Utskicket är klart med mottagare att kontrollera</source>
        <translation>Sending is done – some recipients need checking</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Utskicket är klart</source>
        <translation>Sending is done</translation>
    </message>
    <message>
        <location line="+64"/>
        <location filename="../../Quillfold/views/review/ReviewStepView.cpp" line="+101"/>
        <source>Förbereder utskicket</source>
        <translation>Preparing to send</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/CampaignStatus.cpp" line="-10"/>
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="-77"/>
        <source>Redo</source>
        <translation>Ready</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="+86"/>
        <source>Utskicket har startat. %n mottagare.</source>
        <translation>
            <numerusform>Sending has started. %n recipient.</numerusform>
            <numerusform>Sending has started. %n recipients.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/RunningCampaignBanner.cpp" line="-1"/>
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="+42"/>
        <source>Utskicket är pausat</source>
        <translation>Sending is paused</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="+8"/>
        <source>Fortsätter</source>
        <translation>Resuming</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Utskicket fortsätter</source>
        <translation>Sending continues</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Avslutar säkert efter aktuellt meddelande</source>
        <translation>Stopping safely after the current message</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%@ om %lld s</source>
        <translation>%@ in %lld s</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Kontrollerar om Apple Mail är redo</source>
        <translation>Checking whether Apple Mail is ready</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Stäng felrutor och kontrollera ofärdiga skrivfönster i Apple Mail. Kontrollera även Utkorgen innan du fortsätter.</source>
        <translation>Close error dialogs and check unfinished compose windows in Apple Mail. Also check the Outbox before you continue.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Kontrollera Apple Mail innan du fortsätter</source>
        <translation>Check Apple Mail before you continue</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendRun.cpp" line="+6"/>
        <source>Ändringarna kan inte sparas. Utskicket är pausat tills sparandet fungerar igen.</source>
        <translation>Changes cannot be saved. Sending is paused until saving works again.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Förbereder %@</source>
        <translation>Preparing %@</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Skickar till %@</source>
        <translation>Sending to %@</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Försök %lld misslyckades: %@</source>
        <translation>Attempt %lld failed: %@</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nytt försök %lld av %lld</source>
        <translation>Retry %lld of %lld</translation>
    </message>
    <message>
        <location line="+85"/>
        <location filename="../../Quillfold/views/send/PacingRules.cpp" line="+50"/>
        <source>Längre paus</source>
        <translation>Longer pause</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Nästa meddelande</source>
        <translation>Next message</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Återhämtningspaus – nästa mottagare</source>
        <translation>Recovery pause – next recipient</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/AttachmentFileError.cpp" line="+18"/>
        <location filename="../../Quillfold/store/CampaignBackupError.cpp" line="+64"/>
        <source>Filen %1 kunde inte läsas.</source>
        <translation>The file %1 could not be read.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Filen %1 är större än %2 MB och kan inte bifogas.</source>
        <translation>The file %1 is larger than %2 MB and cannot be attached.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CampaignBackupError.cpp" line="-50"/>
        <source>Det finns ännu inga sparade Kestrelay-data att säkerhetskopiera.</source>
        <translation>There is no saved Kestrelay data to back up yet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Den valda mappen är inte en giltig Kestrelay-backup.</source>
        <translation>The selected folder is not a valid Kestrelay backup.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Det finns ingen automatisk backup att återställa.</source>
        <translation>There is no automatic backup to restore.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>De senaste ändringarna kunde inte sparas, så någon backup skapades inte. Åtgärda lagringsfelet och försök igen.</source>
        <translation>The latest changes could not be saved, so no backup was created. Fix the storage problem and try again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>En backup kan inte sparas i Kestrelays egen datamapp. Välj en annan plats.</source>
        <translation>A backup cannot be saved in Kestrelay’s own data folder. Choose another location.</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Filen %1 är för stor för att vara en Kestrelay-backup.</source>
        <translation>The file %1 is too large to be a Kestrelay backup.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/AttachmentFileError.cpp" line="-3"/>
        <location filename="../../Quillfold/store/CampaignBackupError.cpp" line="-11"/>
        <source>Filen %1 kunde inte kopieras.</source>
        <translation>The file %1 could not be copied.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CampaignBackupError.cpp" line="-3"/>
        <source>Mappen %1 kunde inte skapas.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Filen %1 kunde inte sparas.</source>
        <translation>The file %1 could not be saved.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Backupen kunde inte flyttas till %1.</source>
        <translation>The backup could not be moved to %1.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CampaignPersistenceIssue.cpp" line="+15"/>
        <source>Ändringarna kunde inte sparas</source>
        <translation>Changes could not be saved</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kestrelay behåller ändringarna i minnet medan appen är öppen. Kontrollera lagringsutrymmet eller öppna datamappen och försök igen.

%1</source>
        <translation>Kestrelay keeps the changes in memory while the app is open. Check the available storage or open the data folder and try again.

%1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Lokala data kunde inte läsas</source>
        <translation>Local data could not be read</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kestrelay har lämnat originalfilen orörd. Återställ en automatisk backup eller öppna Data &amp; integritet för fler alternativ.

%1</source>
        <translation>Kestrelay has left the original file untouched. Restore an automatic backup or open Data &amp; Privacy for more options.

%1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Backupen återställdes</source>
        <translation>The backup was restored</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontakter, utskick och tillgängliga bilagor har lästs in igen.</source>
        <translation>Contacts, campaigns and available attachments have been loaded again.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Backupen kunde inte återställas</source>
        <translation>The backup could not be restored</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CampaignResend.cpp" line="+159"/>
        <source>Omskick: %1</source>
        <translation>Resend: %1</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CampaignSchedulingError.cpp" line="+22"/>
        <source>Signaturen för %1 kunde inte låsas för utskicket.</source>
        <translation>The signature for %1 could not be locked for the campaign.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendStart.cpp" line="-18"/>
        <location filename="../../Quillfold/store/CampaignSchedulingError.cpp" line="+3"/>
        <source>Utskicket kunde inte hittas.</source>
        <translation>The campaign could not be found.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ett utskick pågår redan. Vänta tills det är klart.</source>
        <translation>A campaign is being sent already. Wait until it has finished.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ändringarna kan inte sparas, så utskicket startades inte. Åtgärda lagringsfelet och försök igen.</source>
        <translation>Changes cannot be saved, so the campaign was not started. Fix the storage problem and try again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CampaignSchedulingError.cpp" line="+2"/>
        <source>Välj en tid minst två minuter framåt eller använd Skicka nu.</source>
        <translation>Choose a time at least two minutes ahead or use Send Now.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendStart.cpp" line="-10"/>
        <location filename="../../Quillfold/store/CampaignSchedulingError.cpp" line="+2"/>
        <source>Utskicket är inte redo. Kontrollera mottagare, avsändare, signaturer och valet för testmejl.</source>
        <translation>The campaign is not ready. Check the recipients, senders, signatures and the test email choice.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CampaignSchedulingError.cpp" line="+4"/>
        <source>Utskickets kontrollavtryck kunde inte skapas.</source>
        <translation>The campaign’s integrity fingerprint could not be created.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/ContactRegisterLists.cpp" line="+188"/>
        <source>Tillfällig import</source>
        <translation>Temporary import</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/CustomFieldManagementError.cpp" line="+15"/>
        <location filename="../../Quillfold/views/import/ContactMappingModel.cpp" line="-247"/>
        <source>Skriv ett namn på fältet.</source>
        <translation>Enter a name for the field.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/import/ContactMappingModel.cpp" line="+10"/>
        <source>Det namnet används redan av ett standardfält.</source>
        <translation>That name is already used by a standard field.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/import/ContactMappingModel.cpp" line="+8"/>
        <source>Ett fält med samma namn finns redan.</source>
        <translation>A field with the same name already exists.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/import/ContactMappingModel.cpp" line="-14"/>
        <source>Fältnamnet får inte innehålla klamrar.</source>
        <translation>The field name must not contain braces.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/PersistenceError.cpp" line="+11"/>
        <source>Data kunde inte kodas: %1</source>
        <translation>The data could not be encoded: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mappen kunde inte skapas: %1</source>
        <translation>The folder could not be created: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Datafilen kunde inte läsas: %1</source>
        <translation>The data file could not be read: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Datafilen har ett innehåll som inte kan läsas: %1</source>
        <translation>The data file has content that cannot be read: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Den automatiska backupen kunde inte sparas: %1</source>
        <translation>The automatic backup could not be saved: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Datafilen kunde inte sparas: %1</source>
        <translation>The data file could not be saved: %1</translation>
    </message>
    <message>
        <location filename="../../Quillfold/store/SuppressionAnnouncements.cpp" line="+11"/>
        <source>1 adress lades till i Skicka inte.</source>
        <translation>1 address was added to Do Not Send.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 adresser lades till i Skicka inte.</source>
        <translation>%1 addresses were added to Do Not Send.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Kestrelay kan nu skicka till 1 adress igen.</source>
        <translation>Kestrelay can now send to 1 address again.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kestrelay kan nu skicka till %1 adresser igen.</source>
        <translation>Kestrelay can now send to %1 addresses again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/RecipientStatusRefresh.cpp" line="+1"/>
        <location filename="../../Quillfold/store/SuppressionList.cpp" line="+161"/>
        <source>Adressen finns redan i utskicket</source>
        <translation>The address is already in the campaign</translation>
    </message>
    <message>
        <location filename="../../Quillfold/text/MailDraftChoices.cpp" line="+30"/>
        <source>Varm och professionell</source>
        <translation>Warm and professional</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Personlig</source>
        <translation>Personal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kort och rak</source>
        <translation>Short and direct</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Formell</source>
        <translation>Formal</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kort</source>
        <translation>Short</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mellan</source>
        <translation>Medium</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Utförlig</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <location filename="../../Quillfold/text/MailIntelligenceAvailability.cpp" line="+16"/>
        <source>Den lokala modellen har inte stöd för %@ på den här Macen.</source>
        <translation>The on-device model does not support %@ on this computer.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Texten bearbetas lokalt på den här Macen utan API-nyckel eller användningsavgift.</source>
        <translation>The text is processed on this computer, without an API key or usage fee.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Apple Intelligence-funktionerna är tillfälligt avstängda i Kestrelay.</source>
        <translation>Apple Intelligence features are temporarily turned off in Kestrelay.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skapa utkast kräver macOS 26. Skrivhjälp fungerar fortfarande på kompatibla Macar.</source>
        <translation>Create Draft requires a newer version of the operating system. Writing Tools still work on compatible computers.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Den här Macen kan inte använda Apples lokala språkmodell. Kestrelays vanliga funktioner påverkas inte.</source>
        <translation>This computer cannot use Apple’s on-device language model. Kestrelay’s regular features are not affected.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Aktivera Apple Intelligence i Systeminställningar för att använda lokala mejlförslag.</source>
        <translation>Turn on Apple Intelligence in System Settings to use on-device email drafts.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Språkmodellen laddas ned eller görs klar. Försök igen senare.</source>
        <translation>The language model is downloading or getting ready. Try again later.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/text/MailIntelligenceError.cpp" line="+15"/>
        <source>Beskriv först vad mejlet ska handla om.</source>
        <translation>First describe what the email should be about.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Beskrivningen får innehålla högst 2 000 tecken.</source>
        <translation>The description may contain at most 2,000 characters.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Förslaget blev ofullständigt. Förtydliga beskrivningen och försök igen.</source>
        <translation>The draft was incomplete. Clarify the description and try again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Förslaget innehöll en okänd eller ändrad variabel och användes därför inte.</source>
        <translation>The draft contained an unknown or altered variable and was therefore not used.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Apple Intelligence kunde inte skapa ett förslag. Försök igen.</source>
        <translation>Apple Intelligence could not create a draft. Try again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="-5"/>
        <source>{{Name}}</source>
        <translation>{{Name}}</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../Quillfold/views/contacts/ContactEditorDialog.cpp" line="-4"/>
        <location filename="../../Quillfold/views/contacts/ContactListFieldsDialog.cpp" line="+0"/>
        <location filename="../../Quillfold/views/contacts/ContactTableModel.cpp" line="-2"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="+2"/>
        <location filename="../../Quillfold/views/import/ImportReviewTableModel.cpp" line="-184"/>
        <location line="+178"/>
        <source>Fullständigt namn</source>
        <translation>Full name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Förnamn}}</source>
        <translation>{{First name}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Efternamn}}</source>
        <translation>{{Last name}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Titel}}</source>
        <translation>{{Title}}</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/ContactFieldNames.cpp" line="-2"/>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="-2"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="+2"/>
        <source>Förnamn</source>
        <translation>First name</translation>
    </message>
    <message>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="+3"/>
        <source>{{Company}}</source>
        <translation>{{Company}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Email}}</source>
        <translation>{{E-mail}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Kundnummer}}</source>
        <translation>{{Customer number}}</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/components/FileSizeText.cpp" line="+21"/>
        <source>%@ kB</source>
        <translation>%@ KB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%@ MB</source>
        <translation>%@ MB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%@ GB</source>
        <translation>%@ GB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%@ TB</source>
        <translation>%@ TB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%@ PB</source>
        <translation>%@ PB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%@ EB</source>
        <translation>%@ EB</translation>
    </message>
    <message numerus="yes">
        <location line="+33"/>
        <source>%@ byte</source>
        <translation>
            <numerusform>%@ byte</numerusform>
            <numerusform>%@ bytes</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/components/FirstUseHintCard.cpp" line="+51"/>
        <location filename="../../Quillfold/views/import/FullNamePersonalizationHelpButton.cpp" line="+66"/>
        <source>Stäng förklaringen</source>
        <translation>Close the explanation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stäng förklaringen om %@</source>
        <translation>Close the explanation about %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/components/StepBarItemState.cpp" line="+39"/>
        <source>Låst</source>
        <translation>Locked</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Aktuellt steg</source>
        <translation>Current step</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tillgängligt</source>
        <translation>Available</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Åtgärder krävs</source>
        <translation>Action required</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/workspace/CampaignWorkflow.cpp" line="+154"/>
        <source>Öppnar steget %@</source>
        <translation>Opens the %@ step</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewActionRules.cpp" line="-72"/>
        <source>Välj en avsändare i Skriv först.</source>
        <translation>Choose a sender in Compose first.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%@ är inte tillgänglig i Apple Mail.</source>
        <translation>%@ is not available in Apple Mail.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skapa signaturen för %@ först.</source>
        <translation>Create the signature for %@ first.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ange en giltig testadress.</source>
        <translation>Enter a valid test address.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Avsändaren finns inte tillgänglig i Apple Mail.</source>
        <translation>The sender is not available in Apple Mail.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendStart.cpp" line="+4"/>
        <location filename="../../Quillfold/views/review/ReviewActionRules.cpp" line="+2"/>
        <source>Skapa avsändarens signatur först.</source>
        <translation>Create the sender’s signature first.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewActionRules.cpp" line="+17"/>
        <source>Test – %@</source>
        <translation>Test – %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewActionsView.cpp" line="-22"/>
        <source>Öppna i Mail</source>
        <translation>Open in Mail</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Öppnat</source>
        <translation>Opened</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Kräv före utskick</source>
        <translation>Require Before Sending</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Avgör om ett testmejl måste skickas innan utskicket kan starta</source>
        <translation>Decides whether a test email must be sent before the campaign can start</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../Quillfold/views/settings/GeneralSettingsView.cpp" line="-45"/>
        <location filename="../../Quillfold/views/settings/KestrelaySetupStep.cpp" line="+6"/>
        <source>Testadress</source>
        <translation>Test address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/views/settings/SetupPages.cpp" line="+51"/>
        <source>Mottagaradress för testmejl</source>
        <translation>Recipient address for test email</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ange en fullständig e-postadress för testet.</source>
        <translation>Enter a complete email address for the test.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Skapa ett formaterat och synligt utkast i Apple Mail</source>
        <translation>Create a formatted, visible draft in Apple Mail</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Skicka igen</source>
        <translation>Send Again</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+26"/>
        <source>Skicka test</source>
        <translation>Send Test</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Skicka ett riktigt test från %@</source>
        <translation>Send a real test from %@</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Skicka testmejl?</source>
        <translation>Send Test Email?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ett riktigt testmejl skickas från %@ via Apple Mail till %@. Det räknas inte som ett kundutskick.</source>
        <translation>A real test email is sent from %@ through Apple Mail to %@. It does not count as a campaign email.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Apple Mail kunde inte slutföra åtgärden</source>
        <translation>Apple Mail Could Not Complete the Action</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../Quillfold/views/settings/SetupAccessPage.cpp" line="-68"/>
        <source>Öppna Hjälpmedel</source>
        <translation>Open Accessibility</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Öppna Systeminställningar</source>
        <translation>Open System Settings</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewControls.cpp" line="+77"/>
        <source>Förhandsgranska</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Ändra gränsen</source>
        <translation>Change Limit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Öppna Tempo och gränser i Skicka</source>
        <translation>Open Pace and Limits in Send</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Föregående</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nästa</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewPreviewModel.cpp" line="+247"/>
        <source>Visar nästa mottagare med saknade variabelvärden: %@</source>
        <translation>Showing the next recipient with missing variable values: %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewRecipientPicker.cpp" line="+65"/>
        <source>Välj mottagare</source>
        <translation>Choose Recipient</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewRecipientPopover.cpp" line="-36"/>
        <source>Kontrollera stavningen eller gör en ny sökning.</source>
        <translation>Check the spelling or try a new search.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Sök namn, företag eller e-post</source>
        <translation>Search name, company or email</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Inga resultat för ”%@”</source>
        <translation>No Results for “%@”</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="-128"/>
        <source>%lld av %lld väntande mottagare ingår i denna omgång.</source>
        <translation>This run includes %lld of %lld pending recipients.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%lld återstår till senare omgångar. Gräns per avsändare: %lld.</source>
        <translation>Left for later runs: %lld. Limit per sender: %lld.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Mottagaruppgifter saknas</source>
        <translation>Recipient details missing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mottagare: %@, %@</source>
        <translation>Recipient: %@, %@</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Låst till %@</source>
        <translation>Locked to %@</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Skickas från %@</source>
        <translation>Will be sent from %@</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Avsändare saknas</source>
        <translation>Sender Missing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Välj minst en avsändare innan du testar utskicket.</source>
        <translation>Choose at least one sender before you test the campaign.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gå till Skriv</source>
        <translation>Go to Compose</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Apple Mail är inte anslutet</source>
        <translation>Apple Mail Is Not Connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anslut Apple Mail längst ned i sidofältet innan du skapar utkast eller skickar test.</source>
        <translation>Connect Apple Mail at the bottom of the sidebar before you create drafts or send tests.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Avsändaren är inte tillgänglig i Apple Mail</source>
        <translation>Sender Not Available in Apple Mail</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrollera %@ innan du skapar utkast eller skickar test.</source>
        <translation>Check %@ before you create drafts or send tests.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hantera avsändare</source>
        <translation>Manage Senders</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Signatur saknas</source>
        <translation>Signature Missing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Skapa signaturen för %@ på %@.</source>
        <translation>Create the signature for %@ in %@.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="-108"/>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="+1"/>
        <location filename="../../Quillfold/views/settings/SenderAddressManagerModel.cpp" line="+27"/>
        <source>Skapa signatur</source>
        <translation>Create Signature</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="+10"/>
        <location filename="../../Quillfold/views/send/SendReadiness.cpp" line="+50"/>
        <source>1 mottagare saknar variabelvärden</source>
        <translation>1 recipient is missing variable values</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/views/send/SendReadiness.cpp" line="+1"/>
        <source>%lld mottagare saknar variabelvärden</source>
        <translation>%lld recipients are missing variable values</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saknade värden blir tom text i mejlet. Kontrollera mottagarna eller fortsätt först efter att du har sett varningen.</source>
        <translation>Missing values become empty text in the email. Check the recipients, or continue only after you have seen the warning.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Visa nästa problem</source>
        <translation>Show Next Problem</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../../Quillfold/views/send/RunProgressCard.cpp" line="+123"/>
        <source>%lld av %lld</source>
        <translation>%lld of %lld</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactTableCells.cpp" line="-89"/>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="+9"/>
        <source>E-postadress saknas</source>
        <translation>Email address missing</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Felaktig e-postadress</source>
        <translation>Invalid email address</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Ta bort %1 från listan</source>
        <translation>Remove %1 from the list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Radera %1 från kontaktregistret</source>
        <translation>Delete %1 from the contact register</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Dra %1 till en annan kontaktlista</source>
        <translation>Drag %1 to another contact list</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Dra kontakten eller de markerade kontakterna till en lista i vänsterspalten</source>
        <translation>Drag the contact or the selected contacts to a list in the sidebar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1, tomt</source>
        <translation>%1, empty</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Välj Redigera kontakt för att ändra uppgifterna</source>
        <translation>Choose Edit contact to change the details</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Adressen finns i Skicka inte och hoppas över i alla utskick.</source>
        <translation>The address is on Do Not Send and is skipped in every campaign.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="+2"/>
        <source>E-postadressen är ogiltig</source>
        <translation>The email address is invalid</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saknar värde för: %@</source>
        <translation>Missing value for: %@</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Från</source>
        <translation>From</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Till</source>
        <translation>To</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="-94"/>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="+3"/>
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="+56"/>
        <source>Språk</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendStart.cpp" line="+2"/>
        <source>Bekräfta de saknade variabelvärdena innan utskicket startas.</source>
        <translation>Confirm the missing variable values before sending starts.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="-124"/>
        <source>Skickar personliga meddelanden via Apple Mail</source>
        <translation>Sending personal messages through Apple Mail</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/review/ReviewStepView.cpp" line="+9"/>
        <source>Ingen mottagare att förhandsgranska</source>
        <translation>No Recipient to Preview</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gå tillbaka och importera minst en giltig mottagare.</source>
        <translation>Go back and import at least one valid recipient.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/RecipientRecoveryView.cpp" line="-301"/>
        <source>Visa mottagare</source>
        <translation>Show Recipients</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Markera synliga</source>
        <translation>Select Visible</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactLibraryBars.cpp" line="+31"/>
        <source>1 kontakt markerad</source>
        <translation>1 contact selected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 kontakter markerade</source>
        <translation>%1 contacts selected</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%lld av %n kontakter</source>
        <translation>
            <numerusform>%lld of %n contact</numerusform>
            <numerusform>%lld of %n contacts</numerusform>
        </translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../../Quillfold/views/contacts/ContactTableView.cpp" line="+380"/>
        <source>Ta bort från listan</source>
        <translation>Remove from List</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Radera från kontaktregistret…</source>
        <translation>Delete from Contact Register…</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/send/RecipientRecoveryView.cpp" line="+1"/>
        <source>Avmarkera</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Välj en sparad lista i vänsterspalten</source>
        <translation>Choose a saved list in the sidebar</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n kontakter i “%@”</source>
        <translation>
            <numerusform>%n contact in “%@”</numerusform>
            <numerusform>%n contacts in “%@”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Utskickets mottagare ersätts med %n kontakter från “%@”.</source>
        <translation>
            <numerusform>The campaign&apos;s recipients are replaced with %n contact from “%@”.</numerusform>
            <numerusform>The campaign&apos;s recipients are replaced with %n contacts from “%@”.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/RecipientRecoveryView.cpp" line="+111"/>
        <source>Förbered omskick…</source>
        <translation>Prepare Resend…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Markera som skickat manuellt…</source>
        <translation>Mark as Sent Manually…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Avsluta eller avboka utskicket innan du ändrar mottagarstatus.</source>
        <translation>Finish or unschedule the campaign before you change recipient statuses.</translation>
    </message>
    <message numerus="yes">
        <location line="+37"/>
        <source>%n markerade</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Förbered omskick?</source>
        <translation>Prepare Resend?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Förbered omskick</source>
        <translation>Prepare Resend</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Bekräfta att mejlen har skickats</source>
        <translation>Confirm That the Emails Were Sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Du bekräftar att de markerade mejlen finns i Skickat i Apple Mail. Inga mejl skickas. Din bekräftelse sparas i historiken.</source>
        <translation>You confirm that the selected emails are in Sent in Apple Mail. No emails are sent. Your confirmation is saved in the history.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Markera som skickat manuellt</source>
        <translation>Mark as Sent Manually</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Åtgärden kunde inte slutföras</source>
        <translation>The Action Could Not Be Completed</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/RecoveryModel.cpp" line="+113"/>
        <source>Ett separat utskick skapas för %n mottagare. Inget skickas förrän du granskat och startat det.</source>
        <translation>
            <numerusform>A separate campaign is created for %n recipient. Nothing is sent until you have reviewed and started it.</numerusform>
            <numerusform>A separate campaign is created for %n recipients. Nothing is sent until you have reviewed and started it.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kontrollera Skickat och Utkorgen i Apple Mail först. Mejlen kan redan ha skickats eller fortfarande vänta på att skickas. Omskick kan ge dubbletter.</source>
        <translation>Check Sent and Outbox in Apple Mail first. The emails may already have been sent or may still be waiting to be sent. Resending can create duplicates.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>För äldre mejl saknas sparat originalinnehåll. Nuvarande text, signatur och avsändare används. Granska varje mejl noggrant.</source>
        <translation>Older emails have no saved original content. The current text, signature and sender are used. Review each email carefully.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/DeliveryLogDocument.cpp" line="-38"/>
        <source>Utskicksloggen kunde inte sparas: %1</source>
        <translation>The delivery log could not be saved: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Tid</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/RecoveryTableModel.cpp" line="+2"/>
        <source>Mejl</source>
        <translation>Email</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/DeliveryLogDocument.cpp" line="+5"/>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="+10"/>
        <location filename="../../Quillfold/views/review/ReviewScreenModel.cpp" line="+2"/>
        <source>Variant</source>
        <translation>Variant</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/AttachmentDropStrip.cpp" line="+26"/>
        <source>Dra fler filer hit eller använd Lägg till</source>
        <translation>Drag more files here or use Add</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/AttachmentDropZone.cpp" line="+44"/>
        <source>Bilageområde</source>
        <translation>Attachment area</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dra en eller flera filer hit eller använd knappen Lägg till</source>
        <translation>Drag one or more files here or use the Add button</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Släpp filerna här</source>
        <translation>Drop the files here</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dra en eller flera filer hit</source>
        <translation>Drag one or more files here</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>eller klicka på Lägg till</source>
        <translation>or click Add</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/AttachmentsSection.cpp" line="+48"/>
        <location filename="../../Quillfold/views/compose/ComposeModel.cpp" line="+4"/>
        <location filename="../../Quillfold/views/compose/ComposeStepView.cpp" line="+9"/>
        <source>Bilagor</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../Quillfold/views/contacts/ContactListFieldsDialog.cpp" line="+38"/>
        <location filename="../../Quillfold/views/contacts/ContactPickerDialog.cpp" line="+46"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="+36"/>
        <source>Lägg till</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Kopierar bilagor</source>
        <translation>Copying attachments</translation>
    </message>
    <message>
        <location line="+201"/>
        <source>Ta bort bilagan</source>
        <translation>Remove attachment</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ta bort bilagan %@</source>
        <translation>Remove attachment %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/workspace/CampaignWorkflow.cpp" line="-26"/>
        <source>Avboka schemaläggningen för att redigera utskicket</source>
        <translation>Cancel the schedule to edit the campaign</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>En importerad avsändaradress saknas i avsändarplanen</source>
        <translation>An imported sender address is missing from the sender plan</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Anslut Apple Mail och kontrollera avsändarna först</source>
        <translation>Connect Apple Mail and check the senders first</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kontrollera utskicket i Granska först</source>
        <translation>Check the campaign in Review first</translation>
    </message>
    <message>
        <location line="+42"/>
        <location filename="../../Quillfold/views/workspace/WorkflowRequirementsPopover.cpp" line="+152"/>
        <location line="+20"/>
        <source>Kvar att göra</source>
        <translation>Still to Do</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>Välj avsändare och fyll i ämne och meddelande först</source>
        <translation>Choose senders and fill in the subject and message first</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendReadiness.cpp" line="-50"/>
        <source>Några mejl kunde inte bekräftas. Kontrollera mottagarstatus, Skickat och Utkorgen innan du gör ett omskick.</source>
        <translation>Some messages could not be confirmed. Check the recipient status, Sent and the Outbox before you resend.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Gå till Skriv och matcha alla avsändaradresser från kontaktlistan mot aktiva adresser i Apple Mail.</source>
        <translation>Go to Write and match every sender address from the contact list with an active address in Apple Mail.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Gå till Skriv, anslut Apple Mail och kontrollera alla adresser i avsändarplanen.</source>
        <translation>Go to Write, connect Apple Mail and check every address in the sender plan.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Signaturer saknas</source>
        <translation>Signatures missing</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Testa varje avsändare först</source>
        <translation>Test every sender first</translation>
    </message>
    <message numerus="yes">
        <location line="-9"/>
        <source>Gå till Skriv och skapa en signatur på %@ för %n avsändare.</source>
        <translation>
            <numerusform>Go to Write and create a signature in %@ for %n sender.</numerusform>
            <numerusform>Go to Write and create a signature in %@ for %n senders.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>Gå till Granska och skicka test från %n återstående avsändare.</source>
        <translation>
            <numerusform>Go to Review and send a test from the %n remaining sender.</numerusform>
            <numerusform>Go to Review and send a test from %n remaining senders.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Inga mottagare väntar</source>
        <translation>No recipients waiting</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/workspace/CampaignWorkspaceFooter.cpp" line="-73"/>
        <source>Alla köade mottagare har behandlats.</source>
        <translation>All queued recipients have been processed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrollera mottagarlistan.</source>
        <translation>Check the recipient list.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kontrollerar leveransskydd</source>
        <translation>Checking delivery protection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vänta medan SPF, DMARC, dygnsvolym och listan Skicka inte kontrolleras.</source>
        <translation>Wait while SPF, DMARC, the daily volume and the Do not send list are checked.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Saknade variabelvärden blir tom text. Du kan fortsätta först efter att du uttryckligen har bekräftat detta.</source>
        <translation>Missing variable values become empty text. You can go on only after you have confirmed this explicitly.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Alla kontroller kunde inte genomföras</source>
        <translation>Not every check could be carried out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>En eller flera DNS-kontroller kunde inte genomföras. Läs detaljerna och bekräfta innan du fortsätter.</source>
        <translation>One or more DNS checks could not be carried out. Read the details and confirm before you go on.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Redo med rekommendationer</source>
        <translation>Ready with recommendations</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Se rekommendationerna i Kontroll. De blockerar inte utskicket.</source>
        <translation>See the recommendations under Check. They do not block the campaign.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Utskicket är redo</source>
        <translation>The campaign is ready</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrollera sammanfattningen en sista gång och starta sedan utskicket.</source>
        <translation>Check the summary one last time, then start the campaign.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/workspace/CampaignWorkspaceFooter.cpp" line="+6"/>
        <source>Välj en sparad kontaktlista för att fortsätta</source>
        <translation>Choose a saved contact list to continue</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Välj en kontaktlista med minst en giltig mottagare</source>
        <translation>Choose a contact list with at least one valid recipient</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Välj lista och avsändare samt fyll i ämne och meddelande</source>
        <translation>Choose a list and senders, and fill in the subject and message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Förhandsgranska personaliseringen innan du testar</source>
        <translation>Preview the personalisation before you test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Anslut Apple Mail för att skapa utkast och skicka test</source>
        <translation>Connect Apple Mail to create drafts and send tests</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skapa en signatur på valt språk för varje avsändare</source>
        <translation>Create a signature in the chosen language for each sender</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skicka ett test från varje vald avsändare</source>
        <translation>Send a test from each selected sender</translation>
    </message>
    <message numerus="yes">
        <location line="-11"/>
        <source>Kontrollera avsändaren för %n mottagare från kontaktlistan</source>
        <translation>
            <numerusform>Check the sender for %n recipient from the contact list</numerusform>
            <numerusform>Check the sender for %n recipients from the contact list</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+13"/>
        <source>%n mottagare redo · Alla avsändare är testade</source>
        <translation>
            <numerusform>%n recipient ready · All senders are tested</numerusform>
            <numerusform>%n recipients ready · All senders are tested</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n mottagare redo · Testmejl är valfritt</source>
        <translation>
            <numerusform>%n recipient ready · Test email is optional</numerusform>
            <numerusform>%n recipients ready · Test email is optional</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Avboka schemaläggningen för att ändra utskicket</source>
        <translation>Cancel the schedule to change the campaign</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ett testmejl krävs från varje avsändare</source>
        <translation>A test email is required from each sender</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alla ändringar sparas automatiskt</source>
        <translation>All changes are saved automatically</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Testmejl är valfritt för det här utskicket</source>
        <translation>Test email is optional for this campaign</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Fortsätt till Skicka</source>
        <translation>Continue to Send</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Öppna sista kontrollen och välj starttid</source>
        <translation>Open the final check and choose a start time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Öppna den personaliserade förhandsgranskningen</source>
        <translation>Open the personalised preview</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/KestrelaySetupAssistant.cpp" line="-34"/>
        <location filename="../../Quillfold/views/workspace/CampaignWorkspaceFooterBar.cpp" line="+35"/>
        <source>Tillbaka</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/workspace/CampaignWorkspaceHeader.cpp" line="+30"/>
        <location line="+1"/>
        <source>Namn på utskicket</source>
        <translation>Campaign name</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/ComposeCollapsedSenderCard.cpp" line="-15"/>
        <source>Visa och ändra avsändare</source>
        <translation>Show and change senders</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Ansluten till Apple Mail</source>
        <translation>Connected to Apple Mail</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Avsändare, %@. Visa inställningarna</source>
        <translation>Sender, %@. Show the settings</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/ComposeModel.cpp" line="-40"/>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="+74"/>
        <source>Välj</source>
        <translation>Choose</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Välj lista</source>
        <translation>Choose List</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Inga · valfritt</source>
        <translation>None · optional</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 bilaga</source>
        <translation>1 attachment</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld bilagor</source>
        <translation>%lld attachments</translation>
    </message>
    <message>
        <location filename="../../Quillfold/sending/DeliveryLogDocument.cpp" line="-4"/>
        <location filename="../../Quillfold/views/send/RecoveryTableModel.cpp" line="+2"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/ComposeStepView.cpp" line="+326"/>
        <source>Byt mottagarlista?</source>
        <translation>Change Recipient List?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mottagarna uppdateras från “%@”. Meddelandet och bilagorna påverkas inte.</source>
        <translation>The recipients will be updated from “%@”. The message and attachments are not affected.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Byt lista</source>
        <translation>Change List</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Bilagan kunde inte läggas till</source>
        <translation>The Attachment Could Not Be Added</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/LockedSendersCardView.cpp" line="+58"/>
        <source>Hantera avsändaradresser</source>
        <translation>Manage Sender Addresses</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailDraftAssistantView.cpp" line="-80"/>
        <location line="+39"/>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="+133"/>
        <source>Skapa mejlutkast</source>
        <translation>Create Email Draft</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailDraftForm.cpp" line="+115"/>
        <source>Beskrivning av mejlet</source>
        <translation>Description of the email</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Vad ska mejlet handla om?</source>
        <translation>What should the email be about?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Skriv syfte, mottagare och vad de ska göra. Förslaget ändrar inget förrän du använder det.</source>
        <translation>Write the purpose, the recipients and what they should do. The draft changes nothing until you use it.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Ton</source>
        <translation>Tone</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Längd</source>
        <translation>Length</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Skapar förslag…</source>
        <translation>Creating draft…</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailIntelligencePrivacyLabel.cpp" line="+19"/>
        <source>Bearbetas lokalt på den här Macen med Apple Intelligence</source>
        <translation>Processed locally on this computer with Apple Intelligence</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Bearbetas lokalt med Apple Intelligence</source>
        <translation>Processed locally with Apple Intelligence</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="-167"/>
        <source>Skriv mejlet</source>
        <translation>Write the Email</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ämne, meddelande och signatur.</source>
        <translation>Subject, message and signature.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ångra utkast</source>
        <translation>Undo Draft</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Välj språk för hela utskicket och avsändarnas signaturer</source>
        <translation>Choose the language of the whole campaign and of the senders’ signatures</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Ny variant</source>
        <translation>New Variant</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lägg till en variant</source>
        <translation>Add a variant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lägg till meddelandevariant</source>
        <translation>Add message variant</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../../Quillfold/views/settings/SenderClosingEditorView.cpp" line="-42"/>
        <location line="+46"/>
        <source>Ta bort</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ta bort den valda varianten</source>
        <translation>Remove the selected variant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ta bort vald meddelandevariant</source>
        <translation>Remove selected message variant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tar bort varianten som visas</source>
        <translation>Removes the variant shown</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Meddelandevarianter</source>
        <translation>Message Variants</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Varianterna fördelas i ordning mellan mottagarna. Du redigerar och förhandsgranskar en variant i taget.</source>
        <translation>The variants are distributed in turn among the recipients. You edit and preview one variant at a time.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailDraftAssistantView.cpp" line="+5"/>
        <source>Beskriv syftet. Du granskar förslaget innan något ändras.</source>
        <translation>Describe the purpose. You review the draft before anything changes.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/MenuCommands.cpp" line="-176"/>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="+43"/>
        <location filename="../../Quillfold/views/settings/SheetParts.cpp" line="+1"/>
        <source>Kursiv</source>
        <translation>Italic</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="+1"/>
        <location filename="../../Quillfold/views/settings/SheetParts.cpp" line="+1"/>
        <source>Understruken</source>
        <translation>Underline</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailDraftAssistantView.cpp" line="+21"/>
        <source>Apple Intelligence är tillfälligt avstängt</source>
        <translation>Apple Intelligence is temporarily turned off</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="+22"/>
        <location line="+1"/>
        <source>Punktlista</source>
        <translation>Bulleted List</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+7"/>
        <source>Variabel</source>
        <translation>Variable</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailDraftAssistantView.cpp" line="+21"/>
        <source>Skapa nytt förslag</source>
        <translation>Create New Draft</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="-1"/>
        <source>Infoga en variabel i ämnet eller meddelandet</source>
        <translation>Insert a variable into the subject or the message</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MailDraftAssistantView.cpp" line="+4"/>
        <source>Använd förslaget</source>
        <translation>Use Draft</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Skapa utkast</source>
        <translation>Create Draft</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MessageCard.cpp" line="+55"/>
        <source>Signaturen följer utskickets valda språk.</source>
        <translation>The signature follows the campaign’s chosen language.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Varianterna fördelas jämnt mellan mottagarna.</source>
        <translation>The variants are distributed evenly among the recipients.</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>Meddelandetext</source>
        <translation>Message text</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/MessageCardModel.cpp" line="+251"/>
        <source>Mejlförslaget har lagts in. Det kan ångras med knappen Ångra utkast.</source>
        <translation>The email draft has been inserted. It can be undone with the Undo Draft button.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/ContactListsView.cpp" line="-53"/>
        <location filename="../../Quillfold/views/contacts/LibraryEmptyState.cpp" line="+47"/>
        <source>Inga kontakter</source>
        <translation>No Contacts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Importera kontakter i högerspalten eller skapa en tom lista.</source>
        <translation>Import contacts in the right-hand column or create an empty list.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/store/ContactRegisterLists.cpp" line="-123"/>
        <source>Ny lista</source>
        <translation>New List</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/RecipientListSection.cpp" line="+7"/>
        <source>Visa kontakthanteringen</source>
        <translation>Show contact management</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Välj en sparad kontaktlista för utskicket.</source>
        <translation>Choose a saved contact list for the campaign.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Kontaktlista</source>
        <translation>Contact List</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Utskicket har äldre eller manuellt inlagda mottagare. Välj en sparad lista för det nya förenklade flödet.</source>
        <translation>The campaign has older or manually entered recipients. Choose a saved list for the new simplified flow.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Uppdatera</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hämta en ny kopia efter att listan har ändrats</source>
        <translation>Get a fresh copy after the list has changed</translation>
    </message>
    <message>
        <location line="+37"/>
        <location filename="../../Quillfold/views/contacts/LibraryEmptyState.cpp" line="-34"/>
        <source>Skapa din första kontaktlista</source>
        <translation>Create your first contact list</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Importera kontakter och spara dem som en lista.</source>
        <translation>Import contacts and save them as a list.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Öppna listor</source>
        <translation>Open Lists</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Välj en sparad lista</source>
        <translation>Choose a saved list</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/RecipientListTexts.cpp" line="-1"/>
        <source>1 kontakt</source>
        <translation>1 contact</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../../Quillfold/views/settings/SenderClosingEditorView.cpp" line="-138"/>
        <source>%@ · %@</source>
        <translation>%@ · %@</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n mottagare redo</source>
        <translation>
            <numerusform>%n recipient ready</numerusform>
            <numerusform>%n recipients ready</numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>1 ogiltig adress</source>
        <translation>1 invalid address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%lld ogiltiga adresser</source>
        <translation>%lld invalid addresses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 dubblett</source>
        <translation>1 duplicate</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%lld dubbletter</source>
        <translation>%lld duplicates</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%@ hoppades över.</source>
        <translation>%@ skipped.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> och </source>
        <translation> and </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/ResendBanner.cpp" line="-22"/>
        <source>Omskick med sparat innehåll</source>
        <translation>Resend with saved content</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Text, signatur, avsändare och bilagor behålls från det tidigare försöket. Granska mejlen innan du skickar igen.</source>
        <translation>Text, signature, senders and attachments are kept from the earlier attempt. Review the emails before you send again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/CampaignStatus.cpp" line="+8"/>
        <location filename="../../Quillfold/views/settings/GeneralSettingsRules.cpp" line="-33"/>
        <source>Klar</source>
        <translation>Completed</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderSection.cpp" line="-19"/>
        <source>Fäll ihop avsändare</source>
        <translation>Collapse Senders</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Hantera adresser</source>
        <translation>Manage Addresses</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Visa adresser och lägg till alias från Apple Mail</source>
        <translation>Show addresses and add aliases from Apple Mail</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Fördelning</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Balansera om</source>
        <translation>Rebalance</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fördela mottagarna jämnt mellan valda avsändare</source>
        <translation>Spread the recipients evenly between the selected senders</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Avsändarläge</source>
        <translation>Sender Mode</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Varje vald avsändare behöver ett eget testmejl före utskick.</source>
        <translation>Each selected sender needs its own test email before sending.</translation>
    </message>
    <message>
        <location line="+43"/>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="-127"/>
        <source>Flera avsändare</source>
        <translation>Multiple Senders</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mottagarna fördelas jämnt mellan de markerade adresserna. En avsändare som anges i kontaktfilen behåller alltid sin valda adress.</source>
        <translation>Recipients are spread evenly between the selected addresses. A sender given in the contact file always keeps its chosen address.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="-2"/>
        <source>En avsändare</source>
        <translation>One Sender</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>När du väljer en adress ersätter den alla tidigare val.</source>
        <translation>Choosing an address replaces every earlier choice.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Markerade adresser delar på mottagarna.</source>
        <translation>Selected addresses share the recipients.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Använd %@ som avsändare</source>
        <translation>Use %@ as a sender</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Använd endast %@ som avsändare</source>
        <translation>Use only %@ as the sender</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/views/contacts/ContactPickerDialog.cpp" line="-104"/>
        <source>Vald</source>
        <translation>Selected</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/views/contacts/ContactPickerDialog.cpp" line="+1"/>
        <location filename="../../Quillfold/views/settings/GeneralSettingsRules.cpp" line="+15"/>
        <location filename="../../Quillfold/views/settings/SetupPages.cpp" line="-271"/>
        <source>Inte vald</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Använd kryssrutan för att lägga till eller ta bort adressen</source>
        <translation>Use the checkbox to add or remove the address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ersätter den nuvarande avsändaren</source>
        <translation>Replaces the current sender</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="-6"/>
        <source>%n mottagare</source>
        <translation>
            <numerusform>%n recipient</numerusform>
            <numerusform>%n recipients</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+41"/>
        <source>%n mottagare har låst avsändare</source>
        <translation>
            <numerusform>%n recipient has a locked sender</numerusform>
            <numerusform>%n recipients have locked senders</numerusform>
        </translation>
    </message>
    <message>
        <location line="-40"/>
        <location line="+118"/>
        <location filename="../../Quillfold/views/settings/SenderAddressManagerModel.cpp" line="-1"/>
        <source>Redigera signatur</source>
        <translation>Edit Signature</translation>
    </message>
    <message>
        <location line="-108"/>
        <source>Välj minst en avsändare.</source>
        <translation>Choose at least one sender.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>En tidigare avsändare saknas i Apple Mail. Uppdatera valet.</source>
        <translation>An earlier sender is missing in Apple Mail. Update the selection.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Adresserna är sparade på mottagarna och skrivs inte över av balanseringen.</source>
        <translation>The addresses are saved on the recipients and are not overwritten by rebalancing.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../Quillfold/views/send/SendReadiness.cpp" line="-64"/>
        <source>Kontrollera importerade avsändare</source>
        <translation>Check Imported Senders</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>En låst avsändare måste finnas i Apple Mail innan du kan fortsätta.</source>
        <translation>A locked sender must exist in Apple Mail before you can continue.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>och %lld till…</source>
        <translation>and %lld more…</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/ComposeModel.cpp" line="-22"/>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="+30"/>
        <source>%lld valda</source>
        <translation>%lld selected</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="-3"/>
        <source>Kontrollera Mail</source>
        <translation>Check Mail</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="+33"/>
        <source>Signatur saknas för %@</source>
        <translation>No signature for %@</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Lägg till signatur</source>
        <translation>Add Signature</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/compose/SenderSignatureStrip.cpp" line="+22"/>
        <source>Förhandsvisning av signatur</source>
        <translation>Signature Preview</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/workspace/WorkflowRequirementsPopover.cpp" line="-81"/>
        <source>Visar var uppgiften kan åtgärdas</source>
        <translation>Shows where the task can be fixed</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduleApproval.cpp" line="+118"/>
        <location filename="../../Quillfold/views/workspace/CampaignWorkflow.cpp" line="-8"/>
        <source>Utskicket är låst medan det skickas</source>
        <translation>The campaign is locked while it is being sent</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/workspace/CampaignWorkflow.cpp" line="+13"/>
        <source>Skapa en signatur på utskickets språk för varje avsändare</source>
        <translation>Create a signature in the campaign language for each sender</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skicka ett test från varje vald avsändare först</source>
        <translation>Send a test from each selected sender first</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/app/SidebarController.cpp" line="+91"/>
        <source>%n kontakter lades till i %@.</source>
        <translation>
            <numerusform>%n contact was added to %@.</numerusform>
            <numerusform>%n contacts were added to %@.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/LegalInformationSection.cpp" line="-16"/>
        <source>Juridisk information</source>
        <translation>Legal Information</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Godkänd version</source>
        <translation>Accepted Version</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/DataAndPrivacySettingsView.cpp" line="-16"/>
        <source>Integritet</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lagring</source>
        <translation>Storage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Endast på den här datorn</source>
        <translation>Only on this computer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mejllösenord</source>
        <translation>Email passwords</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lagras aldrig</source>
        <translation>Never stored</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spårning</source>
        <translation>Tracking</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ingen</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kestrelay använder Apple Mail för sändningen och sparar inte dina kontouppgifter.</source>
        <translation>Kestrelay uses Apple Mail for sending and does not store your account details.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sparade adresser</source>
        <translation>Saved addresses</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Adresser i Skicka inte sparas lokalt och hoppas över i alla utskick. Hantera dem under Kontakter.</source>
        <translation>Addresses in Do Not Send are stored locally and skipped in all campaigns. Manage them under Contacts.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Kontaktregister</source>
        <translation>Contact Register</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sparade listor</source>
        <translation>Saved lists</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ändringar i en kontaktlista påverkar inte ett utskick förrän du väljer Uppdatera.</source>
        <translation>Changes to a contact list do not affect a campaign until you choose Update.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Säkerhetskopia</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Skapa backup…</source>
        <translation>Create Backup…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Återställ backup…</source>
        <translation>Restore Backup…</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../Quillfold/views/settings/PersistenceIssueActions.cpp" line="-22"/>
        <source>Visa data i Finder</source>
        <translation>Show Data in Files</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Backupen innehåller utskick, kontakter, listor, historik, Skicka inte och sparade bilagor. Återställning kontrolleras innan nuvarande data ersätts.</source>
        <translation>The backup contains campaigns, contacts, lists, history, Do Not Send and saved attachments. A restore is checked before the current data is replaced.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Välj var backupen ska sparas</source>
        <translation>Choose where to save the backup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kestrelay skapar en ny backupmapp på den valda platsen.</source>
        <translation>Kestrelay creates a new backup folder in the chosen place.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spara här</source>
        <translation>Save Here</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Backupen sparades som %@.</source>
        <translation>The backup was saved as %@.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Välj Kestrelay-backup</source>
        <translation>Choose Kestrelay Backup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Välj en mapp vars namn slutar med .kestrelaybackup.</source>
        <translation>Choose a folder whose name ends with .kestrelaybackup.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Välj backup</source>
        <translation>Choose Backup</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Återställa Kestrelay-backup?</source>
        <translation>Restore Kestrelay backup?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nuvarande kontakter och utskick ersätts av innehållet i “%@”. En automatisk backup av nuvarande data skapas först.</source>
        <translation>The current contacts and campaigns are replaced by the contents of “%@”. An automatic backup of the current data is made first.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Backupen återställdes.</source>
        <translation>The backup was restored.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Backupen kunde inte hanteras</source>
        <translation>The backup could not be handled</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ett okänt fel inträffade.</source>
        <translation>An unknown error occurred.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/PersistenceIssueActions.cpp" line="+3"/>
        <source>Återställ senaste backup</source>
        <translation>Restore Latest Backup</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduleSendSheet.cpp" line="-102"/>
        <source>Schemalägg utskicket</source>
        <translation>Schedule Campaign</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="-104"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Välj tidszon</source>
        <translation>Choose time zone</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="+1"/>
        <location filename="../../Quillfold/views/send/TimeZonePickerPopup.cpp" line="+29"/>
        <source>Tidszon</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="+1"/>
        <source>Beräknad sluttid</source>
        <translation>Estimated end</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Kestrelay måste vara igång och Macen måste vara vaken vid start.</source>
        <translation>Kestrelay must be running and the computer must be awake at the start.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Låt datorn arbeta ostört tills utskicket är klart.</source>
        <translation>Leave the computer undisturbed until sending is complete.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Om Macen vaknar högst 60 minuter sent försöker Kestrelay starta då.</source>
        <translation>If the computer wakes up no more than 60 minutes late, Kestrelay tries to start then.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Schemalägg</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SenderAddressManagerModel.cpp" line="-6"/>
        <source> · tillagt i Kestrelay</source>
        <translation> · added in Kestrelay</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> · hittat i Apple Mail</source>
        <translation> · found in Apple Mail</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SenderAddressManagerView.cpp" line="-315"/>
        <source>Avsändaradresser</source>
        <translation>Sender Addresses</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Adresser och alias som kan användas genom dina anslutna Apple Mail-konton. Redigera signaturen för %@ här.</source>
        <translation>Addresses and aliases that can be used through your connected Apple Mail accounts. Edit the signature for %@ here.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Inga adresser har hämtats ännu.</source>
        <translation>No addresses have been read yet.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Anslut eller uppdatera Apple Mail för att läsa in kontona.</source>
        <translation>Connect or refresh Apple Mail to read the accounts.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Tillgängliga adresser</source>
        <translation>Available Addresses</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Om en adress saknas</source>
        <translation>If an address is missing</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lägg först till aliaset i Mail › Inställningar › Konton › Kontoinformation › E-postadress. Lägg sedan till samma adress här och välj vilket konto den skickas via.</source>
        <translation>First add the alias in Mail › Settings › Accounts › Account Information › Email Address. Then add the same address here and choose which account it is sent through.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Skickas via</source>
        <translation>Sent through</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Namn som visas, valfritt</source>
        <translation>Name shown, optional</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>info@foretag.se</source>
        <translation>info@company.com</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="-7"/>
        <source>E-postadress</source>
        <translation>Email address</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="-8"/>
        <source>Lägg till adress</source>
        <translation>Add Address</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Lägg till ett alias som saknas</source>
        <translation>Add a Missing Alias</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../../Quillfold/views/settings/SetupPages.cpp" line="+88"/>
        <source>Uppdatera från Apple Mail</source>
        <translation>Refresh from Apple Mail</translation>
    </message>
    <message>
        <location line="+19"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="-14"/>
        <source>action.done</source>
        <translation>Done</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Ta bort aliaset från Kestrelay</source>
        <translation>Remove the alias from Kestrelay</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ta bort aliaset %@ från Kestrelay</source>
        <translation>Remove the alias %@ from Kestrelay</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Välj konto</source>
        <translation>Choose Account</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Adressen kunde inte läggas till</source>
        <translation>The address could not be added</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SetupPages.cpp" line="-89"/>
        <source>Vald som standard</source>
        <translation>Chosen as default</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Standard</source>
        <translation>Default</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Välj standardavsändare</source>
        <translation>Choose the Default Sender</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Den här adressen väljs automatiskt i nya utskick. Fler avsändare och alias kan läggas till eller väljas senare.</source>
        <translation>This address is chosen automatically in new campaigns. More senders and aliases can be added or chosen later.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Inga avsändare hittades</source>
        <translation>No Senders Found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gå tillbaka och anslut Apple Mail, eller uppdatera kontona igen.</source>
        <translation>Go back and connect Apple Mail, or refresh the accounts again.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Saknas en adress eller ett alias?</source>
        <translation>Is an address or an alias missing?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hantera adresser…</source>
        <translation>Manage Addresses…</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Skapa din signatur</source>
        <translation>Create Your Signature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signaturen läggs automatiskt under mejlet när standardavsändaren används på %@.</source>
        <translation>The signature is added below the email automatically when the default sender is used in %@.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Signaturen sparas i Kestrelay, inte i Apple Mail. Du kan senare skapa andra signaturer för andra avsändare eller språk.</source>
        <translation>The signature is saved in Kestrelay, not in Apple Mail. You can later create other signatures for other senders or languages.</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Välj adress för testmejl</source>
        <translation>Choose an Address for Test Emails</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Innan ett riktigt utskick skickar Kestrelay ett test som du kan kontrollera i en inkorg du har tillgång till.</source>
        <translation>Before a real campaign, Kestrelay sends a test you can check in an inbox you have access to.</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../Quillfold/views/settings/SuppressionListRules.cpp" line="+34"/>
        <source>Skriv en giltig e-postadress.</source>
        <translation>Enter a valid email address.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Samma adress fungerar</source>
        <translation>The same address works</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Det kan vara samma adress som avsändaren. En annan inkorg är ännu bättre om du vill kontrollera hur mejlet ser ut för mottagaren.</source>
        <translation>It can be the same address as the sender. Another inbox is even better if you want to check how the email looks to the recipient.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Inget mejl skickas i det här steget. Adressen är förifylld när du senare väljer Skicka testmejl i Granska.</source>
        <translation>No email is sent in this step. The address is filled in when you later choose Send Test Email in Review.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SuppressionListRules.cpp" line="+2"/>
        <source>Adressen finns redan i Skicka inte.</source>
        <translation>The address is already in Do Not Send.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="-39"/>
        <source>Inga adresser i Skicka inte</source>
        <translation>No addresses in Do Not Send</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lägg till en adress som Kestrelay inte ska skicka till.</source>
        <translation>Add an address Kestrelay should not send to.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Adresserna hoppas över i alla kommande mejl.</source>
        <translation>These addresses are skipped in all future emails.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Adressen blockeras i alla utskick</source>
        <translation>The address is blocked in all campaigns</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Tillagd %@</source>
        <translation>Added %@</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+83"/>
        <source>Tillåt igen</source>
        <translation>Allow Again</translation>
    </message>
    <message>
        <location line="-80"/>
        <source>Gör det möjligt att skicka till adressen igen</source>
        <translation>Make it possible to send to the address again</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Adressen sparas endast på den här datorn och kontrolleras före varje nytt mejl.</source>
        <translation>The address is stored only on this computer and checked before every new email.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%@ lades till i Skicka inte.</source>
        <translation>%@ was added to Do Not Send.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Tillåta mejl till %@ igen?</source>
        <translation>Allow email to %@ again?</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/SuppressionItems.cpp" line="+12"/>
        <source>Lägg i Skicka inte</source>
        <translation>Add to Do Not Send</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lägg 1 adress i Skicka inte</source>
        <translation>Add 1 Address to Do Not Send</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lägg %1 adresser i Skicka inte</source>
        <translation>Add %1 Addresses to Do Not Send</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kestrelay hoppar över adresserna i alla utskick</source>
        <translation>Kestrelay skips the addresses in every campaign</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tillåt utskick igen…</source>
        <translation>Allow Sending Again…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tillåt utskick till 1 adress igen…</source>
        <translation>Allow Sending to 1 Address Again…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tillåt utskick till %1 adresser igen…</source>
        <translation>Allow Sending to %1 Addresses Again…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tillåt utskick till de valda adresserna igen</source>
        <translation>Allow sending to the selected addresses again</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tillåta utskick till 1 adress igen?</source>
        <translation>Allow sending to 1 address again?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tillåta utskick till %1 adresser igen?</source>
        <translation>Allow sending to %1 addresses again?</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="+1"/>
        <source>Adressen kan då tas med i utskick igen.</source>
        <translation>The address can then be included in campaigns again.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adresserna kan då tas med i utskick igen.</source>
        <translation>The addresses can then be included in campaigns again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="+14"/>
        <source>Kestrelay kan nu skicka till %@ igen.</source>
        <translation>Kestrelay can now send to %@ again.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/TimeZonePickerPopup.cpp" line="-1"/>
        <source>Sök efter stad eller tidszon</source>
        <translation>Search for a city or time zone</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/CampaignPickBanner.cpp" line="+27"/>
        <source>Välj en lista för utskicket</source>
        <translation>Choose a list for the campaign</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Den valda listan kopieras till utskicket.</source>
        <translation>The selected list is copied into the campaign.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Den valda listan kopieras till “%1”.</source>
        <translation>The selected list is copied into “%1”.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactCampaignPickerModel.cpp" line="+1"/>
        <source>%1 – kontakter</source>
        <translation>%1 – contacts</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactLibraryView.cpp" line="-30"/>
        <source>Tillåt utskick igen</source>
        <translation>Allow Sending Again</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ersätt utskickets mottagare?</source>
        <translation>Replace the campaign&apos;s recipients?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ersätt</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Listan kunde inte användas</source>
        <translation>The list could not be used</translation>
    </message>
    <message>
        <location line="-324"/>
        <location line="+316"/>
        <source>Kontakterna kunde inte importeras</source>
        <translation>The contacts could not be imported</translation>
    </message>
    <message>
        <location line="-315"/>
        <source>Importen avbröts när du lämnade kontakterna. Importera filen igen för att lägga till dem.</source>
        <translation>The import was stopped when you left the contacts. Import the file again to add them.</translation>
    </message>
    <message>
        <location line="+319"/>
        <source>CSV-mallen kunde inte sparas</source>
        <translation>The CSV template could not be saved</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactListFieldsDialog.cpp" line="-104"/>
        <source>Anpassa uppgifterna som visas och kan redigeras.</source>
        <translation>Choose the details that are shown and can be edited.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+6"/>
        <source>Visade kolumner</source>
        <translation>Shown columns</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Inga extra kolumner</source>
        <translation>No extra columns</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Dra kolumnerna för att ändra ordningen.</source>
        <translation>Drag the columns to change their order.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/KestrelaySetupStep.cpp" line="-8"/>
        <source>Kestrelay installerat</source>
        <translation>Kestrelay installed</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/GeneralSettingsView.cpp" line="-6"/>
        <source>Inställning</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Behörigheter</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/settings/KestrelaySetupStep.cpp" line="+4"/>
        <source>Standardavsändare</source>
        <translation>Default Sender</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Assistenten öppnas i huvudfönstret. Där kan du kontrollera behörigheter för Apple Mail, avsändare, signatur och testadress.</source>
        <translation>The assistant opens in the main window. There you can check the permissions for Apple Mail, the sender, the signature and the test address.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Standardtext</source>
        <translation>Default Text</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Förhandsvisning</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Hej Anna, det här är ett exempel på mejltext.</source>
        <translation>Hi Anna, this is an example of email text.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Används i nya utskick och nya signaturer. Befintligt innehåll ändras inte.</source>
        <translation>Used in new campaigns and new signatures. Existing content is not changed.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Återställ standard</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Språk i utskick</source>
        <translation>Campaign Languages</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+165"/>
        <location line="+3"/>
        <source>Lägg till språk</source>
        <translation>Add Language</translation>
    </message>
    <message>
        <location line="-163"/>
        <source>Datorns grundspråk och engelska är alltid tillgängliga. Språk du lägger till visas i utskickets språkmeny och kan få egna avsändarsignaturer.</source>
        <translation>The computer&apos;s base language and English are always available. Languages you add appear in the campaign&apos;s language menu and can get their own sender signatures.</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Grundspråk</source>
        <translation>Base language</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inbyggt</source>
        <translation>Built in</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ta bort %@</source>
        <translation>Remove %@</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Sök språk</source>
        <translation>Search languages</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/KestrelaySetupStep.cpp" line="+2"/>
        <source>Signatur</source>
        <translation>Signature</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SetupAccessPage.cpp" line="-9"/>
        <location line="+35"/>
        <source>Behöver åtgärd</source>
        <translation>Needs action</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>Slå på Kestrelay under Integritet och säkerhet › Hjälpmedel. Det behövs för att kontrollera meddelandet i Mail före utkast och utskick.</source>
        <translation>Turn on Kestrelay under Privacy &amp; Security › Accessibility. It is needed to check the message in Mail before drafts and sends.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Tillåtet. Starta om Kestrelay en gång för att aktivera behörigheten.</source>
        <translation>Allowed. Restart Kestrelay once to activate the permission.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Starta om Kestrelay</source>
        <translation>Restart Kestrelay</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tillåtet, omstart krävs</source>
        <translation>Allowed, restart required</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Tillåtet. Kestrelay kan kontrollera meddelandet i Mail före utkast och utskick.</source>
        <translation>Allowed. Kestrelay can check the message in Mail before drafts and sends.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+33"/>
        <source>Tillåtet</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>macOS frågar om Kestrelay får styra Apple Mail. Behörigheten används för att hitta avsändare och skapa mejl.</source>
        <translation>The desktop asks whether Kestrelay may control Apple Mail. The permission is used to find senders and create emails.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kontrollerar anslutningen och hämtar avsändaradresser…</source>
        <translation>Checking the connection and fetching sender addresses…</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Anslutet. %n avsändaradresser hittades.</source>
        <translation>
            <numerusform>Connected. %n sender address found.</numerusform>
            <numerusform>Connected. %n sender addresses found.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Behörigheten är avstängd. Slå på Kestrelay under Integritet och säkerhet › Automatisering › Apple Mail.</source>
        <translation>The permission is turned off. Turn on Kestrelay under Privacy &amp; Security › Automation › Apple Mail.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Öppna Automatisering</source>
        <translation>Open Automation</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Efter omstarten ansluter du Apple Mail här.</source>
        <translation>After the restart, connect Apple Mail here.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nästa steg efter omstart: anslut Apple Mail</source>
        <translation>Next step after the restart: connect Apple Mail</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>När Hjälpmedel är tillåtet ansluter du Apple Mail här.</source>
        <translation>Once Accessibility is allowed, connect Apple Mail here.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nästa steg: tillåt Hjälpmedel och anslut sedan Apple Mail</source>
        <translation>Next step: allow Accessibility, then connect Apple Mail</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Anslut Kestrelay till Apple Mail</source>
        <translation>Connect Kestrelay to Apple Mail</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Börja med Hjälpmedel. Efter en eventuell omstart ansluter du Apple Mail.</source>
        <translation>Start with Accessibility. After a restart, if one is needed, connect Apple Mail.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+90"/>
        <source>Hjälpmedel</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <location line="-73"/>
        <source>Kestrelay läser inga mejllösenord och får inte full åtkomst till datorn. macOS visar alltid vilka appar som Kestrelay får styra.</source>
        <translation>Kestrelay reads no email passwords and gets no full access to the computer. The desktop always shows which apps Kestrelay may control.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactListFieldsDialog.cpp" line="+13"/>
        <location filename="../../Quillfold/views/import/ContactImportGuideView.cpp" line="-47"/>
        <location filename="../../Quillfold/views/settings/SetupAccessPage.cpp" line="+34"/>
        <location filename="../../Quillfold/views/settings/SetupStepCard.cpp" line="+56"/>
        <source>Klart</source>
        <translation>Done</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Alltid synliga</source>
        <translation>Always shown</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Kan inte tas bort</source>
        <translation>Cannot be removed</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Vanliga fält</source>
        <translation>Common fields</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lägg till vanligt fält</source>
        <translation>Add common field</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="+12"/>
        <source>Eget fält</source>
        <translation>Custom field</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Annan kolumn, till exempel Ort</source>
        <translation>Other column, for example City</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>{{%1}}</source>
        <translation>{{%1}}</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Ta bort kolumnen %1</source>
        <translation>Remove the column %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Kolumner för %1</source>
        <translation>Columns for %1</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Fältet kunde inte läggas till</source>
        <translation>The field could not be added</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactPickerDialog.cpp" line="+2"/>
        <source>Lägger till eller tar bort kontakten från markeringen</source>
        <translation>Adds the contact to the selection or removes it</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Lägg till befintliga kontakter</source>
        <translation>Add existing contacts</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Samma kontakt kan finnas i flera listor och behöver bara ändras en gång.</source>
        <translation>The same contact can be in several lists and only needs to be changed once.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Inga kontakter att lägga till</source>
        <translation>No contacts to add</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alla kontakter finns redan i listan eller så gav sökningen inga träffar.</source>
        <translation>All contacts are already in the list, or the search found nothing.</translation>
    </message>
    <message numerus="yes">
        <location line="+83"/>
        <source>%n valda</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ImportHelpRow.cpp" line="+25"/>
        <source>Kontaktfiler: Excel, CSV, TSV eller TXT</source>
        <translation>Contact files: Excel, CSV, TSV or TXT</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Excel, CSV, TSV eller TXT</source>
        <translation>Excel, CSV, TSV or TXT</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Importera från Numbers</source>
        <translation>Import from Numbers</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Importhjälp</source>
        <translation>Import help</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Visar filformat, importsteg och valfri CSV-mall</source>
        <translation>Shows file formats, import steps and an optional CSV template</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/LibraryEmptyState.cpp" line="+4"/>
        <source>Spara mottagarna från det här utskicket eller börja med en tom lista.</source>
        <translation>Save the recipients of this campaign or start with an empty list.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Importera en Excel-, CSV-, TSV- eller TXT-fil och välj sedan vad varje kolumn innehåller, eller börja med en tom lista.</source>
        <translation>Import an Excel, CSV, TSV or TXT file and then choose what each column holds, or start with an empty list.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Inga sökträffar</source>
        <translation>No search results</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ingen kontakt matchar “%1”.</source>
        <translation>No contact matches “%1”.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Listan är tom</source>
        <translation>The list is empty</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Lägg till personer från kontaktregistret eller importera en kontaktfil.</source>
        <translation>Add people from the contact register or import a contact file.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Importera en kontaktfil eller skapa den första kontakten.</source>
        <translation>Import a contact file or create the first contact.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Importera en Excel-, CSV-, TSV- eller TXT-fil med en e-postkolumn till kontaktregistret.</source>
        <translation>Import an Excel, CSV, TSV or TXT file with an e-mail column into the contact register.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactLibraryBars.cpp" line="-23"/>
        <location filename="../../Quillfold/views/contacts/LibraryEmptyState.cpp" line="+9"/>
        <source>Rensa sökning</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/LibraryEmptyState.cpp" line="+2"/>
        <location filename="../../Quillfold/views/contacts/LibraryHeader.cpp" line="-14"/>
        <source>Importera fil</source>
        <translation>Import file</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../Quillfold/views/contacts/LibraryHeader.cpp" line="+7"/>
        <source>Lägg till befintliga</source>
        <translation>Add existing</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <location filename="../../Quillfold/views/contacts/LibraryHeader.cpp" line="-4"/>
        <source>Ny kontakt</source>
        <translation>New contact</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lägg till en kontakt manuellt</source>
        <translation>Add a contact manually</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spara utskicket som lista</source>
        <translation>Save the campaign as a list</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/LibraryHeader.cpp" line="-40"/>
        <source>Listnamn</source>
        <translation>List name</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Byt namn på listan</source>
        <translation>Rename the list</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Skapa en ny kontakt</source>
        <translation>Create a new contact</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lägg till kontakter från kontaktregistret i den valda listan</source>
        <translation>Add contacts from the contact register to the selected list</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kolumner</source>
        <translation>Columns</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Välj vilka kontaktfält som visas</source>
        <translation>Choose which contact fields are shown</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Visa adresser som Kestrelay alltid hoppar över</source>
        <translation>Show addresses that Kestrelay always skips</translation>
    </message>
    <message numerus="yes">
        <location line="+34"/>
        <source>%n kontakter · ändringar sparas i kontaktregistret</source>
        <translation>
            <numerusform>%n contact · changes are saved in the contact register</numerusform>
            <numerusform>%n contacts · changes are saved in the contact register</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>En kontakt kan användas i flera listor utan att dupliceras.</source>
        <translation>A contact can be used in several lists without being duplicated.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Importera till den valda listan</source>
        <translation>Import into the selected list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Importera till en ny lista</source>
        <translation>Import into a new list</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SetupFlow.cpp" line="-25"/>
        <source>Spara inställningen och öppna Kestrelay</source>
        <translation>Save the setup and open Kestrelay</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gå till nästa steg</source>
        <translation>Go to the next step</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tillåt Hjälpmedel och anslut sedan Apple Mail</source>
        <translation>Allow Accessibility, then connect Apple Mail</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Välj en avsändaradress först</source>
        <translation>Choose a sender address first</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Skriv en signatur först</source>
        <translation>Write a signature first</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skriv en giltig e-postadress först</source>
        <translation>Enter a valid email address first</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Spara och fortsätt</source>
        <translation>Save and Continue</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/MailPasswordDialog.cpp" line="-61"/>
        <source>Servern %@ godtog inte lösenordet för %@. Ange det igen.</source>
        <translation>The server %@ did not accept the password of %@. Enter it again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ange lösenordet som %@ loggar in med på %@.</source>
        <translation>Enter the password that %@ logs in to %@ with.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Lösenord för %@</source>
        <translation>Password for %@</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Lösenord</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Kom ihåg lösenordet</source>
        <translation>Remember the password</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ingen nyckelring är tillgänglig på det här skrivbordet, så lösenordet sparas bara under den här sessionen.</source>
        <translation>No keyring is available on this desktop, so the password is kept for this session only.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../Quillfold/views/send/RunProgressCard.cpp" line="-45"/>
        <location filename="../../Quillfold/views/settings/SetupFlow.cpp" line="+4"/>
        <source>Fortsätt</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/settings/SetupStepCard.cpp" line="-3"/>
        <source>Steg %lld, %@</source>
        <translation>Step %lld, %@</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Aktuellt</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kommande</source>
        <translation>Upcoming</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gå tillbaka till %@</source>
        <translation>Go back to %@</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Steg %lld</source>
        <translation>Step %lld</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendLogCards.cpp" line="+49"/>
        <source>Mottagarstatus</source>
        <translation>Recipient status</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Dölj</source>
        <translation>Hide</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n mottagare · öppna bara listan när du behöver kontrollera enskilda statusar.</source>
        <translation>
            <numerusform>%n recipient · open the list only when you need to check individual statuses.</numerusform>
            <numerusform>%n recipients · open the list only when you need to check individual statuses.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactImportReviewSheet.cpp" line="-146"/>
        <source>Kontrollera dubbletter och ogiltiga adresser innan kontakterna sparas.</source>
        <translation>Check duplicates and invalid addresses before the contacts are saved.</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../../Quillfold/views/send/SendLogCards.cpp" line="-5"/>
        <source>Visa</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Slå ihop dubbletter</source>
        <translation>Merge Duplicates</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Slår ihop kompatibla rader och låter dig välja vid motstridiga uppgifter</source>
        <translation>Merges compatible rows and lets you choose where details conflict</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ta bort markerade</source>
        <translation>Remove Selected</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ta bort markerade rader från importen</source>
        <translation>Remove the selected rows from the import</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Kontakter att importera</source>
        <translation>Contacts to import</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendLogCards.cpp" line="+1"/>
        <source>Dölj mottagarlistan</source>
        <translation>Hide the recipient list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Visa mottagarlistan</source>
        <translation>Show the recipient list</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Utskickslogg</source>
        <translation>Delivery log</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exportera CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendPreparationCard.cpp" line="+33"/>
        <location line="+3"/>
        <location line="+25"/>
        <source>Förbereder Skicka</source>
        <translation>Preparing Send</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Kontrollerar mottagare och variabler…</source>
        <translation>Checking recipients and variables…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tillbaka till Granska</source>
        <translation>Back to Review</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Förberedelsen avbröts</source>
        <translation>The preparation was interrupted</translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/send/DeliveryCheckCard.cpp" line="-3"/>
        <source>%n adresser från Skicka inte hoppas över automatiskt.</source>
        <translation>
            <numerusform>%n address on Do not send is skipped automatically.</numerusform>
            <numerusform>%n addresses on Do not send are skipped automatically.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inga adresser från Skicka inte finns i denna mottagarlista.</source>
        <translation>No address on Do not send is in this recipient list.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>1 rekommendation</source>
        <translation>1 recommendation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%lld rekommendationer</source>
        <translation>%lld recommendations</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 kontroll kunde inte genomföras</source>
        <translation>1 check could not be carried out</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%lld kontroller kunde inte genomföras</source>
        <translation>%lld checks could not be carried out</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Leveranskontroll</source>
        <translation>Delivery check</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Kontrollerar SPF, DMARC, volym och listan Skicka inte…</source>
        <translation>Checking SPF, DMARC, volume and the Do not send list…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Visa detaljer</source>
        <translation>Show details</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Leveranskontrollen är klar</source>
        <translation>The delivery check is done</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/PacingEditorCard.cpp" line="+36"/>
        <source>Avancerade inställningar för pauser, gränser och nya försök</source>
        <translation>Advanced settings for pauses, limits and retries</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tempo och gränser</source>
        <translation>Pace and limits</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Mellan mejl</source>
        <translation>Between emails</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Gränser och nya försök</source>
        <translation>Limits and retries</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Värde</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/PacingRules.cpp" line="-35"/>
        <source>sek</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>mejl</source>
        <translation>emails</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Kortaste paus</source>
        <translation>Shortest pause</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Längsta paus</source>
        <translation>Longest pause</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Längre paus efter</source>
        <translation>Longer pause after</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Per avsändare och omgång</source>
        <translation>Per sender and round</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nya försök vid fel</source>
        <translation>Retries on failure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gånger</source>
        <translation>times</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vänta före nytt försök</source>
        <translation>Wait before retrying</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%lld–%lld sek</source>
        <translation>%lld–%lld s</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kort paus mellan %lld och %lld sekunder</source>
        <translation>Short pause between %lld and %lld seconds</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/RunProgressCard.cpp" line="+48"/>
        <source>%lld av %lld behandlade</source>
        <translation>%lld of %lld processed</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="+23"/>
        <source>Ändra tid…</source>
        <translation>Change time…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Avboka</source>
        <translation>Unschedule</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Avboka och starta nu</source>
        <translation>Unschedule and start now</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Boka ny tid…</source>
        <translation>Book a new time…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Avboka och granska</source>
        <translation>Unschedule and review</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Avboka och granska utskicket igen.</source>
        <translation>Unschedule and review the campaign again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Utskicket är schemalagt</source>
        <translation>The campaign is scheduled</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Ett annat utskick pågår. Detta väntar tills sändmotorn är ledig.</source>
        <translation>Another campaign is being sent. This one waits until the send engine is free.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kestrelay måste vara igång och Macen vaken vid start. Låt datorn arbeta ostört tills utskicket är klart.</source>
        <translation>Kestrelay must be running and the computer awake at the start. Let it work undisturbed until the campaign is done.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/RunProgressCard.cpp" line="-56"/>
        <source>Utskickets förlopp</source>
        <translation>Campaign progress</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pausa</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Avbryt efter aktuellt mejl</source>
        <translation>Cancel after the current email</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Låt Mail arbeta ostört medan utskicket pågår</source>
        <translation>Let Mail work undisturbed while the campaign is sent</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Ett annat utskick pågår</source>
        <translation>Another campaign is being sent</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Vänta tills det är klart eller öppna det pågående utskicket för att pausa eller avbryta.</source>
        <translation>Wait until it is finished, or open the campaign being sent to pause or cancel it.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Visa pågående</source>
        <translation>Show running</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendStepView.cpp" line="-196"/>
        <source>Schemalägga trots varningarna?</source>
        <translation>Schedule despite the warnings?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fortsätt till schemaläggning</source>
        <translation>Continue to scheduling</translation>
    </message>
    <message>
        <location line="+183"/>
        <source>Loggen kunde inte exporteras</source>
        <translation>The log could not be exported</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Utskicket kunde inte schemaläggas</source>
        <translation>The campaign could not be scheduled</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Utskicket kunde inte startas</source>
        <translation>The campaign could not be started</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Påminnelsen kunde inte aktiveras</source>
        <translation>The reminder could not be turned on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Utskicket är fortfarande schemalagt.</source>
        <translation>The campaign is still scheduled.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/components/WebLinks.cpp" line="+28"/>
        <source>Sidan kunde inte öppnas.</source>
        <translation>The page could not be opened.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ingen webbläsare öppnade %@. Kopiera adressen och öppna den i en webbläsare.</source>
        <translation>No web browser opened %@. Copy the address and open it in a web browser.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendChecklist.cpp" line="-63"/>
        <source>1 minut</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld minuter</source>
        <translation>%lld minutes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>1 timme</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld timmar</source>
        <translation>%lld hours</translation>
    </message>
    <message numerus="yes">
        <location line="+16"/>
        <source>%lld av %n avsändare testade</source>
        <translation>
            <numerusform>%lld of %n sender tested</numerusform>
            <numerusform>%lld of %n senders tested</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Genomfört – valfritt</source>
        <translation>Done – optional</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Valfritt – inte genomfört</source>
        <translation>Optional – not done</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Mindre än en minut</source>
        <translation>Less than a minute</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%lld i denna omgång</source>
        <translation>%lld in this round</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Signaturer</source>
        <translation>Signatures</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld av %lld klara</source>
        <translation>%lld of %lld ready</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Varianter</source>
        <translation>Variants</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld, fördelas i ordning</source>
        <translation>%lld, shared out in order</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Beräknad tid</source>
        <translation>Estimated time</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendConfirmation.cpp" line="+42"/>
        <source>Varje mottagare får ett eget mejl från sin låsta avsändare i planen.</source>
        <translation>Every recipient gets an email of their own from their locked sender in the plan.</translation>
    </message>
    <message numerus="yes">
        <location line="-23"/>
        <source>%n mottagare saknar ett eller flera variabelvärden. De värdena blir tom text i mejlen.</source>
        <translation>
            <numerusform>%n recipient lacks one or more variable values. Those values become empty text in the emails.</numerusform>
            <numerusform>%n recipients lack one or more variable values. Those values become empty text in the emails.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Kontroller att bekräfta:
</source>
        <translation>Checks to confirm:
</translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>Skicka %n personliga mejl?</source>
        <translation>
            <numerusform>Send %n personal email?</numerusform>
            <numerusform>Send %n personal emails?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%n varianter fördelas jämnt.</source>
        <translation>
            <numerusform>%n variant is shared out evenly.</numerusform>
            <numerusform>%n variants are shared out evenly.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n adresser från Skicka inte hoppas över.</source>
        <translation>
            <numerusform>%n address on Do not send is skipped.</numerusform>
            <numerusform>%n addresses on Do not send are skipped.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Du har valt att starta utskicket utan testmejl.</source>
        <translation>You have chosen to start the campaign without a test email.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apple Mail öppnas kort för varje mejl. Låt datorn arbeta ostört tills utskicket är klart.</source>
        <translation>Apple Mail opens briefly for every email. Let the computer work undisturbed until the campaign is done.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Du kan pausa utskicket när som helst.</source>
        <translation>You can pause the campaign at any time.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Skicka trots varningarna</source>
        <translation>Send despite the warnings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skicka trots tomma värden</source>
        <translation>Send despite empty values</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skicka via Apple Mail</source>
        <translation>Send via Apple Mail</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendActionRow.cpp" line="+47"/>
        <source>Schemalägg…</source>
        <translation>Schedule…</translation>
    </message>
    <message numerus="yes">
        <location line="+34"/>
        <source>Skicka %n mejl nu</source>
        <translation>
            <numerusform>Send %n email now</numerusform>
            <numerusform>Send %n emails now</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="-13"/>
        <location filename="../../Quillfold/views/send/SendActionRow.cpp" line="+8"/>
        <source>Välj när utskicket ska starta</source>
        <translation>Choose when the campaign should start</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendActionRow.cpp" line="+1"/>
        <source>Öppnar inställningarna för schemalagd start</source>
        <translation>Opens the settings for a scheduled start</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduledStateCard.cpp" line="-1"/>
        <location filename="../../Quillfold/views/send/SendActionRow.cpp" line="+1"/>
        <source>Öppna bekräftelsen för att skicka utskicket nu</source>
        <translation>Open the confirmation to send the campaign now</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendActionRow.cpp" line="+1"/>
        <source>Öppnar en sista bekräftelse innan mejlen skickas</source>
        <translation>Opens a last confirmation before the emails are sent</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/CampaignSelectionBar.cpp" line="+23"/>
        <location filename="../../Quillfold/views/contacts/ContactSelectionBar.cpp" line="+128"/>
        <source>Fler</source>
        <translation>More</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lägg till i utskicket</source>
        <translation>Add to Campaign</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spara utskickets mottagare i listan</source>
        <translation>Save the Campaign&apos;s Recipients in the List</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Använd listan</source>
        <translation>Use List</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactRemovalUndo.cpp" line="+13"/>
        <source>Kontakten togs bort från listan</source>
        <translation>The contact was removed from the list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 kontakter togs bort från listan</source>
        <translation>%1 contacts were removed from the list</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 kontakter togs bort från listan. Åtgärden kan ångras.</source>
        <translation>%1 contacts were removed from the list. This can be undone.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kontakten raderades</source>
        <translation>The contact was deleted</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 kontakter raderades</source>
        <translation>%1 contacts were deleted</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 kontakter raderades. Åtgärden kan ångras.</source>
        <translation>%1 contacts were deleted. This can be undone.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Raderingen ångrades.</source>
        <translation>The deletion was undone.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Radera kontakten?</source>
        <translation>Delete the contact?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Radera kontakterna?</source>
        <translation>Delete the contacts?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>“%1” tas bort från kontaktregistret och alla sparade listor. Befintliga utskick påverkas inte.</source>
        <translation>“%1” is removed from the contact register and every saved list. Existing campaigns are not affected.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 kontakter tas bort från kontaktregistret och alla sparade listor. Befintliga utskick påverkas inte.</source>
        <translation>%1 contacts are removed from the contact register and every saved list. Existing campaigns are not affected.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactRowActions.cpp" line="+47"/>
        <source>Redigera %1</source>
        <translation>Edit %1</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactTableModel.cpp" line="+6"/>
        <source>Åtgärder</source>
        <translation>Actions</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>namn@exempel.se</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Felaktig avsändaradress</source>
        <translation>Invalid sender address</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactTableView.cpp" line="-23"/>
        <source>Redigera kontakt…</source>
        <translation>Edit Contact…</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Radera från kontaktregistret</source>
        <translation>Delete from Contact Register</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>Avsändaradressen verkar vara felaktig</source>
        <translation>The sender address seems to be invalid</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactImportController.cpp" line="+77"/>
        <source>Kontaktfiler</source>
        <translation>Contact files</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactImportFlow.cpp" line="+110"/>
        <location line="+32"/>
        <source>Importerade kontakter</source>
        <translation>Imported contacts</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Kontrollera kolumnerna innan kontakterna läggs till i “%@”.</source>
        <translation>Check the columns before the contacts are added to “%@”.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kontrollera kolumnerna innan en ny kontaktlista skapas.</source>
        <translation>Check the columns before a new contact list is created.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../../Quillfold/views/import/ImportReviewModel.cpp" line="+249"/>
        <source>Importera kontakter</source>
        <translation>Import contacts</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>CSV-mallen sparades som %@</source>
        <translation>The CSV template was saved as %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactImportOverlays.cpp" line="+31"/>
        <source>Bearbetar kontaktfilen</source>
        <translation>Processing the contact file</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Bearbetar kontaktfilen…</source>
        <translation>Processing the contact file…</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Släpp filen för att importera</source>
        <translation>Drop the file to import it</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactMappingModel.cpp" line="+245"/>
        <source>Välj vilken kolumn som innehåller e-post.</source>
        <translation>Choose which column contains the email address.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ge varje eget fält ett unikt namn.</source>
        <translation>Give each custom field a unique name.</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n rader hittades</source>
        <translation>
            <numerusform>%n row found</numerusform>
            <numerusform>%n rows found</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 tom rad ignorerades</source>
        <translation>1 empty row ignored</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld tomma rader ignorerades</source>
        <translation>%lld empty rows ignored</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactMappingSheet.cpp" line="-217"/>
        <source>Välj vad kolumnerna innehåller</source>
        <translation>Choose what the columns contain</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Kolumnmatchning</source>
        <translation>Column matching</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kolumn</source>
        <translation>Column</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exempel från filen</source>
        <translation>Example from the file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Importera som</source>
        <translation>Import as</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Avancerat</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Första raden</source>
        <translation>First row</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Bestämmer om den första raden ska användas som namn på kolumnerna eller importeras som en kontakt.</source>
        <translation>Decides whether the first row names the columns or is imported as a contact.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kolumnnamn</source>
        <translation>Column names</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kontaktdata</source>
        <translation>Contact data</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Inga värden</source>
        <translation>No values</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Importera %@ som</source>
        <translation>Import %@ as</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Namn på eget fält</source>
        <translation>Custom field name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Namn på eget fält för %@</source>
        <translation>Custom field name for %@</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Första raden används som kolumnnamn och importeras inte som kontaktdata.</source>
        <translation>The first row is used as column names and is not imported as contact data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alla rader importeras som kontaktdata.</source>
        <translation>All rows are imported as contact data.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ImportReviewModel.cpp" line="-251"/>
        <source>Ogiltig</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Klar</source>
        <comment>import review row status</comment>
        <translation>Ready</translation>
    </message>
    <message numerus="yes">
        <location line="+215"/>
        <source>%n duplicerade adresser</source>
        <translation>
            <numerusform>%n duplicate address</numerusform>
            <numerusform>%n duplicate addresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n ogiltiga rader</source>
        <translation>
            <numerusform>%n invalid row</numerusform>
            <numerusform>%n invalid rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n ogiltiga rader hoppas över.</source>
        <translation>
            <numerusform>%n invalid row is skipped.</numerusform>
            <numerusform>%n invalid rows are skipped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n kontakter importeras.</source>
        <translation>
            <numerusform>%n contact will be imported.</numerusform>
            <numerusform>%n contacts will be imported.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n kontakter är klara.</source>
        <translation>
            <numerusform>%n contact is ready.</numerusform>
            <numerusform>%n contacts are ready.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Lös %n dubblettrader före import.</source>
        <translation>
            <numerusform>Resolve %n duplicate row before importing.</numerusform>
            <numerusform>Resolve %n duplicate rows before importing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Importera %n kontakter</source>
        <translation>
            <numerusform>Import %n Contact</numerusform>
            <numerusform>Import %n Contacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>%n dubblettrader slogs ihop automatiskt. Välj vilken kontakt som ska behållas för resten.</source>
        <translation>
            <numerusform>%n duplicate row was merged automatically. Choose which contact to keep for the rest.</numerusform>
            <numerusform>%n duplicate rows were merged automatically. Choose which contact to keep for the rest.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%n dubbletter slogs ihop utan att några uppgifter skrevs över.</source>
        <translation>
            <numerusform>%n duplicate was merged without overwriting any details.</numerusform>
            <numerusform>%n duplicates were merged without overwriting any details.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+13"/>
        <source>%n dubblettrader löstes. En kontakt per e-postadress importeras.</source>
        <translation>
            <numerusform>%n duplicate row was resolved. One contact per email address is imported.</numerusform>
            <numerusform>%n duplicate rows were resolved. One contact per email address is imported.</numerusform>
        </translation>
    </message>
    <message>
        <location line="-40"/>
        <source>Lös dubbletterna innan du importerar.</source>
        <translation>Resolve the duplicates before you import.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Inga dubblettrader kunde slås ihop automatiskt. Välj vilken kontakt som ska behållas.</source>
        <translation>No duplicate rows could be merged automatically. Choose which contact to keep.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactImportReviewSheet.cpp" line="-133"/>
        <source>Granska importen</source>
        <translation>Review the import</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactImportGuideView.cpp" line="-34"/>
        <source>Välj en fil först. I nästa steg väljer du vad varje kolumn innehåller.</source>
        <translation>Choose a file first. In the next step you choose what each column contains.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Textfiler: UTF-8, UTF-16, Windows-1252 och Latin-1</source>
        <translation>Text files: UTF-8, UTF-16, Windows-1252 and Latin-1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hämta CSV-mall</source>
        <translation>Get CSV template</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Numbers</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Använder du Numbers? Välj Arkiv → Exportera till → Excel eller CSV och importera sedan den exporterade filen. Filer i formatet .numbers kan inte importeras direkt.</source>
        <translation>Do you use Numbers? Choose File → Export To → Excel or CSV and then import the exported file. Files in the .numbers format cannot be imported directly.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Filformat</source>
        <translation>File formats</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel (.xlsx), CSV (.csv), TSV (.tsv) och textfiler (.txt) stöds. Kestrelay läser det första bladet i en Excel-fil. Äldre Excel-filer (.xls) behöver först sparas som .xlsx.</source>
        <translation>Excel (.xlsx), CSV (.csv), TSV (.tsv) and text files (.txt) are supported. Kestrelay reads the first sheet of an Excel file. Older Excel files (.xls) must first be saved as .xlsx.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kolumnnamn är valfria</source>
        <translation>Column names are optional</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kestrelay föreslår matchningen automatiskt när första raden innehåller kolumnnamn. Filer utan kolumnnamn fungerar också.</source>
        <translation>Kestrelay suggests the matching automatically when the first row contains column names. Files without column names work too.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>E-post krävs</source>
        <translation>Email is required</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>En kolumn måste innehålla mottagarnas e-postadresser. Namn, titel, företag, kundnummer och avsändare är valfria.</source>
        <translation>One column must contain the recipients’ email addresses. Name, title, company, customer number and sender are optional.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kundnummer och koder</source>
        <translation>Customer numbers and codes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Formatera kundnummer och andra koder som text i Excel om inledande nollor ska bevaras exakt.</source>
        <translation>Format customer numbers and other codes as text in Excel if leading zeros must be kept exactly.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../Quillfold/views/import/ContactTemplateSave.cpp" line="+34"/>
        <source>Namn;Epost</source>
        <translation>Name;Email</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vanliga kolumnnamn känns igen automatiskt. Du kan alltid ändra vad varje kolumn innehåller innan något importeras.</source>
        <translation>Common column names are recognised automatically. You can always change what each column contains before anything is imported.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mallen innehåller bara namn och e-post. Lägg till de kolumner du behöver; alla andra fält är valfria.</source>
        <translation>The template contains only name and email. Add the columns you need; all other fields are optional.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exempelraden använder en skyddad exempeladress och måste ersättas med en riktig kontakt före import.</source>
        <translation>The example row uses a protected example address and must be replaced with a real contact before importing.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Namn och egna fält</source>
        <translation>Names and custom fields</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fullständigt namn kan användas för variablerna {{Förnamn}} och {{Efternamn}}. Kestrelay använder då första ordet som förnamn och resten som efternamn; separata namnkolumner ger exaktast resultat. Även kolumner som Kundnummer, Ort eller Produkt kan användas som variabler.</source>
        <translation>Full name can be used for the variables {{First name}} and {{Last name}}. Kestrelay then uses the first word as the first name and the rest as the last name; separate name columns give the most exact result. Columns such as Customer number, City or Product can also be used as variables.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Två sätt att importera</source>
        <translation>Two ways to import</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dra kontaktfilen till kontaktdelen eller klicka på Importera. Ogiltiga e-postadresser och dubbletter hoppas över.</source>
        <translation>Drag the contact file to the contacts area or click Import. Invalid email addresses and duplicates are skipped.</translation>
    </message>
    <message>
        <location line="-153"/>
        <source>Importera kontaktfiler</source>
        <translation>Import contact files</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactImportBanners.cpp" line="+201"/>
        <source>CSV-mallen sparades som “%@”.</source>
        <translation>The CSV template was saved as “%@”.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Stäng sparbekräftelsen</source>
        <translation>Close the save confirmation</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Visa i Finder</source>
        <translation>Show in Files</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Stäng importresultatet</source>
        <translation>Close the import result</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/ScheduleApproval.cpp" line="-87"/>
        <source>Kontrollerna har ändrats. Granska varningarna igen innan du schemalägger.</source>
        <translation>The checks have changed. Review the warnings again before you schedule.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Fortsätt bara om du har granskat detta och vill spara godkännandet med schemaläggningen.</source>
        <translation>Continue only if you have reviewed this and want to save the approval with the schedule.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/send/SendStepModel.cpp" line="+209"/>
        <source>Utskicket är schemalagt till %@</source>
        <translation>The campaign is scheduled for %@</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Schemaläggningen avbokades</source>
        <translation>The schedule was cancelled</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactImportRecords.cpp" line="-18"/>
        <source>Importera inte</source>
        <translation>Don&apos;t import</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Dubbletter</source>
        <translation>Duplicates</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ogiltiga</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ImportReviewTableModel.cpp" line="-172"/>
        <source>anna@foretag.se</source>
        <translation>anna@company.com</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Valfri</source>
        <translation>Optional</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Ta bort raden från importen</source>
        <translation>Remove the row from the import</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ta bort %@ från importen</source>
        <translation>Remove %@ from the import</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Problem</source>
        <translation>Issue</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactDuplicateConflictSheet.cpp" line="-50"/>
        <source>Välj kontakt att behålla</source>
        <translation>Choose the Contact to Keep</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Flera kontakter använder samma e-postadress. Välj den rad vars uppgifter ska prioriteras. Tomma fält fylls från de andra raderna.</source>
        <translation>Several contacts use the same email address. Choose the row whose details take priority. Empty fields are filled from the other rows.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Valet ändrar inte originalfilen.</source>
        <translation>The choice does not change the original file.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Behåll valda kontakter</source>
        <translation>Keep Selected Contacts</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/LocalMailAccounts.cpp" line="+88"/>
        <source>Exempelkonto</source>
        <translation>Example Account</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exempel Avsändare</source>
        <translation>Example Sender</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>avsandare@example.com</source>
        <translation>sender@example.com</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/CommaSplitSection.cpp" line="+52"/>
        <source>Delar vid det första kommatecknet. Välj sedan vad de två delarna innehåller. Andra kolumnval och originalfilen ändras inte.</source>
        <translation>Splits at the first comma. Then choose what the two parts contain. Other column choices and the original file are not changed.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Dela kolumn…</source>
        <translation>Split column…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ingen kolumn kan delas vid ett kommatecken.</source>
        <translation>No column can be split at a comma.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Före kommatecknet: %@</source>
        <translation>Before the comma: %@</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Efter kommatecknet: %@</source>
        <translation>After the comma: %@</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ta bort delningen</source>
        <translation>Remove the split</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>“%@” verkar innehålla två värden.</source>
        <translation>“%@” seems to contain two values.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Dela vid första kommatecknet</source>
        <translation>Split at the first comma</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Skapar två egna fält. Välj vad de innehåller i kolumnmatchningen.</source>
        <translation>Creates two custom fields. Choose what they contain in the column matching.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Välj en annan kolumn…</source>
        <translation>Choose another column…</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/FullNamePersonalizationHelpButton.cpp" line="-25"/>
        <location line="+85"/>
        <source>Personalisera från ett fullständigt namn</source>
        <translation>Personalise from a full name</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Du kan använda variablerna {{Förnamn}} och {{Efternamn}} även när du importerar Fullständigt namn.</source>
        <translation>You can use the variables {{First name}} and {{Last name}} even when you import Full name.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kestrelay använder första ordet som förnamn och resten som efternamn. Importera separata namnkolumner om uppdelningen behöver vara exakt.</source>
        <translation>Kestrelay uses the first word as the first name and the rest as the last name. Import separate name columns if the split needs to be exact.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactImportGuideView.cpp" line="+145"/>
        <location filename="../../Quillfold/views/import/FullNamePersonalizationHelpButton.cpp" line="+5"/>
        <source>Namn med japanska, kinesiska eller koreanska tecken delas inte upp automatiskt. Importera separata kolumner för förnamn och efternamn om du vill använda dessa variabler.</source>
        <translation>Names with Japanese, Chinese or Korean characters are not split automatically. Import separate columns for first name and last name if you want to use these variables.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/FullNamePersonalizationHelpButton.cpp" line="+29"/>
        <source>Exempel: “%@” blir förnamn “%@” och efternamn “%@”.</source>
        <translation>Example: “%@” becomes first name “%@” and last name “%@”.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/import/ContactTemplateSave.cpp" line="-16"/>
        <source>Spara CSV-mall</source>
        <translation>Save CSV template</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mallen innehåller rätt kolumnrubriker och en exempelrad som du kan ersätta.</source>
        <translation>The template contains the right column headings and an example row that you can replace.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spara mall</source>
        <translation>Save template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kestrelay kontaktmall.csv</source>
        <translation>Kestrelay contact template.csv</translation>
    </message>
    <message>
        <location filename="../../Quillfold/views/contacts/ContactCampaignPickerModel.cpp" line="-41"/>
        <source>Utskicket skickas just nu, så dess mottagare kan inte ändras. Försök igen när det är pausat.</source>
        <translation>The campaign is sending right now, so its recipients cannot be changed. Try again when it is paused.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/AtomicFileWrite.cpp" line="+25"/>
        <source>Det som finns på platsen är ingen vanlig fil.</source>
        <translation>What is at that location is not an ordinary file.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/MailServer.cpp" line="+71"/>
        <source>Kontots server saknar värdnamn eller port.</source>
        <translation>The account&apos;s server has no host name or port.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kontots server har en okänd säkerhet. Ange &quot;tls&quot;, &quot;starttls&quot; eller &quot;none&quot;.</source>
        <translation>The account&apos;s server has an unknown security. Use &quot;tls&quot;, &quot;starttls&quot; or &quot;none&quot;.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Servern %@ kan bara användas med kryptering (&quot;tls&quot; eller &quot;starttls&quot;).</source>
        <translation>The server %@ can only be used with encryption (&quot;tls&quot; or &quot;starttls&quot;).</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/MailPasswords.cpp" line="+187"/>
        <source>Inget lösenord för %@ angavs.</source>
        <translation>No password was given for %@.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/MailTransfer.cpp" line="+220"/>
        <source>Certifikatet från %@ kunde inte verifieras: %@</source>
        <translation>The certificate of %@ could not be verified: %@</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ingen säker anslutning till %@ kunde upprättas: %@</source>
        <translation>No secure connection to %@ could be made: %@</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Servern %@ erbjuder ingen krypterad anslutning (STARTTLS).</source>
        <translation>The server %@ offers no encrypted connection (STARTTLS).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Certifikatfilen %@ kunde inte läsas.</source>
        <translation>The certificate file %@ could not be read.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/SmtpSubmission.cpp" line="+82"/>
        <source>Adressen %@ kan inte skickas till en server.</source>
        <translation>The address %@ cannot be sent to a server.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/ImapSentMailbox.cpp" line="+78"/>
        <source>Brevlådan %@ finns inte på %@.</source>
        <translation>The mailbox %@ does not exist on %@.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ingen brevlåda för skickade meddelanden finns på %@.</source>
        <translation>There is no mailbox for sent messages on %@.</translation>
    </message>
    <message>
        <location filename="../../Quillfold/platform/SentMailboxCopies.cpp" line="+126"/>
        <source>Meddelandet %@ kunde inte läsas.</source>
        <translation>The message %@ could not be read.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Kopian i Skickat på %@ kunde inte sparas och sparas senare: %@</source>
        <translation>The copy in Sent on %@ could not be saved and will be saved later: %@</translation>
    </message>
    <message>
        <location filename="../../Quillfold/app/LoadingPlaceholder.cpp" line="+21"/>
        <source>Läser in utskick och kontakter</source>
        <translation>Loading campaigns and contacts</translation>
    </message>
</context>
</TS>
