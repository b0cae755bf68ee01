/*
 * Checks the general settings pane against in-memory settings and a mail service with preset
 * state. Data flows both ways: a value written to the settings must appear in the open pane at
 * once, and a control in the pane must write its value back. The pane may show a corrected form of
 * a stored value, such as a limited text size, without rewriting what is stored. The language
 * tests also call the rules for adding and filtering directly, then follow a choice through the
 * picker to the settings.
 */
#include "views/settings/GeneralSettingsView.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "support/PresetMailService.h"
#include "support/SwedishLocale.h"
#include "views/settings/GeneralSettingsRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

namespace Rules = GeneralSettingsRules;

// The value is a JSON array of language codes kept as a string, for example ["de","fr"].
const QString languagesKey = u"campaign.additionalLanguageCodes"_s;

// The pane over settings in memory and a mail service whose connection and trust a case presets;
// the colour dialog answers with `nextColour`.
class GeneralSettingsViewTest : public ::testing::Test
{
protected:
    // A missing sender list means not connected, while an empty list means connected without
    // senders. That is why the connected case creates a list and puts nothing in it.
    std::unique_ptr<MailService> makeMail(bool connected, std::optional<bool> trust)
    {
        std::optional<QList<MailSenderProfile>> senders;
        if (connected)
            senders.emplace();
        return test::presetMailService(mailClient, settings, {.senders = senders, .closings = {}, .trusted = trust});
    }
    GeneralSettingsView &open(bool connected = true, std::optional<bool> trust = true)
    {
        // The old pane refers to the old mail service, so it must be gone before the service is
        // replaced. The settings are kept, which lets a test store values first and then open or
        // reopen the pane.
        view.reset();
        mail = makeMail(connected, trust);
        view = std::make_unique<GeneralSettingsView>(
            GeneralSettingsView::Inputs{.mailService = *mail,
                                        .settings = *settings,
                                        .resumeSetup = [this] { ++setupRequests; },
                                        .systemLanguageCode = u"sv"_s,
                                        .chooseColor = [this](QWidget *, const QColor &) { return nextColour; }});
        view->resize(620, 620);
        view->show();
        return *view;
    }

    SwedishLocale swedish;
    std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    test::AbsentMailClient mailClient;
    std::unique_ptr<MailService> mail;
    // Declared after the mail service and the settings, and therefore destroyed before them.
    std::unique_ptr<GeneralSettingsView> view;
    // An empty value stands for a cancelled colour dialog.
    std::optional<QColor> nextColour;
    int setupRequests = 0;
};

TEST_F(GeneralSettingsViewTest, SetupRowsFollowTheSettingsAndTheMailService)
{
    struct Case
    {
        bool completed;
        bool connected;
        std::optional<bool> trust;
        QString status;
        QString permissions;
    };
    // The status depends on the completed flag alone. Permissions read "Klara" when the service is
    // both connected and trusted; losing either one gives "Kontrolleras i assistenten".
    const Case cases[] = {
        {false, true, true, u"Inte slutförd"_s, u"Klara"_s},
        {true, true, false, u"Klar"_s, u"Kontrolleras i assistenten"_s},
        {true, false, true, u"Klar"_s, u"Kontrolleras i assistenten"_s},
        {false, false, false, u"Inte slutförd"_s, u"Kontrolleras i assistenten"_s},
    };
    for (const Case &c : cases) {
        // A missing trust value is printed as false; this affects the trace text and not the case
        // itself.
        SCOPED_TRACE(testing::Message() << c.completed << c.connected << c.trust.value_or(false));
        settings->setValue(u"kestrelay.setup.completed"_s, c.completed);
        open(c.connected, c.trust);
        EXPECT_EQ(view->valueText(u"settings-setup-status"_s), c.status);
        EXPECT_EQ(view->valueText(u"settings-setup-permissions"_s), c.permissions);
    }

    // Addresses as outside text, blanks included; only an empty one is "Inte vald"; written
    // elsewhere, shown at once.
    settings->setValue(u"kestrelay.defaultSenderAddress"_s, u" "_s);
    EXPECT_EQ(view->valueText(u"settings-setup-sender"_s), u"\u2068 \u2069"_s);
    EXPECT_EQ(view->valueText(u"settings-setup-test-address"_s), u"Inte vald"_s);
    settings->setValue(u"testRecipientEmail"_s, u"test@kund.se"_s);
    EXPECT_EQ(view->valueText(u"settings-setup-test-address"_s), u"\u2068test@kund.se\u2069"_s);
}

TEST_F(GeneralSettingsViewTest, TheSetupButtonNamesWhatItWillDo)
{
    struct Case
    {
        bool completed;
        QString title;
    };
    const Case cases[] = {{true, u"Öppna inställningsassistenten igen"_s}, {false, u"Fortsätt inställningen"_s}};
    for (const Case &c : cases) {
        settings->setValue(u"kestrelay.setup.completed"_s, c.completed);
        // Reset in each round, so the count of one below belongs to this round's click.
        setupRequests = 0;
        open();
        auto *resume = view->findChild<QPushButton *>(u"resume-setup-button"_s);
        EXPECT_EQ(resume->text(), c.title);
        QTest::mouseClick(resume, Qt::LeftButton);
        EXPECT_EQ(setupRequests, 1);
    }
}

TEST_F(GeneralSettingsViewTest, TheStyleControlsShowWhatIsStoredAndThePreviewItsNormalForm)
{
    struct Case
    {
        const char *name;
        QVariant family;
        QVariant size;
        QVariant colour;
        QString fontRow; // "" for none
        QString sizeRow;
        QString previewFamily;
        double previewSize;
        QColor previewColour;
    };
    // A picker is left blank when the stored value is not among its choices, while the preview
    // shows a usable form. Size 40 is limited to 36. Size 15 is missing from the list but within
    // range, so the preview keeps it. An unknown family becomes Helvetica, and an unreadable
    // colour becomes black.
    const Case cases[] = {
        {"Stored", u"Georgia"_s, 16.0, u"#336699"_s, u"Georgia"_s, u"16 pt"_s, u"Georgia"_s, 16,
         QColor(0x33, 0x66, 0x99)},
        {"SizeOutsideTheList", u"Arial"_s, 40.0, u"#000000"_s, u"Arial"_s, u""_s, u"Arial"_s, 36, Qt::black},
        {"UnknownFamily", u"Comic Sans"_s, 15.0, u"not a colour"_s, u""_s, u""_s, u"Helvetica"_s, 15, Qt::black},
    };
    // Opened once before the loop, so each case also proves that the open pane follows the
    // settings.
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings->setValue(u"mailText.defaultFontFamily"_s, c.family);
        settings->setValue(u"mailText.defaultPointSize"_s, c.size);
        settings->setValue(u"mailText.defaultColor"_s, c.colour);
        EXPECT_EQ(view->fontPicker()->currentText(), c.fontRow);
        EXPECT_EQ(view->sizePicker()->currentText(), c.sizeRow);
        // QFont returns the family that was asked for, so this holds even where the font is not
        // installed.
        EXPECT_EQ(view->preview()->font().family(), c.previewFamily);
        EXPECT_EQ(view->preview()->font().pointSizeF(), c.previewSize);
        EXPECT_EQ(view->preview()->palette().color(QPalette::WindowText), c.previewColour);
    }

    // The pickers write what they show; the colour is stored as #RRGGBB; the reset restores all.
    view->sizePicker()->setCurrentIndex(view->sizePicker()->findText(u"24 pt"_s));
    // Changing the index from code does not emit activated, which Qt reserves for a choice by the
    // user. The test emits it to take that path.
    emit view->sizePicker()->activated(view->sizePicker()->currentIndex());
    EXPECT_EQ(settings->number(u"mailText.defaultPointSize"_s), 24.0);
    nextColour = QColor(0x12, 0xab, 0xef);
    view->chooseColor();
    // QColor writes its hex name in lower case, so the stored form has been raised to capitals.
    EXPECT_EQ(settings->string(u"mailText.defaultColor"_s), u"#12ABEF"_s);
    // With the dialog cancelled, the colour chosen before must remain.
    nextColour.reset();
    view->chooseColor();
    EXPECT_EQ(settings->string(u"mailText.defaultColor"_s), u"#12ABEF"_s);
    QTest::mouseClick(view->findChild<QPushButton *>(u"settings-reset-style"_s), Qt::LeftButton);
    EXPECT_EQ(settings->string(u"mailText.defaultFontFamily"_s), u"Helvetica"_s);
    EXPECT_EQ(settings->number(u"mailText.defaultPointSize"_s), 12.0);
    EXPECT_EQ(settings->string(u"mailText.defaultColor"_s), u"#000000"_s);
    EXPECT_EQ(view->sizePicker()->currentText(), u"12 pt"_s);
}

TEST_F(GeneralSettingsViewTest, LanguagesAreAddedSortedAndRemovedToAnEmptyList)
{
    open();
    // Added as fr and then de, but stored in code order. The rows follow the Swedish names
    // instead, so Franska comes before Tyska.
    Rules::addLanguage(*settings, u"fr"_s);
    Rules::addLanguage(*settings, u"de"_s);
    EXPECT_EQ(settings->string(languagesKey), uR"(["de","fr"])"_s);
    EXPECT_EQ(view->languageRowTexts(),
              (QStringList{u"Svenska | Grundspråk"_s, u"Engelska | Inbyggt"_s, u"Franska | −"_s, u"Tyska | −"_s}));
    for (int round = 0; round < 2; ++round) {
        // Looked up again in each round because a removal changes the rows. Two rounds match the
        // two languages added.
        auto *remove = view->findChild<QToolButton *>(u"settings-remove-language"_s);
        ASSERT_TRUE(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
    }
    // Removing the last language stores an empty array and does not drop the key.
    EXPECT_EQ(settings->string(languagesKey), u"[]"_s);

    // The system language and English stored as extra ones are listed once and cannot be removed.
    settings->setValue(languagesKey, uR"(["en","sv"])"_s);
    EXPECT_EQ(view->languageRowTexts(), (QStringList{u"Svenska | Grundspråk"_s, u"Engelska | Inbyggt"_s}));
    // Hiding the duplicates concerns the display alone; the stored text is left as it was.
    EXPECT_EQ(settings->string(languagesKey), uR"(["en","sv"])"_s);
    settings->setValue(languagesKey, u"not json"_s);
    // Text that cannot be parsed counts as no extra languages, so the two fixed rows remain.
    EXPECT_EQ(view->languageRowTexts().size(), 2);
}

TEST_F(GeneralSettingsViewTest, ThePickerOffersWhatIsNotListedAndFindsByNameOrCode)
{
    SwedishLocale swedishNames;
    const QSet<QString> excluded{u"sv"_s, u"en"_s, u"fr"_s};
    const auto codes = [](const QList<CampaignLanguage> &languages) {
        QStringList result;
        for (const CampaignLanguage &language : languages)
            result.append(language.code);
        return result;
    };
    const QStringList all = codes(Rules::filteredLanguages(excluded, {}));
    EXPECT_FALSE(all.contains(u"sv"_s) || all.contains(u"en"_s) || all.contains(u"fr"_s));
    EXPECT_TRUE(all.contains(u"de"_s));
    // A query of blanks is trimmed to nothing and gives the same list as no query.
    EXPECT_EQ(codes(Rules::filteredLanguages(excluded, u"  "_s)), all);
    EXPECT_TRUE(codes(Rules::filteredLanguages(excluded, u" TYSK"_s)).contains(u"de"_s));
    // "de" is in no Swedish name of German; the code finds it.
    EXPECT_TRUE(codes(Rules::filteredLanguages(excluded, u"de"_s)).contains(u"de"_s));
    // Excluded languages are not found even by their full name, so a language already listed
    // cannot be offered twice.
    EXPECT_FALSE(codes(Rules::filteredLanguages(excluded, u"franska"_s)).contains(u"fr"_s));

    open();
    view->showLanguagePicker();
    AdditionalLanguagePicker *picker = view->languagePicker();
    ASSERT_TRUE(picker);
    QTest::keyClicks(picker->searchField(), u"tysk"_s);
    // More than one language may match "tysk", so the row is picked by the code in its user role
    // and not by position.
    ASSERT_GE(picker->list()->count(), 1);
    QListWidgetItem *german = nullptr;
    for (int row = 0; row < picker->list()->count(); ++row) {
        if (picker->list()->item(row)->data(Qt::UserRole) == u"de"_s)
            german = picker->list()->item(row);
    }
    ASSERT_TRUE(german);
    // Emits the list's own signal in place of a mouse click, so the row need not be scrolled into
    // view. The settings had no extra languages, so the result holds de alone.
    emit picker->list()->itemClicked(german);
    EXPECT_EQ(settings->string(languagesKey), uR"(["de"])"_s);
}

} // namespace
