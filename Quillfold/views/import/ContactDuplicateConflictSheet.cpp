/*
 * Asks which contact to keep in each group that shares an address, with one box of radio buttons
 * per group. Boxes are built in batches as the scroll bar's value or range changes, so that a long
 * list need not be built whole before the dialog opens. Each choice goes to m_model, whose
 * canResolve() then decides whether the resolve button is enabled. Accepting and rejecting both
 * end in finish(), which hands the choices to one callback or calls the other.
 */
#include "views/import/ContactDuplicateConflictSheet.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/OutsideTextLabel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Boxes built at a time while the list scrolls.
constexpr int conflictBuildBatch = 12;

QLabel *conflictSecondaryLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The scroll area, its content and the group layout must exist before buildVisibleGroups() runs,
// and m_resolve before a choice can be made. That is why the first boxes are built at the very
// end, after the signals are connected.
ContactDuplicateConflictSheet::ContactDuplicateConflictSheet(QList<ContactDuplicateGroup> groups,
                                                             std::function<void()> cancel,
                                                             std::function<void(const QHash<QString, QUuid> &)> resolve,
                                                             QWidget *parent)
    : QDialog(parent)
    , m_model(std::move(groups))
    , m_cancel(std::move(cancel))
    , m_resolveAction(std::move(resolve))
{
    setObjectName(u"duplicate-conflict"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj kontakt att behålla"));
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(minimumSheetSize);
    resize(idealSheetSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *header = new QWidget(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(24, 24, 24, 16);
    headerLayout->setSpacing(6);
    auto *heading = new QLabel(title, header);
    heading->setObjectName(u"duplicate-conflict-title"_s);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(AppFonts::title2(QFont::DemiBold));
    headerLayout->addWidget(heading);
    auto *explanation = conflictSecondaryLabel(header);
    explanation->setText(uiText(
        QT_TRANSLATE_NOOP("Kestrelay",
                          "Flera kontakter använder samma e-postadress. Välj den rad vars uppgifter ska prioriteras. "
                          "Tomma fält fylls från de andra raderna.")));
    headerLayout->addWidget(explanation);
    layout->addWidget(header);
    layout->addWidget(sunkenDivider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"duplicate-conflict-groups"_s);
    // Lets the content grow with the boxes added to it. The scroll range then changes, which calls
    // buildVisibleGroups() again.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is there from the start keeps the viewport's width the same as the list grows, so
    // wrapped lines do not break anew.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_content = new QWidget(m_scroll);
    m_groups = new QVBoxLayout(m_content);
    m_groups->setContentsMargins(24, 16, 24, 16);
    m_groups->setSpacing(12);
    // Stays the last item and takes up spare height, so that a few boxes keep to the top.
    // buildVisibleGroups() inserts before it.
    m_groups->addStretch(1);
    m_scroll->setWidget(m_content);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(sunkenDivider(this));

    auto *footer = new QWidget(this);
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(24, 16, 24, 16);
    auto *note = conflictSecondaryLabel(footer);
    note->setObjectName(u"duplicate-conflict-note"_s);
    note->setFont(AppFonts::subheadline());
    note->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Valet ändrar inte originalfilen.")));
    footerLayout->addWidget(note, 1);
    auto *cancelButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), footer);
    cancelButton->setObjectName(u"duplicate-conflict-cancel"_s);
    cancelButton->setAutoDefault(false);
    // Escape and closing the window also lead to reject(), so they end in finish() just as this
    // button does.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    footerLayout->addWidget(cancelButton);
    m_resolve = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Behåll valda kontakter")), footer);
    m_resolve->setObjectName(u"duplicate-conflict-resolve"_s);
    m_resolve->setDefault(true);
    ButtonStyles::makeProminent(*m_resolve);
    m_resolve->setEnabled(m_model.canResolve());
    connect(m_resolve, &QPushButton::clicked, this, [this] {
        if (!m_model.canResolve())
            return;
        // Must be set before accept(), which emits finished and so runs finish() before it
        // returns. Set afterwards, the flag would still be false there and the cancel callback
        // would be called.
        m_resolved = true;
        accept();
    });
    footerLayout->addWidget(m_resolve);
    layout->addWidget(footer);

    // Both signals are needed: the value changes when the user scrolls, the range when the content
    // or the viewport changes height, as on resizing the dialog.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ContactDuplicateConflictSheet::buildVisibleGroups);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ContactDuplicateConflictSheet::buildVisibleGroups);
    connect(this, &QDialog::finished, this, &ContactDuplicateConflictSheet::finish);
    buildVisibleGroups();
}

// Adds boxes until the content reaches one viewport below the visible part, or no groups are left.
// Boxes are never removed, so m_built is both the number built and the index of the next group,
// and a call with enough in place does nothing.
void ContactDuplicateConflictSheet::buildVisibleGroups()
{
    const int total = int(m_model.groups().size());
    // Before the dialog is laid out the viewport's height says little, so the ideal sheet height
    // is the least reckoned with.
    const int viewport = std::max(m_scroll->viewport()->height(), idealSheetSize.height());
    // With a height of 700 and the list scrolled to 300, the visible part ends at 1000 and boxes
    // are built to at least 1700.
    const int wanted = m_scroll->verticalScrollBar()->value() + 2 * viewport;
    while (m_built < total) {
        // Brings the layout up to date, so that the height compared next includes the batch just
        // inserted.
        m_groups->activate();
        if (m_content->sizeHint().height() >= wanted)
            break;
        // The second condition cuts the last batch short: 30 groups come as 12, 12 and 6.
        // Inserting at count() - 1 puts each box after the earlier ones and before the stretch.
        for (int batch = 0; batch < conflictBuildBatch && m_built < total; ++batch, ++m_built)
            m_groups->insertWidget(m_groups->count() - 1, makeGroupBox(m_built));
    }
}

// Builds the box for one group, an index into the model's groups, with a radio button for each
// contact and a detail line where there is one. The choice is read from the model, so a box built
// late shows what the model holds by then.
QWidget *ContactDuplicateConflictSheet::makeGroupBox(int group)
{
    const ContactDuplicateGroup &shown = m_model.groups().at(group);
    const QString title = DuplicateConflictModel::groupTitle(shown);
    auto *box = new QGroupBox(m_content);
    box->setObjectName(u"duplicate-conflict-group-"_s + QString::number(group));
    box->setTitle(outsideText(title));
    box->setAccessibleName(title);
    box->setFont(AppFonts::body(QFont::DemiBold));
    auto *rows = new QVBoxLayout(box);
    rows->setSpacing(8);
    auto *buttons = new QButtonGroup(box);
    buttons->setExclusive(true);
    const std::optional<QUuid> chosen = m_model.chosen(group);
    for (int row = 0; row < shown.recipients.size(); ++row) {
        const Recipient &recipient = shown.recipients.at(row);
        auto *choice = new QRadioButton(box);
        choice->setObjectName(u"duplicate-conflict-choice-"_s + QString::number(group) + u'-' + QString::number(row));
        const QString name = DuplicateConflictModel::displayName(recipient);
        choice->setText(outsideText(name));
        choice->setFont(AppFonts::body(QFont::Medium));
        choice->setAccessibleName(name);
        // An empty optional equals no id, so a group without a choice starts with no button
        // checked. Set before toggled is connected, so that showing the state does not write it
        // back to the model.
        choice->setChecked(chosen == recipient.id);
        buttons->addButton(choice, row);
        rows->addWidget(choice);
        const QString detail = DuplicateConflictModel::detailLine(recipient);
        if (!detail.isEmpty()) {
            choice->setAccessibleDescription(detail);
            auto *line = conflictSecondaryLabel(box);
            setOutsideText(line, detail);
            line->setFont(AppFonts::subheadline());
            // Indents the line, to set it under the name rather than under the radio mark.
            line->setContentsMargins(24, 0, 0, 0);
            // At most two lines.
            line->setMaximumHeight(2 * line->fontMetrics().lineSpacing());
            rows->addWidget(line);
        }
        const QUuid id = recipient.id;
        // Changing the choice emits toggled twice, for the button switched off and the one
        // switched on. Only the latter is stored. The id is a copy, so the handler keeps no
        // reference into the model's list.
        connect(choice, &QRadioButton::toggled, this, [this, group, id](bool on) {
            if (!on)
                return;
            m_model.choose(group, id);
            m_resolve->setEnabled(m_model.canResolve());
        });
    }
    return box;
}

// Runs once the dialog has closed, whichever way. Being accepted is not enough: m_resolved must be
// set too, and anything else counts as cancelling. Either callback may be empty; a resolved sheet
// without a resolve callback calls nothing, not the cancel one instead.
void ContactDuplicateConflictSheet::finish(int result)
{
    if (result == QDialog::Accepted && m_resolved) {
        if (m_resolveAction)
            m_resolveAction(m_model.choices());
    } else if (m_cancel) {
        m_cancel();
    }
}

} // namespace kestrelay
