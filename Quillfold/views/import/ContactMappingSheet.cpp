/*
 * Builds the dialog for matching a file's columns to contact data and keeps its widgets in step
 * with m_model. The constructor creates the fixed parts once; fillTable then makes the table's
 * cells, and showHeaderChoice and showChoices write the model's state into the widgets. A user's
 * action goes the other way: its handler changes the model first and then redraws, with
 * showChoices for a role or a name and with showPreview when the table itself must be rebuilt. The
 * height has its own path, from eventFilter through measureMiddle to showMiddleHeight. Closing
 * ends in finish, which calls back into m_request.
 */
#include "views/import/ContactMappingSheet.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/ElidedLabel.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/RoundedPanel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/import/CommaSplitSection.h"
#include "views/import/FullNamePersonalizationHelpButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The text is shown literally: by default QLabel guesses whether a text is rich text, and the
// subtitle comes from the caller.
QLabel *secondaryText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QToolButton *segment(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

// m_model is built from m_request.pending after the request was moved into its member, so
// m_request has to stay declared before m_model, and m_scale before m_middleArea. m_scale is the
// body font's real pixel size over 13, never below 1: 13 px gives 1.0, 16.25 px gives 1.25, 11 px
// still gives 1.0. QFontInfo is asked because a font set in points reports no pixel size of its
// own.
ContactMappingSheet::ContactMappingSheet(ContactMappingSheetRequest request, QWidget *parent)
    : QDialog(parent)
    , m_request(std::move(request))
    , m_model(m_request.pending)
    , m_scale(std::max(1.0, QFontInfo(AppFonts::body()).pixelSize() / 13.0))
    , m_middleArea(ContactMappingModel::maximumMiddleContentHeight * m_scale)
{
    setObjectName(u"contact-import-mapping"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj vad kolumnerna innehåller"));
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(minimumSheetWidth);
    setMaximumWidth(maximumSheetWidth);
    resize(minimumSheetWidth, height());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *header = new QWidget(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(24, 24, 24, 24);
    headerLayout->setSpacing(5);
    auto *heading = new QLabel(title, header);
    heading->setFont(AppFonts::title2(QFont::DemiBold));
    heading->setTextFormat(Qt::PlainText);
    headerLayout->addWidget(heading);
    auto *subtitle = secondaryText(m_request.subtitle, header);
    subtitle->setObjectName(u"contact-import-subtitle"_s);
    subtitle->setWordWrap(true);
    headerLayout->addWidget(subtitle);
    layout->addWidget(header);
    layout->addWidget(sunkenDivider(this));

    auto *scroll = new QScrollArea(this);
    m_middle = scroll;
    // The content follows the viewport's width, so a wider sheet reaches it as a Resize event,
    // which eventFilter turns into a new measurement.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setObjectName(u"contact-import-middle"_s);
    m_middleContent = content;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(24, 16, 24, 16);
    contentLayout->setSpacing(12);
    contentLayout->addWidget(makeHeaderRowBox());
    m_table = new QTableWidget(content);
    m_table->setObjectName(u"contact-import-table"_s);
    m_table->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kolumnmatchning")));
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kolumn")),
                                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Exempel från filen")),
                                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera som"))});
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setFixedHeight(qRound(ContactMappingModel::tableHeaderHeight * m_scale));
    m_table->verticalHeader()->setDefaultSectionSize(qRound(ContactMappingModel::tableRowHeight * m_scale));
    // The outer columns keep 170 and 290 and the example takes the rest: at the least sheet width,
    // with no scroll bar, that is 900 - 2 * 24 - 460 = 392, less the table's frame.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_table->setColumnWidth(0, 170);
    m_table->setColumnWidth(2, 290);
    m_table->horizontalHeader()->setMinimumSectionSize(100);
    contentLayout->addWidget(m_table);
    auto *advanced = new QGroupBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avancerat")), content);
    advanced->setObjectName(u"contact-import-advanced"_s);
    advanced->setFont(AppFonts::body(QFont::DemiBold));
    auto *advancedLayout = new QVBoxLayout(advanced);
    m_split = new CommaSplitSection(
        m_model,
        [this](int column) {
            m_model.applyCommaSplit(column);
            showPreview();
        },
        [this] {
            m_model.removeCommaSplit();
            showPreview();
        },
        advanced);
    // The group box's semi-bold font would pass down to its children, so the section gets the body
    // font of its own.
    m_split->setFont(AppFonts::body());
    advancedLayout->addWidget(m_split);
    contentLayout->addWidget(advanced);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    layout->addWidget(sunkenDivider(this));
    layout->addWidget(makeFooter());

    // accept, reject and the window's close button all lead to finished, so finish is the one
    // place that answers the caller.
    connect(this, &QDialog::finished, this, &ContactMappingSheet::finish);
    // Has to follow makeHeaderRowBox and makeFooter: fillTable goes on to showHeaderChoice and
    // showChoices, which write to the segments, the counts, the message and the confirm button.
    fillTable();
    showMiddleHeight();
    // Every new layout of the content, and every new width of it, may change its height.
    content->installEventFilter(this);
}

// The event is only observed and then passed on, so the content still handles it itself.
bool ContactMappingSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_middleContent && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        measureMiddle();
    return QDialog::eventFilter(watched, event);
}

// Wrapped labels make the height depend on the width, so a layout with height for width is asked
// at the viewport's current width; otherwise its size hint serves. showMiddleHeight resizes the
// sheet and may bring further events here, so it runs only when recordMeasuredContentHeight
// returns true.
void ContactMappingSheet::measureMiddle()
{
    QLayout *layout = m_middleContent->layout();
    const int width = m_middle->viewport()->width();
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    if (m_middleArea.recordMeasuredContentHeight(height))
        showMiddleHeight();
}

void ContactMappingSheet::showMiddleHeight()
{
    // Before the first measure: the table and a guess at the boxes around it.
    const qreal estimate = (m_model.tableHeight() + 200) * m_scale;
    // Rounded up so that a fraction of a pixel does not cut the content: 400.2 becomes 401. With a
    // table height of 300 and a scale of 1.25 the estimate is (300 + 200) * 1.25 = 625.
    m_middle->setFixedHeight(qCeil(m_middleArea.height(estimate)));
    m_middle->setVerticalScrollBarPolicy(m_middleArea.showsScrollBar() ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    // The sheet is as tall as its parts: a shorter middle leaves no gap under the footer.
    if (QLayout *sheet = QDialog::layout())
        resize(width(), sheet->totalSizeHint().height());
}

// The segments start unchecked and the text empty; showHeaderChoice sets them from the model once
// the table is filled.
QWidget *ContactMappingSheet::makeHeaderRowBox()
{
    auto *box = new RoundedPanel(10, 14, 0, this);
    box->setObjectName(u"contact-import-header-row"_s);
    box->setFill(palette().color(QPalette::AlternateBase));
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    const QString firstRow = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Första raden"));
    auto *name = new QLabel(firstRow, box);
    name->setFont(AppFonts::body(QFont::DemiBold));
    texts->addWidget(name);
    m_headerChoiceText = secondaryText(QString(), box);
    m_headerChoiceText->setObjectName(u"contact-import-header-row-text"_s);
    m_headerChoiceText->setFont(AppFonts::subheadline());
    m_headerChoiceText->setWordWrap(true);
    texts->addWidget(m_headerChoiceText);
    row->addLayout(texts, 1);
    row->addSpacing(16);

    auto *picker = new QWidget(box);
    picker->setObjectName(u"contact-import-header-row-picker"_s);
    picker->setAccessibleName(firstRow);
    picker->setAccessibleDescription(uiText(QT_TRANSLATE_NOOP(
        "Kestrelay",
        "Bestämmer om den första raden ska användas som namn på kolumnerna eller importeras som en kontakt.")));
    picker->setFixedWidth(260);
    auto *segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_headersButton = segment(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kolumnnamn")), picker);
    m_headersButton->setObjectName(u"contact-import-header-row-headers"_s);
    m_dataButton = segment(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontaktdata")), picker);
    m_dataButton->setObjectName(u"contact-import-header-row-data"_s);
    segments->addWidget(m_headersButton);
    segments->addWidget(m_dataButton);
    auto *group = new QButtonGroup(picker);
    group->setExclusive(true);
    group->addButton(m_headersButton);
    group->addButton(m_dataButton);
    row->addWidget(picker, 0, Qt::AlignVCenter);
    box->contentLayout()->addLayout(row);

    // buttonClicked reports clicks only, so the setChecked calls in showHeaderChoice do not come
    // back here.
    connect(group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        const bool headers = button == m_headersButton;
        // A click on the segment that is already checked is reported too; returning here spares
        // rebuilding the whole table for no change.
        if (headers == m_model.effectivePreview().firstRowContainsHeaders)
            return;
        m_model.setFirstRowContainsHeaders(headers);
        showPreview();
    });
    return box;
}

QWidget *ContactMappingSheet::makeFooter()
{
    auto *footer = new QWidget(this);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(18, 18, 18, 18);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *counts = new QWidget(footer);
    counts->setObjectName(u"contact-import-counts"_s);
    auto *countsLayout = new QHBoxLayout(counts);
    countsLayout->setContentsMargins(0, 0, 0, 0);
    countsLayout->setSpacing(6);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    countsLayout->addWidget(SymbolIcons::label(u"doc"_s, 13, secondary, counts));
    auto *file = new ElidedLabel(Qt::ElideMiddle, counts);
    file->setObjectName(u"contact-import-file-name"_s);
    file->setFont(AppFonts::subheadline(QFont::Medium));
    file->setForegroundRole(QPalette::PlaceholderText);
    file->setOutsideText(m_request.pending.sourceFileName);
    file->setToolTip(outsideTextToolTip(m_request.pending.sourceFileName));
    // As wide as the name, narrower only when the line is short of room: the counts follow it
    // directly, and the line's spare room stays at its end.
    file->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    countsLayout->addWidget(file);
    // Puts the dot before the label, so the line starts with the file name and has a dot between
    // its parts but none at the end.
    const auto separated = [&](QLabel *label) {
        countsLayout->addWidget(secondaryText(u"·"_s, counts));
        label->setFont(AppFonts::subheadline());
        countsLayout->addWidget(label);
    };
    m_rowsFound = secondaryText(QString(), counts);
    separated(m_rowsFound);
    m_emptyRows = secondaryText(QString(), counts);
    separated(m_emptyRows);
    countsLayout->addStretch(1);
    texts->addWidget(counts);
    m_message = new QLabel(footer);
    m_message->setObjectName(u"contact-import-message"_s);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(AppFonts::subheadline());
    QPalette red = m_message->palette();
    red.setColor(QPalette::WindowText, statusToneColor(StatusTone::red, palette()));
    m_message->setPalette(red);
    texts->addWidget(m_message);
    layout->addLayout(texts, 1);

    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), footer);
    cancel->setObjectName(u"contact-import-cancel"_s);
    // Push buttons in a dialog are auto-default: with the focus on this one, Enter would cancel.
    // With that turned off, Enter stays with m_confirm.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    m_confirm = new QPushButton(m_request.actionTitle, footer);
    m_confirm->setObjectName(u"contact-import-confirm"_s);
    m_confirm->setDefault(true);
    ButtonStyles::makeProminent(*m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_confirm);
    return footer;
}

// Makes every row anew from the model's current columns. Cells are placed by column.index while
// m_rows is filled in list order and read by position, so the indexes have to run 0, 1, 2 and on
// in the order of the list.
void ContactMappingSheet::fillTable()
{
    const QList<ContactImportSourceColumn> columns = m_model.sourceColumns();
    m_table->clearContents();
    m_table->setRowCount(int(columns.size()));
    // The entries point to widgets in the cells being replaced, so they go before makeRoleCell
    // appends the new ones.
    m_rows.clear();
    for (const ContactImportSourceColumn &column : columns) {
        auto *label = new QLabel(m_table);
        label->setObjectName(u"contact-import-column-"_s + QString::number(column.index));
        setOutsideText(label, column.label);
        label->setFont(AppFonts::body(QFont::Medium));
        label->setWordWrap(true);
        label->setContentsMargins(8, 0, 8, 0);
        m_table->setCellWidget(column.index, 0, label);
        auto *sample = new ElidedLabel(Qt::ElideRight, m_table);
        const QString sampleText = column.sample.value_or(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga värden")));
        // An example from the file goes through setOutsideText, the sheet's own "Inga värden"
        // through setFullText.
        if (column.sample)
            sample->setOutsideText(sampleText);
        else
            sample->setFullText(sampleText);
        sample->setToolTip(outsideTextToolTip(sampleText));
        sample->setForegroundRole(QPalette::PlaceholderText);
        sample->setContentsMargins(8, 0, 8, 0);
        m_table->setCellWidget(column.index, 1, sample);
        m_table->setCellWidget(column.index, 2, makeRoleCell(column));
    }
    // The table gets its full height, so that the middle area does the scrolling and not the table
    // inside it. A table height of 200 at scale 1.25 with a frame of 1 gives 250 + 2 = 252, the
    // frame counting at top and bottom.
    m_table->setFixedHeight(qRound(m_model.tableHeight() * m_scale) + 2 * m_table->frameWidth());
    showHeaderChoice();
    showChoices();
}

// Makes the picker, the name field, the warning and the help whatever the column's role is;
// showChoices then shows those the role needs, so a new role does not rebuild the cell. While the
// name is hidden, the leading stretch takes the spare room and pushes the picker to the end.
QWidget *ContactMappingSheet::makeRoleCell(const ContactImportSourceColumn &column)
{
    auto *cell = new QWidget(m_table);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(12, 2, 8, 2);
    layout->setSpacing(6);
    layout->addStretch(1);
    RowWidgets row;
    row.role = new QComboBox(cell);
    row.role->setObjectName(u"contact-import-role-"_s + QString::number(column.index));
    row.role->setAccessibleName(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Importera %@ som"), {column.label}));
    // Each item carries its role's number as data, so the handler and showChoices find a role by
    // value and do not depend on the order of the list.
    for (const ContactImportColumnRole role : allContactImportColumnRoles())
        row.role->addItem(title(role), int(role));
    layout->addWidget(row.role);
    row.name = new QLineEdit(cell);
    row.name->setObjectName(u"contact-import-field-name-"_s + QString::number(column.index));
    row.name->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Namn på eget fält")));
    row.name->setAccessibleName(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Namn på eget fält för %@"), {column.label}));
    row.name->setMinimumWidth(100);
    layout->addWidget(row.name, 1);
    row.warning =
        SymbolIcons::label(u"exclamationmark.triangle.fill"_s, 14, statusToneColor(StatusTone::red, palette()), cell);
    row.warning->setObjectName(u"contact-import-field-warning-"_s + QString::number(column.index));
    layout->addWidget(row.warning);
    row.help = new FullNamePersonalizationHelpButton(cell);
    layout->addWidget(row.help);
    // 260 for the content plus the layout's side margins of 12 and 8 makes 280, which fits the
    // third column's 290.
    cell->setMaximumWidth(260 + 20);

    // Copied because column refers into a list local to fillTable, which is gone when the signals
    // come.
    const int index = column.index;
    // activated comes from the user's choice and not from setCurrentIndex in showChoices, so there
    // is no loop. showChoices is enough here; showPreview would replace the very combo box that is
    // sending the signal.
    connect(row.role, &QComboBox::activated, this, [this, index](int position) {
        m_model.setRole(ContactImportColumnRole(m_rows.at(index).role->itemData(position).toInt()), index);
        showChoices();
    });
    // textEdited likewise leaves out setText. The cells stay in place, so the field keeps its
    // focus and cursor while the warning and the confirm button follow each keystroke.
    connect(row.name, &QLineEdit::textEdited, this, [this, index](const QString &text) {
        m_model.setCustomFieldName(index, text);
        showChoices();
    });
    m_rows.append(row);
    return cell;
}

// An exclusive group refuses to uncheck its checked button, yet the two calls work in both
// directions: going from headers to data, setChecked(false) on the headers segment does nothing,
// and setChecked(true) on the data segment then releases it.
void ContactMappingSheet::showHeaderChoice()
{
    const bool headers = m_model.effectivePreview().firstRowContainsHeaders;
    m_headersButton->setChecked(headers);
    m_dataButton->setChecked(!headers);
    m_headerChoiceText->setText(
        headers ? uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Första raden används som kolumnnamn och importeras inte som kontaktdata."))
                : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla rader importeras som kontaktdata.")));
}

// Goes over every row after a change in one, so whatever that change does to the other rows'
// roles, names or issues is shown without being tracked.
void ContactMappingSheet::showChoices()
{
    for (int index = 0; index < m_rows.size(); ++index) {
        const RowWidgets &row = m_rows.at(index);
        const ContactImportColumnRole role = m_model.role(index);
        row.role->setCurrentIndex(row.role->findData(int(role)));
        // What stands beside the picker comes out of its width: for a full name 260 - 6 spacing -
        // 28 for the help button = 226; for a custom field the picker has 132, which leaves 260 -
        // 132 - 6 = 122 for the name while no warning shows.
        const bool custom = role == ContactImportColumnRole::custom;
        const bool fullName = role == ContactImportColumnRole::fullName;
        // The help button stands inside the picker's 260 wide cell.
        row.role->setFixedWidth(custom ? 132 : fullName ? 260 - 6 - row.help->width() : 260);
        row.name->setVisible(custom);
        row.help->setVisible(fullName);
        if (fullName)
            row.help->setExample(m_model.fullNameExample());
        // What is typed stays as typed: the field is set only while the user is not in it.
        if (!row.name->hasFocus() && row.name->text() != m_model.customFieldName(index)) {
            row.name->setText(m_model.customFieldName(index));
            // A name longer than the field shows its beginning, as a header reads.
            row.name->setCursorPosition(0);
        }
        const std::optional<QString> issue = m_model.customFieldNameIssue(index);
        row.warning->setVisible(issue.has_value());
        row.warning->setToolTip(issue.value_or(QString()));
        row.warning->setAccessibleName(issue.value_or(QString()));
    }
    m_rowsFound->setText(m_model.rowsFoundText());
    m_emptyRows->setText(m_model.emptyRowsText());
    const std::optional<QString> message = m_model.validationMessage();
    m_message->setText(message.value_or(QString()));
    // Hidden when there is nothing to say, so the layout gives it no room. Whether the import may
    // go on is asked of canConfirm, not read from the message.
    m_message->setVisible(message.has_value());
    m_confirm->setEnabled(m_model.canConfirm());
}

// Call it after the model has changed, and not from a signal of a widget inside the table, since
// fillTable replaces those cells.
void ContactMappingSheet::showPreview()
{
    fillTable();
    m_split->refresh();
}

// canConfirm is asked again because accept can be reached without the confirm button; an accepted
// close that may not import counts as a cancel. Either callback may be unset and is then skipped.
void ContactMappingSheet::finish(int result)
{
    if (result == QDialog::Accepted && m_model.canConfirm()) {
        if (m_request.importContacts)
            m_request.importContacts(m_model.effectivePreview(), m_model.currentMapping());
    } else if (m_request.cancel) {
        m_request.cancel();
    }
}

} // namespace kestrelay
