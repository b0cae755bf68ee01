/*
 * Builds the shared card in its constructor: a header row with symbol, title and subtitle, and
 * below it an empty column. The pages fill that column afterwards through content(), so the header
 * stays above whatever they add.
 */
#include "views/settings/SetupPageFrame.h"

#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/SheetParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrelay {

namespace {

constexpr int pageFrameSpacing = 18;
constexpr int pageHeaderSpacing = 14;
constexpr int pageTitleSpacing = 5;
constexpr int pageSymbolSize = 26;
constexpr int pageSymbolFrame = 34;

} // namespace

SetupPageFrame::SetupPageFrame(const QString &symbol, const QString &title, const QString &subtitle, bool centred,
                               int spacing, const AccessibilityPreferences *preferences, QWidget *parent)
    : AppCard(false, preferences, parent)
{
    QVBoxLayout *column = contentLayout();
    column->setSpacing(pageFrameSpacing);

    auto *header = new QHBoxLayout;
    header->setSpacing(pageHeaderSpacing);
    QLabel *mark = SymbolIcons::label(symbol, pageSymbolSize, palette().color(QPalette::Highlight), this);
    mark->setFixedWidth(pageSymbolFrame);
    // Aligned to the top so that the symbol stays beside the first line when the title wraps.
    mark->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->addWidget(mark, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(pageTitleSpacing);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("setup-page-title"));
    // Plain text keeps Qt from reading markup characters in a title as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(AppFonts::title2(QFont::DemiBold));
    titleLabel->setWordWrap(true);
    titles->addWidget(titleLabel);
    m_subtitle = SheetParts::secondaryText(subtitle, AppFonts::body(), this);
    m_subtitle->setObjectName(QStringLiteral("setup-page-subtitle"));
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    m_content = new QVBoxLayout;
    m_content->setSpacing(spacing);
    // This aligns the column as a whole: it takes its preferred width in the middle of the card
    // instead of filling it.
    if (centred)
        m_content->setAlignment(Qt::AlignHCenter);
    column->addLayout(m_content);
}

} // namespace kestrelay
