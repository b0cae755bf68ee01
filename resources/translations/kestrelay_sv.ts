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
        <location filename="../../Quillfold/contacts/ContactLibraryImportOutcome.cpp" line="+34"/>
        <source>%n tillagda i listan</source>
        <translation>
            <numerusform>%n tillagd i listan</numerusform>
            <numerusform>%n tillagda i listan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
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
        <location filename="../../Quillfold/sending/SendEngine.cpp" line="+114"/>
        <source>Utskicket har startat. %n mottagare.</source>
        <translation>
            <numerusform>Utskicket har startat. %n mottagare.</numerusform>
            <numerusform>Utskicket har startat. %n mottagare.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/components/FileSizeText.cpp" line="+60"/>
        <source>%@ byte</source>
        <translation>
            <numerusform>%@ byte</numerusform>
            <numerusform>%@ byte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/compose/RecipientListTexts.cpp" line="+23"/>
        <source>%n mottagare redo</source>
        <translation>
            <numerusform>%n mottagare redo</numerusform>
            <numerusform>%n mottagare redo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../Quillfold/views/compose/SenderSectionModel.cpp" line="+122"/>
        <source>%n mottagare</source>
        <translation>
            <numerusform>%n mottagare</numerusform>
            <numerusform>%n mottagare</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+40"/>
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
        <location filename="../../Quillfold/views/settings/SenderAddressManagerView.cpp" line="+228"/>
        <location filename="../../Quillfold/views/settings/SuppressionListSheet.cpp" line="+93"/>
        <source>action.done</source>
        <translation>Klar</translation>
    </message>
</context>
</TS>
