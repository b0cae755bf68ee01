/*
 * Builds its widgets once in the constructor and afterwards only updates them: refresh() derives
 * visibility, texts and picker rows from the campaign, the contact lists and the last import
 * summary. A choice in the picker goes the other way, through choose() to the owner's actions, and
 * shows up here once the document reports a change. The summary is the only displayed data kept in
 * the section; it comes in through setSelectionSummary(). An action may be left empty, and each is
 * checked before it is called.
 */
#include "views/compose/RecipientListSection.h"

#include "foundation/Localization.h"
#include "foundation/UuidText.h"
#include "model/Campaign.h"
#include "store/CampaignDocument.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/ComposeStepView.h"
#include "views/compose/RecipientListTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Plain text format makes any markup in a text appear literally. Wrapping is on by default; the
// title and the ready count, which share a row with a stretch, turn it off again so that they stay
// on one line.
QLabel *textLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// Installs the layout on the row widget, which then owns it. The zero margins keep the row's
// contents flush with the section's edges.
QHBoxLayout *rowLayout(QWidget *row, int spacing)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

RecipientListSection::RecipientListSection(CampaignDocument &document, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_actions(std::move(actions))
{
    setObjectName(u"compose-recipients"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // The builders add to layout(), so the layout has to be set before they run, and their order
    // is the order on screen from top to bottom.
    buildHeader();
    buildListControls();
    buildEmptyRegisterCard();

    // Other parts of the campaign change without affecting anything shown here, so they cause no
    // redraw. With the section as context object, the connection ends when the section is
    // destroyed.
    connect(&m_document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        if (parts & (CampaignPart::recipients | CampaignPart::contactLists))
            refresh();
    });
    // Has to come after the three builders, because refresh() uses their widgets without null
    // checks.
    refresh();
}

// The section is created without a parent, so the caller has to place it in a widget that takes
// ownership. The actions hold references to the step and its model, which therefore must outlive
// the section's use of them.
RecipientListSection *RecipientListSection::forComposeStep(ComposeStepView &step)
{
    ComposeModel &model = step.model();
    Actions actions;
    actions.requestList = [&model](const ContactList &list) { model.requestRecipientList(list); };
    actions.refreshList = [&model](const ContactList &list) { model.refreshRecipientList(list); };
    actions.showContacts = [&step](const std::optional<QUuid> &listID) { step.showContacts(listID); };
    auto *section = new RecipientListSection(step.inputs().document, std::move(actions));
    // Signals report only later changes, so a summary the model already has must be set by hand
    // before connecting.
    section->setSelectionSummary(model.listSelectionSummary());
    connect(&model, &ComposeModel::changed, section,
            [section, &model] { section->setSelectionSummary(model.listSelectionSummary()); });
    return section;
}

void RecipientListSection::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = rowLayout(header, 6);
    row->addWidget(SymbolIcons::label(u"person.3.sequence"_s, 16, palette().color(QPalette::Highlight), header));
    auto *title =
        textLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare")), AppFonts::body(QFont::DemiBold), header);
    title->setObjectName(u"compose-recipients-title"_s);
    title->setWordWrap(false);
    row->addWidget(title);
    row->addStretch(1);
    auto *lists = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Listor")), header);
    lists->setObjectName(u"compose-recipients-lists"_s);
    lists->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa kontakthanteringen")));
    connect(lists, &QPushButton::clicked, this, [this] {
        // The campaign is read at the click, not when the button is built, so the library opens at
        // the list that is current by then. The stored list id is passed on unchecked, even when
        // that list has since been deleted.
        if (!m_actions.showContacts)
            return;
        const std::optional<Campaign> shown = campaign();
        m_actions.showContacts(shown ? shown->recipientSourceListID : std::nullopt);
    });
    row->addWidget(lists);
    layout()->addWidget(header);

    m_prompt = textLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en sparad kontaktlista för utskicket.")),
                         AppFonts::subheadline(), this);
    m_prompt->setObjectName(u"compose-recipients-prompt"_s);
    m_prompt->setForegroundRole(QPalette::PlaceholderText);
    layout()->addWidget(m_prompt);
}

void RecipientListSection::buildListControls()
{
    m_listControls = new QWidget(this);
    auto *column = new QVBoxLayout(m_listControls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    m_picker = new QComboBox(m_listControls);
    m_picker->setObjectName(u"compose-recipients-picker"_s);
    m_picker->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontaktlista")));
    m_picker->setMaximumWidth(pickerMaximumWidth);
    // The width follows the entries, but not past pickerMaximumWidth, so one long list name cannot
    // stretch the section.
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_picker->setMinimumContentsLength(12);
    // Only the user's choices count; the redraws set the shown entry under a signal blocker.
    connect(m_picker, &QComboBox::activated, this, &RecipientListSection::choose);
    column->addWidget(m_picker, 0, Qt::AlignLeading);

    m_legacyNotice = new QWidget(m_listControls);
    m_legacyNotice->setObjectName(u"compose-recipients-legacy"_s);
    auto *legacy = rowLayout(m_legacyNotice, 6);
    legacy->addWidget(
        SymbolIcons::label(u"info.circle"_s, 14, palette().color(QPalette::PlaceholderText), m_legacyNotice), 0,
        Qt::AlignTop);
    auto *legacyText = textLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                          "Utskicket har äldre eller manuellt inlagda mottagare. Välj "
                                                          "en sparad lista för det nya förenklade flödet.")),
                                 AppFonts::subheadline(), m_legacyNotice);
    legacyText->setForegroundRole(QPalette::PlaceholderText);
    legacy->addWidget(legacyText, 1);
    column->addWidget(m_legacyNotice);

    m_statusRow = new QWidget(m_listControls);
    m_statusRow->setObjectName(u"compose-recipients-status"_s);
    auto *status = rowLayout(m_statusRow, 9);
    status->setContentsMargins(0, 2, 0, 0);
    auto *check = SymbolIcons::label(u"checkmark.circle.fill"_s, 14, palette().color(QPalette::Highlight), m_statusRow);
    // The count beside it says the same.
    check->setAccessibleName(QString());
    check->setAccessibleDescription(QString());
    status->addWidget(check);
    m_readyCount = textLabel(QString(), AppFonts::subheadline(QFont::DemiBold), m_statusRow);
    m_readyCount->setObjectName(u"compose-recipients-ready"_s);
    m_readyCount->setWordWrap(false);
    status->addWidget(m_readyCount);
    // The row's own spacing keeps at least 8 between the count and the button.
    status->addStretch(1);
    auto *refreshButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Uppdatera")), m_statusRow);
    refreshButton->setObjectName(u"compose-recipients-refresh"_s);
    refreshButton->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hämta en ny kopia efter att listan har ändrats")));
    connect(refreshButton, &QPushButton::clicked, this, [this] {
        // The list is looked up again at the click, so the action gets its present contents; if it
        // is gone by then, nothing is called.
        if (const std::optional<ContactList> list = currentList(); list && m_actions.refreshList)
            m_actions.refreshList(*list);
    });
    status->addWidget(refreshButton);
    column->addWidget(m_statusRow);

    m_skippedRow = new QWidget(m_listControls);
    m_skippedRow->setObjectName(u"compose-recipients-skipped"_s);
    auto *skipped = rowLayout(m_skippedRow, 6);
    const QColor orange = statusToneColor(StatusTone::orange, palette());
    skipped->addWidget(SymbolIcons::label(u"exclamationmark.triangle"_s, 14, orange, m_skippedRow), 0, Qt::AlignTop);
    m_skippedText = textLabel(QString(), AppFonts::subheadline(), m_skippedRow);
    m_skippedText->setObjectName(u"compose-recipients-skipped-text"_s);
    // Changes a copy of the label's own palette so that only the text colour differs, matching the
    // icon beside it.
    QPalette skippedPalette = m_skippedText->palette();
    skippedPalette.setColor(QPalette::WindowText, orange);
    m_skippedText->setPalette(skippedPalette);
    skipped->addWidget(m_skippedText, 1);
    column->addWidget(m_skippedRow);

    layout()->addWidget(m_listControls);
}

void RecipientListSection::buildEmptyRegisterCard()
{
    m_emptyRegister = new QWidget(this);
    m_emptyRegister->setObjectName(u"compose-recipients-empty"_s);
    auto *column = new QVBoxLayout(m_emptyRegister);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // The row widget is created inside the call and fetched back on the next line: parentWidget()
    // of a layout is the widget it was installed on.
    auto *row = rowLayout(new QWidget(m_emptyRegister), 10);
    QWidget *rowWidget = row->parentWidget();
    row->addWidget(SymbolIcons::label(u"person.3.fill"_s, 22, palette().color(QPalette::PlaceholderText), rowWidget));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(textLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa din första kontaktlista")),
                               AppFonts::subheadline(QFont::DemiBold), rowWidget));
    auto *message = textLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera kontakter och spara dem som en lista.")),
                              AppFonts::subheadline(), rowWidget);
    message->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(message);
    row->addLayout(texts, 1);
    column->addWidget(rowWidget);

    auto *open = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna listor")), m_emptyRegister);
    open->setObjectName(u"compose-recipients-open-lists"_s);
    ButtonStyles::makeProminent(*open);
    connect(open, &QPushButton::clicked, this, [this] {
        if (m_actions.showContacts)
            m_actions.showContacts(std::nullopt);
    });
    column->addWidget(open, 0, Qt::AlignLeading);

    layout()->addWidget(m_emptyRegister);
}

void RecipientListSection::setSelectionSummary(const std::optional<ImportSummary> &summary)
{
    m_summary = summary;
    refresh();
}

// The document hands out a fresh campaign when the stored one is gone. Its id then differs from
// campaignID(), and that mismatch is how absence is detected here.
std::optional<Campaign> RecipientListSection::campaign() const
{
    Campaign campaign = m_document.campaign();
    if (campaign.id != m_document.campaignID())
        return std::nullopt;
    return campaign;
}

// Empty in three cases: the campaign is gone, it names no source list, or the list it names is no
// longer saved. Returns a copy, so the result stays valid when the document changes afterwards.
std::optional<ContactList> RecipientListSection::currentList() const
{
    const std::optional<Campaign> shown = campaign();
    if (!shown || !shown->recipientSourceListID)
        return std::nullopt;
    for (const ContactList &list : m_document.contactLists()) {
        if (list.id == *shown->recipientSourceListID)
            return list;
    }
    return std::nullopt;
}

// Safe to repeat at any time, since it sets every state anew and calls none of the actions. The
// list controls and the empty register card exclude each other: exactly one of them is shown,
// depending on whether any list is saved.
void RecipientListSection::refresh()
{
    const std::optional<Campaign> shown = campaign();
    const std::optional<ContactList> current = currentList();
    QList<ContactList> lists = m_document.contactLists();
    // Sorts a local copy, which leaves the document's own order alone.
    sortContactListsByName(lists);

    m_prompt->setVisible(!current);
    m_listControls->setVisible(!lists.isEmpty());
    m_emptyRegister->setVisible(lists.isEmpty());
    fillPicker(lists, current ? std::optional(current->id) : std::nullopt);
    // Recipients without a current list are either entered without one or left over from a list
    // that was deleted. The notice sits inside the list controls, so it stays hidden with them
    // when no list is saved.
    m_legacyNotice->setVisible(!current && shown && !shown->recipients.isEmpty());
    m_statusRow->setVisible(current.has_value());
    // A missing campaign counts as 0, though the row is hidden then, since there is no current
    // list either.
    m_readyCount->setText(RecipientListTexts::readyCount(shown ? shown->pendingCount() : 0));
    // The skipped line depends on the summary alone and not on whether a list is current.
    const std::optional<QString> skipped = RecipientListTexts::skippedLine(m_summary);
    m_skippedText->setText(skipped.value_or(QString()));
    m_skippedRow->setVisible(skipped.has_value());
}

// Builds the wanted rows first and compares them with the picker's, so that it is refilled only on
// a difference. Titles and ids run in parallel; row 0 is the prompt and carries an empty id.
void RecipientListSection::fillPicker(const QList<ContactList> &lists, const std::optional<QUuid> &currentID)
{
    QStringList titles{uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en sparad lista"))};
    QStringList ids{QString()};
    int current = 0;
    for (const ContactList &list : lists) {
        // The size before appending is the row this list will get. With lists A and B and B
        // current, titles holds 1 entry at A and 2 at B, so current becomes 2; with no match it
        // stays 0, the prompt.
        if (currentID && list.id == *currentID)
            current = int(titles.size());
        titles.append(RecipientListTexts::listOption(list));
        ids.append(uuidText(list.id));
    }
    // Other campaigns change all the time (a run in progress, typing): an open picker stays as it is
    // unless its own entries changed.
    bool same = m_picker->count() == titles.size();
    // Ids are compared as well as titles, because two lists can have the same name and size. The
    // loop ends at the first difference, and does not start when the counts differ, so no index is
    // out of range.
    for (int i = 0; same && i < titles.size(); ++i)
        same = m_picker->itemText(i) == titles.at(i) && m_picker->itemData(i).toString() == ids.at(i);
    // Blocks the picker's signals until the function returns, covering both the refill and the
    // index change.
    const QSignalBlocker blocker(m_picker);
    if (!same) {
        m_picker->clear();
        for (qsizetype i = 0; i < titles.size(); ++i)
            m_picker->addItem(titles.at(i), ids.at(i));
    }
    // Needed even when the rows are unchanged, since the user may have moved the picker to another
    // row.
    m_picker->setCurrentIndex(current);
}

void RecipientListSection::choose(int index)
{
    // Read before refresh() below, which may refill the picker and leave the index pointing at
    // another list.
    const QString chosen = m_picker->itemData(index).toString();
    const std::optional<ContactList> current = currentList();
    std::optional<ContactList> list;
    for (const ContactList &saved : m_document.contactLists()) {
        // The ids are compared in the text form fillPicker() stored. The match is copied out, so
        // it survives the redraw.
        if (uuidText(saved.id) == chosen) {
            list = saved;
            break;
        }
    }
    // The picker keeps showing the campaign's list: a choice that waits for confirmation, or is
    // cancelled, has not changed it, and one applied at once redraws the section anyway.
    refresh();
    // "Välj en sparad lista", a list deleted meanwhile and the campaign's own list change nothing.
    if (!list || (current && current->id == list->id) || !m_actions.requestList)
        return;
    m_actions.requestList(*list);
}

} // namespace kestrelay
