/*
 * Shows one control that matches the state of the model's comma split, above a divider and a fixed
 * note. The constructor lays out the divider and the note once, and refresh() then builds the
 * control and puts it on top. A click changes nothing here by itself: it calls one of the two
 * callbacks, and the control stays as built until refresh() is called again. The builders read the
 * model only while they run, so a control is a snapshot of that moment.
 */
#include "views/import/CommaSplitSection.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/FirstFitStack.h"
#include "views/components/OutsideTextLabel.h"
#include "views/import/ContactMappingModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// In pixels. Caps the text beside the remove button as well as the suggestion, where it also
// limits the width asked for by the one-row arrangement.
constexpr int splitTextMaximumWidth = 420;

QLabel *splitSecondaryText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    setPlainTextFormat(label);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

// The model is kept by reference and must outlive the section. Both callbacks are called without a
// check, so neither may be empty. refresh() comes last because it inserts into the layout made
// here, above the divider and the note.
CommaSplitSection::CommaSplitSection(const ContactMappingModel &model, std::function<void(int column)> applySplit,
                                     std::function<void()> removeSplit, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_applySplit(std::move(applySplit))
    , m_removeSplit(std::move(removeSplit))
{
    setObjectName(u"contact-import-comma-split"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(10);
    layout->addWidget(sunkenDivider(this));
    auto *note = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                     "Delar vid det första kommatecknet. Välj sedan vad de "
                                                     "två delarna innehåller. Andra kolumnval och "
                                                     "originalfilen ändras inte.")),
                            this);
    note->setObjectName(u"contact-import-split-note"_s);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setFont(AppFonts::subheadline());
    note->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(note);
    refresh();
}

void CommaSplitSection::refresh()
{
    // Null on the first call, from the constructor. As a QPointer it also turns null if the old
    // control is destroyed some other way.
    if (m_control) {
        // The control may hold the button or menu whose click brought us here.
        m_control->hide();
        // Taken out of the layout at once, so that the old control leaves no item or spacing
        // behind while it waits to be deleted.
        layout()->removeWidget(m_control);
        // Deletion waits for the event loop. Deleting here would destroy a button whose clicked
        // signal is still being delivered further up the call stack.
        m_control->deleteLater();
    }
    // Each case sets a new m_control. The applied and suggestion builders dereference optional
    // parts of the model unchecked, so they may run only in their own case.
    switch (m_model.commaSplitControl()) {
    case CommaSplitControl::applied:
        m_control = makeAppliedRow();
        break;
    case CommaSplitControl::suggestion:
        m_control = makeSuggestion();
        break;
    case CommaSplitControl::menu:
        m_control = makeMenuButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dela kolumn…")));
        break;
    case CommaSplitControl::none: {
        QLabel *text = splitSecondaryText(
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ingen kolumn kan delas vid ett kommatecken.")), this);
        text->setObjectName(u"contact-import-split-none"_s);
        text->setWordWrap(true);
        m_control = text;
        break;
    }
    }
    // The cast holds because the constructor installs a QVBoxLayout. Index 0 keeps the control
    // above the divider and the note, whichever kind it is.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_control);
}

// Describes the split by the file as it was before it: the header of the divided column and, if an
// example is found, one value cut in two. Needs both previewBeforeSplit() and columnSplit() to
// hold a value.
QWidget *CommaSplitSection::makeAppliedRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(u"contact-import-split-applied"_s);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *texts = new QWidget(row);
    texts->setMaximumWidth(splitTextMaximumWidth);
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(4);
    const ContactFilePreview &before = *m_model.previewBeforeSplit();
    // An index into the columns before the split, so it is used with the headers and rows of that
    // preview, not with those of the effective one.
    const int column = m_model.columnSplit()->sourceColumn;
    auto *header = new QLabel(texts);
    header->setObjectName(u"contact-import-split-column"_s);
    setOutsideText(header, contactTextExcerpt(before.headers.at(column)));
    header->setFont(AppFonts::subheadline(QFont::DemiBold));
    textLayout->addWidget(header);
    // Without an example the row shows just the header and the button.
    if (const auto example = commaSplitExample(before.rows, column)) {
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        const auto line = [&](const QString &text, const QString &name) {
            QLabel *label = splitSecondaryText(text, texts);
            label->setObjectName(name);
            label->setFont(AppFonts::subheadline());
            lines->addWidget(label);
        };
        line(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Före kommatecknet: %@"), {outsideText(example->first)}),
             u"contact-import-split-before"_s);
        line(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Efter kommatecknet: %@"), {outsideText(example->second)}),
             u"contact-import-split-after"_s);
        textLayout->addLayout(lines);
    }
    layout->addWidget(texts, 1, Qt::AlignTop);
    layout->addStretch(0);
    auto *remove = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort delningen")), row);
    remove->setObjectName(u"contact-import-remove-split"_s);
    // Keeps Enter in the surrounding dialog from pressing this button.
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, [this] { m_removeSplit(); });
    layout->addWidget(remove, 0, Qt::AlignTop);
    return row;
}

// Offers the suggested column with a button that splits it. One text and one group of buttons
// serve both arrangements, so each arrangement has to set the text's minimum width for itself.
// Needs suggestedColumn to hold a value.
QWidget *CommaSplitSection::makeSuggestion()
{
    auto *stack = new FirstFitStack(this);
    stack->setObjectName(u"contact-import-split-suggestion"_s);
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const int suggested = *m_model.splitAnalysis().suggestedColumn;
    QLabel *text = splitSecondaryText(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "“%@” verkar innehålla två värden."),
                 {outsideText(contactTextExcerpt(m_model.effectivePreview().headers.at(suggested)))}),
        stack);
    text->setObjectName(u"contact-import-split-text"_s);
    text->setWordWrap(true);
    text->setMaximumWidth(splitTextMaximumWidth);
    auto *buttons = new QWidget(stack);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(8);
    auto *split = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dela vid första kommatecknet")), buttons);
    split->setObjectName(u"contact-import-split"_s);
    split->setAccessibleDescription(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapar två egna fält. Välj vad de innehåller i kolumnmatchningen.")));
    split->setAutoDefault(false);
    // The column is captured by value: the click splits the column named in the text, even if the
    // model's suggestion has changed since.
    connect(split, &QPushButton::clicked, this, [this, suggested] { m_applySplit(suggested); });
    buttonLayout->addWidget(split);
    // The menu is left out when it would have no entries.
    if (!m_model.commaSplitMenuColumns().isEmpty())
        buttonLayout->addWidget(makeMenuButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en annan kolumn…"))));
    // Must follow the last addWidget(), as the hint counts the buttons present. Fixed, the group
    // takes just the width that the one-row arrangement reckons with.
    buttons->setFixedSize(buttons->sizeHint());

    // The width of the text on one line plus 2 pixels of slack, at most 420. A text of 300 gives
    // 302; one of 500 gives 420 and wraps.
    const auto textWidth = [text] {
        return std::min(splitTextMaximumWidth, text->fontMetrics().horizontalAdvance(text->text()) + 2);
    };
    // Needs the text, a gap of 12 and the buttons: 302 + 12 + 250 = 564 for a text of 300 and
    // buttons of 250. The 12 must match the row's spacing below, or the width asked for is not the
    // width used.
    stack->addArrangement({[textWidth, buttons] { return textWidth() + 12 + buttons->sizeHint().width(); },
                           [text, buttons, textWidth] {
                               // Its whole text on one line where the row has room for it.
                               text->setMinimumWidth(textWidth());
                               auto *row = new QHBoxLayout;
                               row->setSpacing(12);
                               row->addWidget(text, 0, Qt::AlignVCenter);
                               row->addWidget(buttons, 0, Qt::AlignVCenter);
                               row->addStretch(1);
                               return row;
                           }});
    // Asks for a width of 0, so it fits however narrow the section gets. It belongs last, after
    // the row that is preferred.
    stack->addArrangement({[] { return 0; },
                           [text, buttons] {
                               // Lifts the minimum that the one-row arrangement may have left on
                               // the label, which would otherwise keep the text from wrapping in a
                               // narrow section.
                               text->setMinimumWidth(0);
                               auto *column = new QVBoxLayout;
                               column->setSpacing(8);
                               column->addWidget(text, 0, Qt::AlignLeading);
                               column->addWidget(buttons, 0, Qt::AlignLeading);
                               return column;
                           }});
    return stack;
}

// Lists the splittable columns in a menu, either as the whole control or beside the suggestion's
// button. In the latter case adding it to that layout moves it from this section to the group of
// buttons, so it is deleted with them. The menu is a child of the button and goes the same way.
QWidget *CommaSplitSection::makeMenuButton(const QString &title)
{
    auto *button = new QToolButton(this);
    button->setObjectName(u"contact-import-split-menu"_s);
    button->setText(title);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    menu->setObjectName(u"contact-import-split-menu-items"_s);
    // The index is the model's column number, not the place in the menu: entries for columns 1 and
    // 4 call m_applySplit with 1 and 4.
    for (const auto &[index, header] : m_model.commaSplitMenuColumns()) {
        // An ampersand in a header is text, not a shortcut mark.
        QAction *item = menu->addAction(outsideText(header).replace(u'&', u"&&"_s));
        // A copy to capture: the compilers we build with cannot capture a structured binding.
        const int column = index;
        connect(item, &QAction::triggered, this, [this, column] { m_applySplit(column); });
    }
    button->setMenu(menu);
    // The style draws the menu's arrow over the end of the text without counting it in the size
    // hint: the button is widened by the arrow, so that its whole text shows.
    button->setMinimumWidth(button->sizeHint().width()
                            + button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button));
    return button;
}

} // namespace kestrelay
