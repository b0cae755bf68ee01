/*
 * Checks that the terms view and the legal rows open the same two pages for an interface language,
 * and which terms version they show. An opener that records addresses replaces the browser, so the
 * clicks can be compared in order.
 */
#include "app/LegalScreens.h"
#include "app/SetupSettings.h"
#include "foundation/Localization.h"
#include "views/settings/LegalInformationSection.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Written out in full, so a changed base address shows up here, which a comparison with the
// program's constant would miss.
const QString site = u"https://kestrelay.quarrytale.com"_s;

TEST(LegalScreensTest, TheTermsAndTheLegalRowsGiveThePagesAndTermsOfTheInterfaceLanguage)
{
    struct Case
    {
        QString language;
        QString termsPage;
        QString privacyPage;
    };
    const Case cases[] = {
        {u"sv"_s, site + u"/sv/villkor"_s, site + u"/sv/integritet"_s},
        {u"en"_s, site + u"/terms"_s, site + u"/privacy"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        const LocalizationBundle &bundle = LocalizationBundle::main();
        QList<QUrl> opened;
        const auto open = [&opened](const QUrl &url) { opened.append(url); };
        int accepted = 0;

        LicenseAgreementView view(LegalScreens::termsInputs(
            c.language, bundle, open, [&] { ++accepted; }, [] {}));
        EXPECT_EQ(view.findChild<QLabel *>(u"terms-version"_s)->text(),
                  u"Version "_s + QString::fromUtf16(SetupSettings::currentTermsVersion)
                      + u" · gäller från 6 oktober 2026"_s);
        view.findChild<QPushButton *>(u"terms-open-web"_s)->click();
        view.findChild<QPushButton *>(u"terms-privacy"_s)->click();
        EXPECT_EQ(opened, (QList<QUrl>{QUrl(c.termsPage), QUrl(c.privacyPage)}));
        // The language ships its terms: there is something to accept.
        EXPECT_TRUE(view.findChild<QWidget *>(u"terms-accept-checkbox"_s)->isEnabled());
        // Opening the pages must not count as accepting the terms.
        EXPECT_EQ(accepted, 0);

        // Emptied so that the next comparison covers the clicks in the legal rows alone.
        opened.clear();
        LegalInformationSection section(LegalScreens::termsVersion(), LegalScreens::links(c.language, bundle, open));
        // A literal on purpose: the check above follows the constant, while this one fails when
        // the version changes.
        EXPECT_EQ(section.findChild<QLabel *>(u"legal-accepted-version"_s)->text(), u"1.4"_s);
        section.findChild<QPushButton *>(u"legal-terms-link"_s)->click();
        section.findChild<QPushButton *>(u"legal-privacy-link"_s)->click();
        EXPECT_EQ(opened, (QList<QUrl>{QUrl(c.termsPage), QUrl(c.privacyPage)}));
    }
}

} // namespace
