/*
 * Shows the compose step in two columns or one and moves the same section cards between the two
 * arrangements as the width crosses a limit. arrange() places the cards, and updateScreen() then
 * fills in what depends on the model, which also runs on each changed() signal. Clicks go to the
 * model first and come back as such a signal, so the screen keeps little state of its own. The
 * model is told when the screen is shown or hidden, and its pending list and attachment error open
 * and close the alerts here.
 */
#include "views/compose/ComposeStepView.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/AppCard.h"
#include "views/components/AppFonts.h"
#include "views/components/FileDialogs.h"
#include "views/components/Motion.h"
#include "views/compose/ComposeCollapsedSenderCard.h"
#include "views/compose/ComposeColumnLayout.h"
#include "views/compose/ComposeDisclosureSection.h"
#include "views/compose/ComposeOutline.h"
#include "views/compose/ComposeSectionFrame.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The sections that change holder between the arrangements: a frame when wide, a disclosure
// section when narrow. The message is left out because it stays in its frame, and the frame itself
// moves.
constexpr ComposeSection sideSections[] = {ComposeSection::sender, ComposeSection::recipients,
                                           ComposeSection::attachments};

// What a section shows until its body is given: its name, quietly.
QWidget *placeholderBody(ComposeSection section)
{
    QString name;
    switch (section) {
    case ComposeSection::message:
        name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Meddelande"));
        break;
    case ComposeSection::sender:
        name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare"));
        break;
    case ComposeSection::recipients:
        name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare"));
        break;
    case ComposeSection::attachments:
        name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bilagor"));
        break;
    }
    auto *label = new QLabel(name);
    label->setObjectName(u"compose-placeholder-"_s + toString(section));
    label->setFont(AppFonts::body(QFont::DemiBold));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

ComposeStepView::ComposeStepView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_model({.document = m_inputs.document,
               .mailService = m_inputs.mailService,
               .clock = m_inputs.clock,
               .preferredLanguages = m_inputs.preferredLanguages})
{
    setObjectName(u"compose-step"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"compose-scroll"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No stop of its own on the way through the sections: it shows no focus, and it scrolls to
    // whatever inside it takes the focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_scroll);
    m_scrollAnimation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
    m_scrollAnimation->setDuration(scrollMilliseconds);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutQuad);

    buildArrangements();

    connect(&m_model, &ComposeModel::changed, this, &ComposeStepView::updateScreen);
    connect(&m_model, &ComposeModel::scrollRequested, this, &ComposeStepView::scrollTo);
    connect(&m_model, &ComposeModel::pendingRecipientListChanged, this, &ComposeStepView::pendingListChanged);
    connect(&m_model, &ComposeModel::attachmentErrorChanged, this, &ComposeStepView::attachmentErrorChanged);
    // The flag is up only during this call, so an updateScreen() run from inside it knows that a
    // click opened the card and may unfold it. Lowering it afterwards keeps a later update from
    // being taken for the click.
    connect(m_collapsedSender, &QAbstractButton::clicked, this, [this] {
        m_openingWideSender = true;
        m_model.setWideSenderExpanded(true);
        m_openingWideSender = false;
    });
    for (ComposeSection section : sideSections) {
        connect(m_disclosures[section], &ComposeDisclosureSection::expansionRequested, this,
                [this, section](bool expanded) { m_model.setCompactExpanded(section, expanded); });
    }
    if (m_inputs.accessibility) {
        connect(m_inputs.accessibility, &AccessibilityPreferences::changed, this, [this] { updateOutlines(false); });
    }

    // Builds the wide arrangement as a starting point, without arrangementChanged(); showEvent()
    // and resizeEvent() choose again by the real width.
    arrange(true);
    updateScreen();
}

ComposeStepView::~ComposeStepView()
{
    // The alerts and the dialog are children; they go with the screen without answering.
    m_model.disappear();
}

AppCard *ComposeStepView::makeCard(ComposeSection section, int spacing)
{
    auto *card = new AppCard(false, m_inputs.accessibility, m_content);
    card->setObjectName(u"compose-card-"_s + toString(section));
    // Shown by the frame or section that takes it.
    card->hide();
    card->contentLayout()->setSpacing(spacing);
    // Entered in m_cards before the placeholder is set, since setSectionBody() looks the card up
    // there and does nothing without it.
    m_cards.insert(section, card);
    setSectionBody(section, placeholderBody(section));
    return card;
}

// Creates the cards, frames and disclosure sections of both arrangements once. Apart from the
// message card, the section cards are left hidden and without a holder here; arrange() and
// updateScreen() hand them out.
void ComposeStepView::buildArrangements()
{
    m_content = new QWidget;
    m_content->setObjectName(u"compose-content"_s);
    m_columnLayout = new ComposeColumnLayout(padding, m_content);
    m_scroll->setWidget(m_content);

    makeCard(ComposeSection::message, 13);
    makeCard(ComposeSection::sender, 14);
    makeCard(ComposeSection::recipients, 14);
    makeCard(ComposeSection::attachments, 12);
    for (ComposeSection section : allComposeSections)
        m_frames.insert(section, new ComposeSectionFrame(section, m_content));
    m_frames[ComposeSection::message]->setCard(m_cards[ComposeSection::message]);
    m_collapsedSender = new ComposeCollapsedSenderCard(m_inputs.accessibility, m_content);
    m_collapsedSender->hide();

    m_wideColumn = new QWidget(m_content);
    m_wideColumn->setObjectName(u"compose-wide"_s);
    auto *wide = new QHBoxLayout(m_wideColumn);
    wide->setContentsMargins(0, 0, 0, 0);
    wide->setSpacing(columnSpacing);
    m_sideColumn = new QWidget(m_wideColumn);
    m_sideColumn->setObjectName(u"compose-side-column"_s);
    m_sideColumn->setFixedWidth(sideColumnWidth);
    auto *side = new QVBoxLayout(m_sideColumn);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(16);
    for (ComposeSection section : sideSections)
        side->addWidget(m_frames[section]);
    side->addStretch(1);
    // Only the side column is added here. arrange() inserts the message frame at index 0, which
    // puts it to the left.
    wide->addWidget(m_sideColumn, 0, Qt::AlignTop);

    m_narrowColumn = new QWidget(m_content);
    m_narrowColumn->setObjectName(u"compose-narrow"_s);
    auto *narrow = new QVBoxLayout(m_narrowColumn);
    narrow->setContentsMargins(0, 0, 0, 0);
    narrow->setSpacing(narrowSpacing);
    for (ComposeSection section : sideSections) {
        auto *disclosure = new ComposeDisclosureSection(section, m_narrowColumn);
        m_disclosures.insert(section, disclosure);
        narrow->addWidget(disclosure);
    }
    // Spare height gathers below the last section instead of spreading the sections apart.
    // arrange() inserts the message at index 0, so this stretch stays last.
    narrow->addStretch(1);

    m_columnLayout->addWidget(m_wideColumn);
    m_columnLayout->addWidget(m_narrowColumn);
}

// Replaces what a card contains. The card becomes the parent of the new body, and the body it had
// is deleted, so a caller must not keep using the old one. A null body, or a section without a
// card, changes nothing.
void ComposeStepView::setSectionBody(ComposeSection section, QWidget *body)
{
    AppCard *card = m_cards.value(section);
    if (!card || !body)
        return;
    QPointer<QWidget> old = m_bodies.value(section);
    // Without this return, handing in the current body again would schedule the widget on show for
    // deletion.
    if (old == body)
        return;
    if (old) {
        card->contentLayout()->removeWidget(old);
        // Deleted later, as it may be handling an event; hidden now, so it never shows over the
        // new body meanwhile.
        old->hide();
        old->deleteLater();
    }
    m_bodies.insert(section, body);
    card->contentLayout()->addWidget(body);
    body->show();
}

QWidget *ComposeStepView::sectionBody(ComposeSection section) const
{
    return m_bodies.value(section);
}

// The widget that holds the section in the current arrangement, which scrollTarget() measures. The
// message is in its frame in both.
QWidget *ComposeStepView::sectionWidget(ComposeSection section) const
{
    if (m_wide || section == ComposeSection::message)
        return m_frames.value(section);
    return m_disclosures.value(section);
}

QRect ComposeStepView::columnGeometry() const
{
    return m_columnLayout->columnGeometry();
}

QWidget *ComposeStepView::messageColumn() const
{
    return m_frames.value(ComposeSection::message);
}

// Switches between two columns and one by moving the cards, so the section bodies survive the
// change. It returns at once when the arrangement is already right, which makes it cheap to call
// on every resize.
void ComposeStepView::arrange(bool wide)
{
    if (m_arranged && wide == m_wide)
        return;
    const bool changed = m_arranged;
    m_arranged = true;
    m_wide = wide;
    ComposeSectionFrame *message = m_frames[ComposeSection::message];
    if (wide) {
        // Each card leaves its disclosure section before a frame takes it. It is hidden because it
        // is out of any layout until then.
        for (ComposeSection section : sideSections) {
            if (QWidget *old = m_disclosures[section]->setCard(nullptr))
                old->hide();
        }
        // The sender card is not placed here: updateScreen() below chooses between the full card
        // and the collapsed one.
        m_frames[ComposeSection::recipients]->setCard(m_cards[ComposeSection::recipients]);
        m_frames[ComposeSection::attachments]->setCard(m_cards[ComposeSection::attachments]);
        // Inserting the frame takes it out of the other column's layout and makes it a child of
        // this one. Its stretch of 1 against the side column's 0 gives the message the spare
        // width.
        static_cast<QHBoxLayout *>(m_wideColumn->layout())->insertWidget(0, message, 1, Qt::AlignTop);
        m_columnLayout->setMaximumColumnWidth(contentMaximumWidth - 2 * padding);
        m_narrowColumn->hide();
        m_wideColumn->show();
    } else {
        for (ComposeSection section : sideSections) {
            // For the sender the frame may hold either the full or the collapsed card. Whichever
            // comes back is hidden, and the disclosure section takes the full one.
            if (QWidget *old = m_frames[section]->setCard(nullptr))
                old->hide();
            m_disclosures[section]->setCard(m_cards[section]);
        }
        m_collapsedSender->hide();
        static_cast<QVBoxLayout *>(m_narrowColumn->layout())->insertWidget(0, message);
        m_columnLayout->setMaximumColumnWidth(narrowMaximumWidth);
        m_wideColumn->hide();
        m_narrowColumn->show();
    }
    // Only beside the side column does the message need its width; alone it takes what there is.
    message->setMinimumWidth(wide ? messageMinimumWidth : 0);
    // Changing a widget's parent hides it, so the frame has to be shown again after the move.
    message->show();
    updateScreen();
    // Sent last, when the cards are in place and the screen is updated. The first call, from the
    // constructor, is not a change and sends nothing.
    if (changed)
        emit arrangementChanged(wide);
}

// Brings the current arrangement in line with the model. When wide, only the sender frame can
// change its card; when narrow, each disclosure section gets its header and open state. The
// outlines are set in both cases.
void ComposeStepView::updateScreen()
{
    if (m_wide) {
        ComposeSectionFrame *frame = m_frames[ComposeSection::sender];
        const bool collapsed = m_model.isWideSenderCollapsed();
        m_collapsedSender->setSummary(m_model.senderSummaryText());
        QWidget *shown = collapsed ? static_cast<QWidget *>(m_collapsedSender) : m_cards[ComposeSection::sender];
        // Opened by the user, the collapsed card grows into the whole section from its own
        // height; a card that is whole because of its senders just shows.
        const bool expanding =
            std::exchange(m_openingWideSender, false) && !collapsed && frame->card() == m_collapsedSender;
        // Read before the exchange below, while the collapsed card is still laid out in the frame;
        // it is the height the full card grows from.
        const int collapsedHeight = m_collapsedSender->height();
        if (QWidget *old = frame->setCard(shown))
            old->hide();
        if (expanding && movesSections()) {
            // setCard() has just shown the card, so it is hidden again before the unfolding takes
            // over.
            shown->hide();
            Motion::unfold(*shown, Motion::sectionChange, true, collapsedHeight);
        }
    } else {
        for (ComposeSection section : sideSections) {
            ComposeDisclosureSection *disclosure = m_disclosures[section];
            disclosure->setHeader(m_model.header(section));
            disclosure->setExpanded(m_model.isCompactExpanded(section), movesSections());
        }
    }
    updateOutlines(!reducesMotion());
}

// Sets the outline on both possible holders of a section, and the one not in use is turned off.
// With recipients as the target, the wide arrangement gives frame on and disclosure off, the
// narrow one the reverse. A switch of arrangement therefore leaves no outline behind on the old
// holder.
void ComposeStepView::updateOutlines(bool animated)
{
    for (ComposeSection section : allComposeSections) {
        // The attachments card is never a target and has no outline.
        const bool on = section != ComposeSection::attachments && m_model.isOutlined(section);
        m_frames[section]->outline().setOn(m_wide || section == ComposeSection::message ? on : false, animated);
        // The message has no disclosure section, so the lookup gives null for it.
        if (ComposeDisclosureSection *disclosure = m_disclosures.value(section))
            disclosure->outline().setOn(!m_wide && on, animated);
    }
}

// The preferences may be absent; motion then counts as allowed.
bool ComposeStepView::reducesMotion() const
{
    return m_inputs.accessibility && m_inputs.accessibility->reducesMotion();
}

bool ComposeStepView::movesSections() const
{
    // The screen's first picture, and one not on screen, show their sections as they are.
    return !reducesMotion() && isVisible();
}

void ComposeStepView::setAttentionTarget(const std::optional<ComposeAttentionTarget> &target)
{
    m_model.setAttentionTarget(target);
}

// The scroll bar value that puts the section's top at the top of the view, held within the bar's
// range. A section at 900 with a maximum of 600 gives 600, the end of the page. The result is only
// right once the layout is up to date, which scrollTo() sees to.
int ComposeStepView::scrollTarget(ComposeSection section) const
{
    QWidget *widget = sectionWidget(section);
    if (!widget)
        return 0;
    const int top = widget->mapTo(m_content, QPoint(0, 0)).y();
    return std::clamp(top, 0, m_scroll->verticalScrollBar()->maximum());
}

void ComposeStepView::scrollTo(ComposeSection section)
{
    // The sections just opened are laid out before the place is measured.
    m_columnLayout->activate();
    // A null receiver delivers the waiting layout requests of all widgets now, not only those of
    // the content. Nested cards would otherwise still have their old heights when the target is
    // measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int target = scrollTarget(section);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // A scroll still running would go on writing to the bar, over the value set below.
    m_scrollAnimation->stop();
    if (reducesMotion() || !isVisible()) {
        bar->setValue(target);
        return;
    }
    // Starts from where the bar is now, so a scroll that interrupts another goes on from there
    // without a jump.
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

void ComposeStepView::addAttachments()
{
    // One dialog at a time: a second request brings the open one to the front.
    if (m_fileDialog) {
        m_fileDialog->raise();
        return;
    }
    auto *dialog = new QFileDialog(this);
    dialog->setObjectName(u"compose-attachment-dialog"_s);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setWindowModality(Qt::WindowModal);
    FileDialogs::prepare(*dialog);
    // The returned bool is not needed, because a failed import reaches the user through
    // attachmentErrorChanged(). Cancelling selects no files, so nothing is imported.
    connect(dialog, &QFileDialog::filesSelected, this,
            [this](const QStringList &files) { m_model.importAttachments(files); });
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    m_fileDialog = dialog;
    dialog->open();
}

// The callback is optional; without one the request does nothing.
void ComposeStepView::showContacts(const std::optional<QUuid> &listID) const
{
    if (m_inputs.showContacts)
        m_inputs.showContacts(listID);
}

// Keeps the alert in step with the model's pending list: opened when a list starts to wait, closed
// when none does. The answer comes later through finished(), as open() does not block.
void ComposeStepView::pendingListChanged()
{
    const std::optional<ContactList> &pending = m_model.pendingRecipientList();
    if (!pending) {
        // Closing the alert from here also ends in the finished() handler below. "Byt lista" was
        // not clicked then, so the handler takes the cancel path.
        if (m_listAlert)
            m_listAlert->close();
        return;
    }
    if (m_listAlert)
        return;
    auto *alert = new QMessageBox(this);
    alert->setObjectName(u"compose-list-alert"_s);
    alert->setIcon(QMessageBox::Warning);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Byt mottagarlista?"));
    alert->setWindowTitle(u"Kestrelay"_s);
    alert->setText(title);
    alert->setInformativeText(uiFormat(
        QT_TRANSLATE_NOOP("Kestrelay", "Mottagarna uppdateras från “%@”. Meddelandet och bilagorna påverkas inte."),
        {pending->name}));
    QPushButton *change =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Byt lista")), QMessageBox::AcceptRole);
    change->setObjectName(u"compose-list-alert-change"_s);
    QPushButton *cancel = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    cancel->setObjectName(u"compose-list-alert-cancel"_s);
    // Return accepts the change, while Escape or closing the window counts as "Avbryt".
    alert->setDefaultButton(change);
    alert->setEscapeButton(cancel);
    alert->setWindowModality(Qt::WindowModal);
    connect(alert, &QMessageBox::finished, this, [this, alert, change] {
        // Any way out but "Byt lista" leaves the campaign as it was.
        if (alert->clickedButton() == change)
            m_model.confirmRecipientListChange();
        else
            m_model.cancelRecipientListChange();
        alert->deleteLater();
    });
    m_listAlert = alert;
    alert->open();
}

// Shows the model's attachment error in a single alert, and closes the alert when the error is
// cleared.
void ComposeStepView::attachmentErrorChanged()
{
    if (!m_model.attachmentError()) {
        if (m_attachmentAlert)
            m_attachmentAlert->close();
        return;
    }
    if (m_attachmentAlert) {
        // A further error while the alert is open replaces its text instead of stacking a second
        // alert.
        m_attachmentAlert->setInformativeText(m_model.attachmentErrorMessage());
        return;
    }
    auto *alert = new QMessageBox(this);
    alert->setObjectName(u"compose-attachment-alert"_s);
    alert->setIcon(QMessageBox::Warning);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bilagan kunde inte läggas till"));
    alert->setWindowTitle(u"Kestrelay"_s);
    alert->setText(title);
    alert->setInformativeText(m_model.attachmentErrorMessage());
    QPushButton *ok = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    ok->setObjectName(u"compose-attachment-alert-ok"_s);
    alert->setDefaultButton(ok);
    alert->setEscapeButton(ok);
    alert->setWindowModality(Qt::WindowModal);
    // The only button is both the default and the escape button, so every way of closing the alert
    // ends here and clears the error in the model.
    connect(alert, &QMessageBox::finished, this, [this, alert] {
        m_model.dismissAttachmentError();
        alert->deleteLater();
    });
    m_attachmentAlert = alert;
    alert->open();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and do not count as the screen appearing. The arrangement is chosen before appear(),
// so whatever the model sets off there already meets the right columns.
void ComposeStepView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    arrange(width() >= wideMinimumWidth);
    m_model.appear();
}

void ComposeStepView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Mirrors showEvent(): minimising the window leaves the model shown, so its reactions and a
    // waiting attention target go on.
    if (!event->spontaneous())
        m_model.disappear();
}

void ComposeStepView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of exactly wideMinimumWidth is already wide, the same test as in showEvent().
    arrange(width() >= wideMinimumWidth);
}

} // namespace kestrelay
