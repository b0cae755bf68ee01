/*
 * Builds a group box with two link buttons and a row showing the terms version. The constructor
 * does all the work: it keeps the links as a member, and each button's click handler picks its
 * page from that member and hands it to the open callback. The version is plain text passed in by
 * the caller.
 */
#include "views/settings/LegalInformationSection.h"

#include "foundation/Localization.h"
#include "views/components/ButtonStyles.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

LegalInformationSection::LegalInformationSection(const QString &termsVersion, LegalLinks links, QWidget *parent)
    : QGroupBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Juridisk information")), parent)
    , m_links(std::move(links))
{
    setObjectName(u"legal-information-section"_s);
    auto *rows = new QVBoxLayout(this);

    // The page is passed as a pointer to member, so one helper serves both links: the handler
    // keeps that pointer by value and reads the address from m_links at the click. The open
    // callback is called without a test, so it must be set.
    const auto addLink = [this, rows](const QString &name, QStringView symbol, const QString &title,
                                      QUrl LegalLinks::*page) {
        auto *link = new QPushButton(SymbolIcons::icon(symbol, style()), title, this);
        link->setObjectName(name);
        ButtonStyles::makeLink(*link);
        connect(link, &QPushButton::clicked, this, [this, page] { m_links.open(m_links.*page); });
        rows->addWidget(link, 0, Qt::AlignLeft);
    };
    addLink(u"legal-terms-link"_s, u"doc.text", uiText(QT_TRANSLATE_NOOP("Kestrelay", "Licensvillkor")),
            &LegalLinks::termsPage);
    addLink(u"legal-privacy-link"_s, u"hand.raised", uiText(QT_TRANSLATE_NOOP("Kestrelay", "Integritetspolicy")),
            &LegalLinks::privacyPage);

    auto *versionRow = new QHBoxLayout;
    auto *label = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Godkänd version")), this);
    auto *version = new QLabel(termsVersion, this);
    version->setObjectName(u"legal-accepted-version"_s);
    version->setForegroundRole(QPalette::PlaceholderText);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setBuddy(version);
    versionRow->addWidget(label);
    versionRow->addStretch(1);
    versionRow->addWidget(version);
    rows->addLayout(versionRow);
}

} // namespace kestrelay
