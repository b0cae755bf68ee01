/*
 * Lays out the terms heading, the version, a checkbox and two buttons, and lets the checkbox
 * control the accept button. The view neither records the acceptance nor closes itself: both
 * buttons just call the functions passed in, so the owner must act on them.
 */
#include "app/LicenseAgreementView.h"

#include "app/SetupSettings.h"
#include "foundation/Localization.h"
#include "views/components/AppFonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

LicenseAgreementView::LicenseAgreementView(std::function<void()> accept, std::function<void()> quitApplication,
                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"terms-view"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addStretch();

    auto *heading = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Användarvillkor")), this);
    heading->setObjectName(u"terms-heading"_s);
    heading->setFont(AppFonts::title3(QFont::Bold));
    layout->addWidget(heading, 0, Qt::AlignHCenter);

    // The number is put in after translation, so each language can place "%@" where its grammar
    // wants it. A version of "2.0" gives "Version 2.0".
    auto *version = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Version %@"))
                                   .replace(u"%@"_s, QString::fromUtf16(SetupSettings::currentTermsVersion)),
                               this);
    version->setObjectName(u"terms-version"_s);
    version->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(version, 0, Qt::AlignHCenter);

    m_acceptsTerms =
        new QCheckBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Jag har läst och godkänner användarvillkoren")), this);
    m_acceptsTerms->setObjectName(u"terms-accept-checkbox"_s);
    layout->addWidget(m_acceptsTerms, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    auto *quitButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsluta Kestrelay")), this);
    quitButton->setObjectName(u"terms-quit-button"_s);
    m_acceptButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Godkänn och fortsätt")), this);
    m_acceptButton->setObjectName(u"terms-accept-button"_s);
    m_acceptButton->setDefault(true);
    // The checkbox starts unticked and emits toggled only on a change, so the matching disabled
    // state has to be set by hand here.
    m_acceptButton->setEnabled(false);
    buttons->addStretch();
    buttons->addWidget(quitButton);
    buttons->addWidget(m_acceptButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    // Works both ways: removing the tick disables the button again.
    connect(m_acceptsTerms, &QCheckBox::toggled, m_acceptButton, &QPushButton::setEnabled);
    // The functions move into the closures, which live as long as the connections. Both are called
    // without a check, and an empty std::function would throw, so callers must pass real ones.
    connect(m_acceptButton, &QPushButton::clicked, this, [accept = std::move(accept)] { accept(); });
    connect(quitButton, &QPushButton::clicked, this, [quit = std::move(quitApplication)] { quit(); });
}

} // namespace kestrelay
