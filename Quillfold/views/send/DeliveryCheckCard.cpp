/*
 * Turns the state of the delivery preflight and the number of suppressed addresses into a
 * presentation, and draws that presentation as a card. The constructor builds the fixed frame;
 * setContent() then switches its parts on and off and rebuilds the rows when the presentation
 * differs from the one last drawn. Whether the details are open is the owner's decision: the
 * toggle merely reports a click, and the owner answers through setContent().
 */
#include "views/send/DeliveryCheckCard.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Both texts carry the status passed, so suppressed addresses show as a green row and never count
// as a recommendation. A count of zero or less gives the text that none were found.
DeliveryCheck DeliveryCheckPresentation::suppressionLine(qint64 suppressedCount)
{
    const QString detail = suppressedCount > 0
        ? uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n adresser från Skicka inte hoppas över automatiskt."),
                       suppressedCount)
        : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga adresser från Skicka inte finns i denna mottagarlista."));
    return {QString::fromLatin1(suppressionLineID), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka inte")), detail,
            DeliveryCheckStatus::passed};
}

DeliveryCheckPresentation DeliveryCheckPresentation::of(const DeliveryPreflightService::State &state,
                                                        qint64 suppressedCount)
{
    DeliveryCheckPresentation presentation;
    // Any state but a complete one with a report returns the default presentation, whose busy flag
    // is true and whose lists are empty.
    if (state.kind() != DeliveryPreflightService::State::Kind::complete || !state.report())
        return presentation;
    const DeliveryPreflightReport &report = *state.report();
    presentation.busy = false;
    presentation.warnings = report.warningChecks();
    presentation.unknowns = report.unknownChecks();
    // The suppressed count plays no part here: a report without warnings and unknowns is all clear
    // even when addresses will be skipped.
    presentation.allClear = presentation.warnings.isEmpty() && presentation.unknowns.isEmpty();
    const qint64 warnings = presentation.warnings.size();
    // One has a text of its own because the noun changes form; 3 gives "3 rekommendationer". With
    // none the title stays empty, and setContent() does not read it then.
    if (warnings == 1)
        presentation.warningTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 rekommendation"));
    else if (warnings > 1)
        presentation.warningTitle = uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld rekommendationer"), {warnings});
    const qint64 unknowns = presentation.unknowns.size();
    if (unknowns == 1)
        presentation.unknownTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 kontroll kunde inte genomföras"));
    else if (unknowns > 1)
        presentation.unknownTitle =
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld kontroller kunde inte genomföras"), {unknowns});
    // Warnings and unknowns are left out because they already have rows under their own titles.
    for (const DeliveryCheck &check : report.checks) {
        if (check.status == DeliveryCheckStatus::passed)
            presentation.details.append(check);
    }
    // Added for every completed report, so the details hold at least this row even when no check
    // passed.
    presentation.details.append(suppressionLine(suppressedCount));
    return presentation;
}

namespace {

QString statusSymbol(DeliveryCheckStatus status)
{
    switch (status) {
    case DeliveryCheckStatus::passed:
        return u"checkmark.circle.fill"_s;
    case DeliveryCheckStatus::warning:
        return u"exclamationmark.triangle.fill"_s;
    case DeliveryCheckStatus::unknown:
        return u"questionmark.circle.fill"_s;
    }
    // Reached when the value matches none of the cases above; the function must return a symbol on
    // every path.
    return u"checkmark.circle.fill"_s;
}

QWidget *checkRow(const DeliveryCheck &check, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"send-check-row"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(11);
    // Warnings and unknowns share the orange tone, so the symbol is what tells them apart.
    const StatusTone tone = check.status == DeliveryCheckStatus::passed ? StatusTone::green : StatusTone::orange;
    QLabel *icon = SymbolIcons::label(statusSymbol(check.status), 16, statusToneColor(tone, row->palette()), row);
    // The same width in every row makes the titles start at the same place, however wide each
    // symbol is.
    icon->setFixedWidth(20);
    icon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(check.title, row);
    title->setFont(AppFonts::subheadline(QFont::DemiBold));
    title->setWordWrap(true);
    auto *detail = new QLabel(check.detail, row);
    detail->setFont(AppFonts::subheadline());
    detail->setForegroundRole(QPalette::PlaceholderText);
    detail->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(detail);
    // The texts take all the remaining width, which decides where the title and detail wrap.
    layout->addLayout(texts, 1);
    return row;
}

// Builds the heading line of an outcome group. Symbol and text get the same colour, taken from the
// new row's palette.
QWidget *outcomeLabel(const QString &symbol, const QString &text, StatusTone tone, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"send-check-outcome"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QColor colour = statusToneColor(tone, row->palette());
    layout->addWidget(SymbolIcons::label(symbol, 16, colour, row));
    auto *label = new QLabel(text, row);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    layout->addWidget(label, 1);
    return row;
}

// Empties a layout and destroys its widgets at once, so old rows are gone before new ones are
// added. takeAt() hands over the item, and deleting an item does not delete its widget, hence the
// two deletes. It suits layouts that hold widgets directly, as both callers' do; widgets inside a
// nested layout would not be reached.
void clear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

DeliveryCheckCard::DeliveryCheckCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-delivery-checks-content"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(SymbolIcons::label(u"checkmark.shield", 16, palette().color(QPalette::WindowText), this));
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Leveranskontroll")), this);
    title->setFont(AppFonts::body(QFont::DemiBold));
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    m_busy = new QWidget(this);
    m_busy->setObjectName(u"send-checks-busy"_s);
    auto *busyRow = new QHBoxLayout(m_busy);
    busyRow->setContentsMargins(0, 0, 0, 0);
    busyRow->setSpacing(10);
    auto *spinner = new QProgressBar(m_busy);
    // An equal minimum and maximum of 0 makes QProgressBar show a moving busy indicator instead of
    // a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(28, 8);
    busyRow->addWidget(spinner);
    auto *busyText = new QLabel(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerar SPF, DMARC, volym och listan Skicka inte…")), m_busy);
    busyText->setForegroundRole(QPalette::PlaceholderText);
    busyText->setWordWrap(true);
    busyRow->addWidget(busyText, 1);
    layout->addWidget(m_busy);

    m_outcome = new QWidget(this);
    m_outcomeLayout = new QVBoxLayout(m_outcome);
    m_outcomeLayout->setContentsMargins(0, 0, 0, 0);
    m_outcomeLayout->setSpacing(10);
    layout->addWidget(m_outcome);

    m_detailsToggle = new QToolButton(this);
    m_detailsToggle->setObjectName(u"send-checks-details-toggle"_s);
    m_detailsToggle->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa detaljer")));
    m_detailsToggle->setFont(AppFonts::subheadline());
    m_detailsToggle->setCheckable(true);
    m_detailsToggle->setAutoRaise(true);
    m_detailsToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_detailsToggle->setArrowType(Qt::RightArrow);
    // Forwards the click and nothing more: the arrow and the details change when the owner calls
    // setContent().
    connect(m_detailsToggle, &QToolButton::toggled, this, &DeliveryCheckCard::detailsToggled);
    layout->addWidget(m_detailsToggle);

    m_details = new QWidget(this);
    m_details->setObjectName(u"send-checks-details"_s);
    m_detailsLayout = new QVBoxLayout(m_details);
    m_detailsLayout->setContentsMargins(0, 0, 0, 0);
    m_detailsLayout->setSpacing(10);
    layout->addWidget(m_details);
}

void DeliveryCheckCard::setContent(const DeliveryCheckPresentation &presentation, bool showsDetails)
{
    // Visibility is set before the comparison below, because opening the details changes
    // showsDetails and not the presentation. Set after it, the toggle would have no effect on an
    // unchanged report.
    m_busy->setVisible(presentation.busy);
    m_outcome->setVisible(!presentation.busy);
    m_detailsToggle->setVisible(!presentation.busy);
    {
        // setChecked() would otherwise emit toggled and send detailsToggled back to the owner for
        // a state the owner has just given.
        const QSignalBlocker quiet(m_detailsToggle);
        m_detailsToggle->setChecked(showsDetails);
    }
    m_detailsToggle->setArrowType(showsDetails ? Qt::DownArrow : Qt::RightArrow);
    m_details->setVisible(!presentation.busy && showsDetails);
    // Spares the rows from being destroyed and rebuilt when nothing in them changed. Before the
    // first call m_shown is empty, which equals no presentation, so that call goes on to draw.
    if (m_shown == presentation)
        return;
    m_shown = presentation;
    clear(m_outcomeLayout);
    clear(m_detailsLayout);
    // A new run removes the rows of the previous result. The busy presentation is now remembered,
    // so the next result differs from it and is drawn even if it matches the result before the
    // run.
    if (presentation.busy)
        return;
    // allClear requires both lists to be empty, so this line stands alone; otherwise one or both
    // of the groups below appear, warnings first.
    if (presentation.allClear) {
        m_outcomeLayout->addWidget(outcomeLabel(u"checkmark.circle.fill"_s,
                                                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Leveranskontrollen är klar")),
                                                StatusTone::green, m_outcome));
    }
    if (!presentation.warnings.isEmpty()) {
        m_outcomeLayout->addWidget(
            outcomeLabel(u"exclamationmark.triangle.fill"_s, presentation.warningTitle, StatusTone::orange, m_outcome));
        for (const DeliveryCheck &check : presentation.warnings)
            m_outcomeLayout->addWidget(checkRow(check, m_outcome));
    }
    if (!presentation.unknowns.isEmpty()) {
        m_outcomeLayout->addWidget(
            outcomeLabel(u"questionmark.circle.fill"_s, presentation.unknownTitle, StatusTone::orange, m_outcome));
        for (const DeliveryCheck &check : presentation.unknowns)
            m_outcomeLayout->addWidget(checkRow(check, m_outcome));
    }
    // Built even while the details are hidden, so opening them later is just a change of
    // visibility.
    for (const DeliveryCheck &check : presentation.details)
        m_detailsLayout->addWidget(checkRow(check, m_details));
}

} // namespace kestrelay
