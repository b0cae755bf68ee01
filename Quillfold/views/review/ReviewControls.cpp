/*
 * Shows the review step's controls in one column and turns clicks into signals for the owner to
 * act on. The constructor creates nine widgets once, and arrange() orders them for a wide or a
 * narrow column. setContent() fills them from one value, comparing the larger parts with copies of
 * what is shown and rebuilding those that differ. The sender line, the blocker cards and the
 * notice are emptied and refilled by their own methods, which also update those copies.
 */
#include "views/review/ReviewControls.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/review/ReviewBlockerCard.h"
#include "views/review/ReviewRecipientPicker.h"
#include "views/review/ReviewWarningPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// One line that shortens in the middle when the column is too narrow, keeping both ends of an
// address readable.
class MiddleElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // A label normally refuses to become narrower than its text; a minimum width of 0 lets the
    // column shrink it, so that paintEvent() can shorten the text.
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    // Replaces the label's own painting, which would not shorten the text. text() keeps the whole
    // string, and drawText() draws its characters literally, not as markup.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(outsideText(text()), Qt::ElideMiddle, area.width()));
    }
};

QLabel *subheadline(const QString &objectName, bool secondary)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setFont(AppFonts::subheadline());
    label->setWordWrap(true);
    if (secondary) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, colours.color(QPalette::PlaceholderText));
        label->setPalette(colours);
    }
    return label;
}

// takeAt() hands over the layout item while the widget still belongs to its parent, so both have
// to be deleted.
void clear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

ReviewControls::ReviewControls(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"review-controls"_s);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förhandsgranska")));
    m_title->setObjectName(u"review-title"_s);
    m_title->setFont(AppFonts::title3(QFont::DemiBold));

    m_picker = new ReviewRecipientPicker;
    connect(m_picker, &ReviewRecipientPicker::recipientChosen, this, &ReviewControls::recipientChosen);

    m_runLimit = makeRunLimit();

    m_details = new MiddleElidedLabel;
    m_details->setObjectName(u"review-recipient-details"_s);
    m_details->setFont(AppFonts::subheadline());
    QPalette secondary = m_details->palette();
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    m_details->setPalette(secondary);

    m_senderLine = new QWidget;
    m_senderLine->setObjectName(u"review-sender-line"_s);
    // setSenderLine() relies on this being a QVBoxLayout when it casts the widget's layout.
    new QVBoxLayout(m_senderLine);
    m_senderLine->layout()->setContentsMargins(0, 0, 0, 0);
    m_senderLine->hide();

    m_blockers = new QWidget;
    m_blockers->setObjectName(u"review-blockers"_s);
    m_blockerLayout = new QVBoxLayout(m_blockers);
    m_blockerLayout->setContentsMargins(0, 0, 0, 0);
    m_blockerLayout->setSpacing(8);
    m_warning = new QWidget;
    m_warning->setObjectName(u"review-variable-warning"_s);
    m_warningLayout = new QVBoxLayout(m_warning);
    m_warningLayout->setContentsMargins(0, 0, 0, 0);

    m_navigation = makeNavigation();

    m_notice = new ReviewWarningPanel(6);
    m_notice->setObjectName(u"review-address-notice"_s);
    m_notice->hide();

    // Comes last: arrange() adds all nine widgets to the layout, which also makes them children of
    // this one.
    arrange();
}

QWidget *ReviewControls::makeRunLimit()
{
    auto *box = new QWidget;
    box->setObjectName(u"review-run-limit-summary"_s);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_included = subheadline(u"review-run-limit-included"_s, false);
    m_remaining = subheadline(u"review-run-limit-remaining"_s, true);
    auto *change = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ändra gränsen")));
    change->setObjectName(u"review-change-run-limit"_s);
    change->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna Tempo och gränser i Skicka")));
    change->setFont(AppFonts::subheadline());
    ButtonStyles::makeLink(*change);
    connect(change, &QPushButton::clicked, this, &ReviewControls::changeRunLimitRequested);
    layout->addWidget(m_included);
    layout->addWidget(m_remaining);
    layout->addWidget(change, 0, Qt::AlignLeft);
    // Stays hidden until setContent() is given a run limit.
    box->hide();
    return box;
}

QWidget *ReviewControls::makeNavigation()
{
    auto *row = new QWidget;
    row->setObjectName(u"review-navigation"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_previous =
        new QPushButton(SymbolIcons::icon(u"chevron.left"_s), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Föregående")));
    m_previous->setObjectName(u"review-previous"_s);
    m_next = new QPushButton(SymbolIcons::icon(u"chevron.right"_s), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nästa")));
    m_next->setObjectName(u"review-next"_s);
    // The chevron after the word, pointing the way it goes.
    m_next->setLayoutDirection(Qt::RightToLeft);
    for (QPushButton *button : {m_previous, m_next}) {
        button->setAutoDefault(false);
        button->setAccessibleName(button->text());
    }
    m_position = new QLabel;
    m_position->setObjectName(u"review-position"_s);
    QFont digits = AppFonts::subheadline();
    digits.setStyleHint(QFont::Monospace);
    m_position->setFont(digits);
    QPalette secondary = m_position->palette();
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    m_position->setPalette(secondary);
    // The owner is told only the direction, one step back or forward; the resulting recipient and
    // whether a further step exists come back through setContent().
    connect(m_previous, &QPushButton::clicked, this, [this] { emit moveRequested(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { emit moveRequested(1); });
    layout->addWidget(m_previous);
    layout->addStretch(1);
    layout->addWidget(m_position);
    layout->addStretch(1);
    layout->addWidget(m_next);
    return row;
}

void ReviewControls::setWide(bool wide)
{
    // A call that does not change the mode leaves the layout alone, so the caller need not check
    // first.
    if (wide == m_wide)
        return;
    m_wide = wide;
    arrange();
}

// The wide column reads top to bottom as a checklist ending at the notice; the narrow one puts
// the navigation right under the recipient, above the page it steps through.
void ReviewControls::arrange()
{
    // Only the layout items are deleted. The widgets stay children with their contents and state,
    // and those hidden explicitly remain hidden when they are added again.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    m_layout->setSpacing(m_wide ? wideSpacing : narrowSpacing);
    // The limit has to be lifted in the wide mode, or the picker would keep the narrow maximum
    // after a switch.
    m_picker->setMaximumWidth(m_wide ? QWIDGETSIZE_MAX : narrowPickerMaximumWidth);
    // Both lists hold the same nine widgets. One missing from a list would have no place in the
    // column in that mode.
    const QList<QWidget *> order = m_wide
        ? QList<QWidget *>{m_title,    m_picker,  m_runLimit,   m_details, m_senderLine,
                           m_blockers, m_warning, m_navigation, m_notice}
        : QList<QWidget *>{m_title,      m_picker,   m_runLimit, m_details, m_navigation,
                           m_senderLine, m_blockers, m_warning,  m_notice};
    for (QWidget *widget : order)
        m_layout->addWidget(widget);
}

// Takes the complete content each time, so the caller need not know what changed. The picker's
// list, the sender line, the cards and the notice are rebuilt only when they differ from what is
// shown; plain texts and enabled states are simply set again.
void ReviewControls::setContent(const ReviewControlsContent &content)
{
    // m_hasContent is false on the first call and forces the guarded parts through, even where the
    // content equals the empty initial copies.
    if (!m_hasContent || content.recipients != m_shownRecipients) {
        m_shownRecipients = content.recipients;
        m_picker->setRecipients(content.recipients);
    }
    // The list is set first, so that the selection is compared and applied with the new recipients
    // in place.
    if (m_picker->selectedRecipientID() != content.selectedRecipientID)
        m_picker->setSelectedRecipientID(content.selectedRecipientID);

    m_runLimit->setVisible(content.runLimit.has_value());
    if (content.runLimit) {
        m_included->setText(content.runLimit->included);
        m_remaining->setText(content.runLimit->remaining);
        m_runLimit->setAccessibleName(content.runLimit->included + u' ' + content.runLimit->remaining);
    }

    m_details->setText(content.details.text);
    m_details->setAccessibleName(content.details.accessibleName);
    m_details->setToolTip(outsideTextToolTip(content.details.text));

    // Presence is compared first, so when the texts are compared both lines exist and can be
    // dereferenced.
    if (!m_hasContent || content.senderLine.has_value() != m_shownSenderLine.has_value()
        || (content.senderLine && content.senderLine->text != m_shownSenderLine->text))
        setSenderLine(content.senderLine);
    // One call rebuilds both groups, so a change in either the blockers or the variable warning is
    // enough.
    if (!m_hasContent || content.blockers != m_shownBlockers || content.variableWarning != m_shownWarning)
        setBlockers(content.blockers, content.variableWarning);

    m_position->setText(content.navigation.position);
    m_previous->setEnabled(content.navigation.canGoBack);
    m_next->setEnabled(content.navigation.canGoForward);

    if (!m_hasContent || content.addressNotice != m_shownNotice)
        setAddressNotice(content.addressNotice);
    // Set last, since the checks above read it.
    m_hasContent = true;
}

void ReviewControls::setSenderLine(const std::optional<ReviewSenderLine> &line)
{
    m_shownSenderLine = line;
    auto *layout = static_cast<QVBoxLayout *>(m_senderLine->layout());
    clear(layout);
    m_senderLine->setVisible(line.has_value());
    if (!line)
        return;
    const QString symbol = line->kind == ReviewSenderLine::Kind::locked ? u"lock.fill"_s : u"arrow.triangle.branch"_s;
    layout->addWidget(reviewSymbolLabel(symbol, line->text, palette().color(QPalette::Highlight)));
    m_senderLine->setAccessibleName(line->text);
}

void ReviewControls::setBlockers(const QList<ReviewBlocker> &blockers, const std::optional<ReviewBlocker> &warning)
{
    m_shownBlockers = blockers;
    m_shownWarning = warning;
    clear(m_blockerLayout);
    clear(m_warningLayout);
    // The blocker is copied into the callback, because the card can outlive the caller's list. The
    // signal can come only from a card with a caption, as ReviewBlockerCard creates no button for
    // an empty actionTitle.
    const auto card = [this](const ReviewBlocker &blocker) {
        return new ReviewBlockerCard(blocker.title, blocker.message, blocker.actionTitle,
                                     [this, blocker] { emit blockerActionRequested(blocker); });
    };
    for (const ReviewBlocker &blocker : blockers)
        m_blockerLayout->addWidget(card(blocker));
    // A hidden widget takes neither room nor spacing in the column, so an empty group leaves no
    // gap.
    m_blockers->setVisible(!blockers.isEmpty());
    if (warning)
        m_warningLayout->addWidget(card(*warning));
    m_warning->setVisible(warning.has_value());
}

// Each line gets its own warning symbol, while assistive tools get one name for the panel: lines A
// and B become "A, B". An empty list hides the panel.
void ReviewControls::setAddressNotice(const QStringList &lines)
{
    m_shownNotice = lines;
    clear(m_notice->contentLayout());
    const QColor orange = statusToneColor(StatusTone::orange, palette());
    for (const QString &line : lines)
        m_notice->contentLayout()->addWidget(reviewSymbolLabel(u"exclamationmark.triangle.fill"_s, line, orange));
    m_notice->setAccessibleName(lines.join(u", "_s));
    m_notice->setVisible(!lines.isEmpty());
}

} // namespace kestrelay
