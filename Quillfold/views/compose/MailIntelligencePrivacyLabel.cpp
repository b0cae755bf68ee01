/*
 * Shows a lock symbol beside a short line of secondary text, both set up once in the constructor.
 */
#include "views/compose/MailIntelligencePrivacyLabel.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrelay {

MailIntelligencePrivacyLabel::MailIntelligencePrivacyLabel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"mail-intelligence-privacy"_s);
    // The accessible name on the container is a fuller sentence than the visible text: it also
    // says that the processing happens on this computer.
    setAccessibleName(
        uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay", "Bearbetas lokalt på den här Macen med Apple Intelligence")));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);

    auto *symbol = new QLabel(this);
    // Drawn in the same palette role as the text, so symbol and words match.
    symbol->setPixmap(SymbolIcons::pixmap(u"lock.shield", symbolSize, palette().color(QPalette::PlaceholderText),
                                          devicePixelRatioF(), style()));
    layout->addWidget(symbol);

    auto *text = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bearbetas lokalt med Apple Intelligence")), this);
    text->setObjectName(u"mail-intelligence-privacy-text"_s);
    text->setFont(AppFonts::subheadline());
    text->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(text);
    // Takes up the spare width, which keeps symbol and text together at the leading edge.
    layout->addStretch(1);
}

} // namespace kestrelay
