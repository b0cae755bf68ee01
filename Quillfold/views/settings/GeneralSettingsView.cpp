/*
 * Builds the general settings pane and the sheet for adding a language, and keeps both in step
 * with the settings store. Controls write straight to the store and do not update the widgets
 * themselves; the store's change signal then runs refresh(), which reads the values again through
 * GeneralSettingsRules. A change in the mail connection takes the same path. The groups must be
 * built before the first refresh(), because it writes to their widgets without checking them. The
 * picker gets the codes to leave out and a callback that stores the clicked one, so it does not
 * touch the store itself.
 */
#include "views/settings/GeneralSettingsView.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "richtext/MailTextStyle.h"
#include "views/components/AppFonts.h"
#include "views/components/RoundedPanel.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/GeneralSettingsRules.h"
#include "views/settings/SheetParts.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace Rules = GeneralSettingsRules;

namespace {

constexpr int generalPaneMargin = 20;
constexpr int generalGroupSpacing = 16;
constexpr int previewSpacing = 8;
constexpr qreal previewRadius = 8;
constexpr int previewPadding = 12;
constexpr int languageRowSpacing = 10;
constexpr int languageSymbolWidth = 18;
constexpr int swatchSize = 22;

// Both keys are only read here, to show the addresses; the pane has no control that changes them.
const QString setupDefaultSenderKey = u"kestrelay.defaultSenderAddress"_s;
const QString setupTestAddressKey = u"testRecipientEmail"_s;

// The keys are zero-terminated UTF-16 arrays, and without a length fromUtf16 reads up to the
// terminator.
QString styleKey(const char16_t *key)
{
    return QString::fromUtf16(key);
}

// Reads the three values separately, so a missing one keeps the default of MailTextStyle while the
// others still apply. The result is not normalised: refreshStyle() needs the raw font name to find
// the combo box entry, and callers that draw or edit the style call normalized() themselves.
MailTextStyle storedStyle(const SettingsStore &settings)
{
    MailTextStyle style;
    style.fontFamily = settings.string(styleKey(MailTextSettingsKeys::fontFamily)).value_or(style.fontFamily);
    style.pointSize = settings.number(styleKey(MailTextSettingsKeys::pointSize)).value_or(style.pointSize);
    style.textColorHex = settings.string(styleKey(MailTextSettingsKeys::color)).value_or(style.textColorHex);
    return style;
}

// The default for Inputs::chooseColor. QColorDialog reports a cancelled dialog as an invalid
// colour, which is turned into an empty optional here so that chooseColor() can leave the store
// alone.
std::optional<QColor> chooseColorInDialog(QWidget *parent, const QColor &current)
{
    const QColor chosen = QColorDialog::getColor(current, parent, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfärg")));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QLabel *generalSecondary(const QString &text, QWidget *parent)
{
    return SheetParts::secondaryText(text, AppFonts::subheadline(), parent);
}

} // namespace

// Stores the inputs, fills in the colour chooser if none came, builds the groups from top to
// bottom and only then connects the signals. The closing refresh() gives the first values, since
// the signals report only later changes.
GeneralSettingsView::GeneralSettingsView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"settings-general"_s);
    if (!m_inputs.chooseColor)
        m_inputs.chooseColor = chooseColorInDialog;
    QVBoxLayout *column = SheetParts::scrollingColumn(this, generalPaneMargin, generalGroupSpacing);
    column->addWidget(makeSetupGroup());
    column->addWidget(makeStyleGroup());
    column->addWidget(makeLanguageGroup());
    column->addStretch(1);

    // The slot takes no key, so a change of any setting reads the whole pane again;
    // refreshLanguages() limits the cost by skipping an unchanged list.
    connect(&m_inputs.settings.notifier(), &SettingsNotifier::changed, this, &GeneralSettingsView::refresh);
    connect(&m_inputs.mailService, &MailService::connectionStateChanged, this, &GeneralSettingsView::refresh);
    refresh();
}

// Adds one row to the setup form and returns its value label for refresh() to fill. The form must
// already sit in the group's layout, as its parentWidget() is null before that; makeSetupGroup()
// therefore adds the form to the column first.
QLabel *GeneralSettingsView::valueLabel(QFormLayout *form, const QString &label, const QString &name)
{
    auto *value = new QLabel(form->parentWidget());
    value->setObjectName(name);
    // Stored addresses are shown character for character; with automatic detection, text in angle
    // brackets could be taken for markup.
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, value);
    return value;
}

QWidget *GeneralSettingsView::makeSetupGroup()
{
    auto *group = new QGroupBox(u"Kestrelay"_s, this);
    group->setObjectName(u"settings-general-setup"_s);
    auto *column = new QVBoxLayout(group);
    auto *form = new QFormLayout;
    // The value labels must fill the field column for their right alignment to reach the pane's
    // edge; some platform styles otherwise keep fields at their size hint.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addLayout(form);
    m_setupStatus = valueLabel(form, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inställning")), u"settings-setup-status"_s);
    m_permissions =
        valueLabel(form, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Behörigheter")), u"settings-setup-permissions"_s);
    m_sender =
        valueLabel(form, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Standardavsändare")), u"settings-setup-sender"_s);
    m_testAddress =
        valueLabel(form, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testadress")), u"settings-setup-test-address"_s);

    // Created without text, because the title depends on how far the setup came and refresh() sets
    // it.
    m_resume = new QPushButton(SymbolIcons::icon(u"sparkles"), {}, group);
    m_resume->setObjectName(u"resume-setup-button"_s);
    connect(m_resume, &QPushButton::clicked, this, &GeneralSettingsView::resumeSetup);
    column->addWidget(m_resume, 0, Qt::AlignLeft);
    column->addWidget(generalSecondary(
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Assistenten öppnas i huvudfönstret. Där kan du kontrollera behörigheter "
                                 "för Apple Mail, avsändare, signatur och testadress.")),
        group));
    return group;
}

QWidget *GeneralSettingsView::makeStyleGroup()
{
    auto *group = new QGroupBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Standardtext")), this);
    group->setObjectName(u"settings-general-style"_s);
    auto *column = new QVBoxLayout(group);
    auto *form = new QFormLayout;
    column->addLayout(form);

    m_font = new QComboBox(group);
    m_font->setObjectName(u"settings-font"_s);
    // The name is both the visible text and the item data: the data is what gets stored and what
    // refreshStyle() searches for.
    for (MailTextFontChoice choice : allMailTextFontChoices())
        m_font->addItem(mailTextFontChoiceName(choice), mailTextFontChoiceName(choice));
    // activated comes only from a choice by the user, not from setCurrentIndex(), so
    // refreshStyle() can move the selection without writing the value back to the store. The size
    // box relies on the same thing.
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        m_inputs.settings.setValue(styleKey(MailTextSettingsKeys::fontFamily), m_font->itemData(index).toString());
    });
    form->addRow(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Typsnitt")), m_font);

    m_size = new QComboBox(group);
    m_size->setObjectName(u"settings-size"_s);
    for (int size : Rules::pointSizes())
        m_size->addItem(Rules::pointSizeText(size), size);
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        // The item holds an int but the store gets a double, 12 as 12.0, which storedStyle() reads
        // back through number().
        m_inputs.settings.setValue(styleKey(MailTextSettingsKeys::pointSize), double(m_size->itemData(index).toInt()));
    });
    form->addRow(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Storlek")), m_size);

    m_swatch = new QPushButton(group);
    m_swatch->setObjectName(u"settings-color"_s);
    m_swatch->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfärg")));
    // Twice as wide as high, 44 by 22.
    m_swatch->setFixedSize(2 * swatchSize, swatchSize);
    connect(m_swatch, &QPushButton::clicked, this, &GeneralSettingsView::chooseColor);
    form->addRow(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfärg")), m_swatch);

    auto *preview = new QVBoxLayout;
    preview->setSpacing(previewSpacing);
    QLabel *caption = generalSecondary(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förhandsvisning")), group);
    caption->setFont(AppFonts::subheadline(QFont::Medium));
    preview->addWidget(caption);
    auto *card = new RoundedPanel(previewRadius, previewPadding, 0, group);
    card->setObjectName(u"settings-preview-card"_s);
    // White whatever the theme, because the text colour is a fixed stored value and does not
    // follow the palette.
    card->setFill(Qt::white);
    QColor border = palette().color(QPalette::Mid);
    border.setAlphaF(0.65);
    card->setStroke(border, 1.0);
    m_preview =
        new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hej Anna, det här är ett exempel på mejltext.")), card);
    m_preview->setObjectName(u"settings-preview"_s);
    m_preview->setWordWrap(true);
    card->contentLayout()->addWidget(m_preview);
    preview->addWidget(card);
    column->addLayout(preview);

    auto *reset = new QHBoxLayout;
    reset->addWidget(
        generalSecondary(
            uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                     "Används i nya utskick och nya signaturer. Befintligt innehåll ändras inte.")),
            group),
        1);
    auto *resetButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ standard")), group);
    resetButton->setObjectName(u"settings-reset-style"_s);
    // Only the store is reset here; its change signal brings the combo boxes, the swatch and the
    // preview up to date.
    connect(resetButton, &QPushButton::clicked, this, [this] { Rules::resetTextStyle(m_inputs.settings); });
    reset->addWidget(resetButton);
    column->addLayout(reset);
    return group;
}

QWidget *GeneralSettingsView::makeLanguageGroup()
{
    auto *group = new QGroupBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Språk i utskick")), this);
    group->setObjectName(u"settings-general-languages"_s);
    auto *column = new QVBoxLayout(group);
    // Starts empty and is filled by refreshLanguages(), which can replace the rows without moving
    // the add button below them.
    m_languageRows = new QVBoxLayout;
    column->addLayout(m_languageRows);
    auto *add =
        new QPushButton(SymbolIcons::icon(u"plus"), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till språk")), group);
    add->setObjectName(u"settings-add-language"_s);
    connect(add, &QPushButton::clicked, this, &GeneralSettingsView::showLanguagePicker);
    column->addWidget(add, 0, Qt::AlignLeft);
    column->addWidget(generalSecondary(
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Datorns grundspråk och engelska är alltid tillgängliga. Språk du lägger "
                                 "till visas i utskickets språkmeny och kan få egna avsändarsignaturer.")),
        group));
    return group;
}

// Reads everything again and writes it to the widgets. A call that arrives while another is
// running returns at once, so a signal raised during the update cannot start a second one inside
// it. The guard resets the flag on leaving the function.
void GeneralSettingsView::refresh()
{
    if (m_refreshing)
        return;
    QScopedValueRollback guard(m_refreshing, true);
    m_setupStatus->setText(Rules::setupStatusText(m_inputs.settings));
    m_permissions->setText(Rules::permissionsText(m_inputs.mailService));
    m_sender->setText(Rules::storedAddressText(m_inputs.settings, setupDefaultSenderKey));
    m_testAddress->setText(Rules::storedAddressText(m_inputs.settings, setupTestAddressKey));
    m_resume->setText(Rules::resumeSetupTitle(m_inputs.settings));
    // The title changes with the setup state, so the accessible name has to be set along with it.
    m_resume->setAccessibleName(m_resume->text());
    refreshStyle();
    refreshLanguages();
}

// Uses the stored style in two forms. The combo boxes show the raw values, so a value that is not
// offered leaves them without a selection: a stored size of 15 is not in pointSizes(), and the
// index becomes -1. The swatch and the preview use the normalised style instead. An empty box next
// to a styled preview is therefore a valid state.
void GeneralSettingsView::refreshStyle()
{
    const MailTextStyle stored = storedStyle(m_inputs.settings);
    // findData() gives -1 for a font that is not offered, which clears the selection.
    m_font->setCurrentIndex(m_font->findData(stored.fontFamily));
    const std::optional<int> size = Rules::offeredPointSize(m_inputs.settings);
    m_size->setCurrentIndex(size ? m_size->findData(*size) : -1);

    const MailTextStyle style = stored.normalized();
    const QColor colour = style.textColor();
    // HexRgb writes the colour as #rrggbb without alpha, a form the style sheet can read.
    m_swatch->setStyleSheet(u"background-color: %1; border: 1px solid palette(mid); border-radius: 4px;"_s.arg(
        colour.name(QColor::HexRgb)));
    QFont font(style.fontFamily);
    font.setPointSizeF(style.pointSize);
    m_preview->setFont(font);
    QPalette colours = m_preview->palette();
    // A plain QLabel draws its text with WindowText, so this role alone recolours the preview
    // line.
    colours.setColor(QPalette::WindowText, colour);
    m_preview->setPalette(colours);
}

// Rebuilds the language rows, but only when the list differs from the one on screen. Each row is
// reduced to its code and role number, such as sv:0 for the system language, en:1 for the built-in
// one and fr:2 for an added one. Changes to other settings thus leave the row widgets and their
// focus alone.
void GeneralSettingsView::refreshLanguages()
{
    const QList<Rules::LanguageRow> rows = Rules::languageRows(m_inputs.settings, m_inputs.systemLanguageCode);
    QStringList shown;
    for (const Rules::LanguageRow &row : rows)
        shown.append(row.language.code + u':' + QString::number(int(row.role)));
    if (shown == m_shownLanguages)
        return;
    m_shownLanguages = shown;
    // takeAt() hands over the layout item, and deleting that does not delete its widget, so both
    // are deleted, the widget first because it is reached through the item.
    while (QLayoutItem *item = m_languageRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // For a nested layout this is the widget of the outermost one, here the language group, so new
    // rows get the same owner as the old.
    QWidget *host = m_languageRows->parentWidget();
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    for (const Rules::LanguageRow &row : rows) {
        auto *line = new QWidget(host);
        line->setObjectName(u"settings-language-row"_s);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->setSpacing(languageRowSpacing);
        QLabel *symbol =
            SymbolIcons::label(row.role == Rules::LanguageRole::system ? u"macbook" : u"character.book.closed",
                               QFontMetrics(AppFonts::body()).height(), secondary, line);
        // A fixed width lines up the names although the two symbols may differ in width.
        symbol->setFixedWidth(languageSymbolWidth);
        layout->addWidget(symbol);
        const QString name = CampaignLanguage::displayName(row.language.code);
        auto *label = new QLabel(name, line);
        label->setObjectName(u"settings-language-name"_s);
        layout->addWidget(label, 1);
        switch (row.role) {
        case Rules::LanguageRole::system:
            layout->addWidget(generalSecondary(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Grundspråk")), line));
            break;
        case Rules::LanguageRole::builtIn:
            layout->addWidget(generalSecondary(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inbyggt")), line));
            break;
        // Only added languages get a button; the system language and English stay in the list.
        case Rules::LanguageRole::added: {
            auto *remove = new QToolButton(line);
            remove->setObjectName(u"settings-remove-language"_s);
            remove->setAutoRaise(true);
            remove->setIcon(SymbolIcons::icon(u"minus.circle"));
            // The name goes into the tooltip and the accessible name, so several identical minus
            // buttons can be told apart: French gives "Ta bort Franska".
            const QString help = uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort %@"), {name});
            remove->setToolTip(help);
            remove->setAccessibleName(help);
            // The code is captured by value because the row list is local to this call, while the
            // button lives on. The click only changes the store; the row goes when the change
            // signal leads back here.
            connect(remove, &QToolButton::clicked, this,
                    [this, code = row.language.code] { Rules::removeLanguage(m_inputs.settings, code); });
            layout->addWidget(remove);
            break;
        }
        }
        m_languageRows->addWidget(line);
    }
}

// Searches the whole pane for a label by object name and gives an empty string when there is none,
// so an unknown name looks the same as an empty value.
QString GeneralSettingsView::valueText(const QString &rowName) const
{
    const auto *label = findChild<QLabel *>(rowName);
    return label ? label->text() : QString();
}

// Reads the texts from the row widgets rather than the store, so it tells what is on screen.
QStringList GeneralSettingsView::languageRowTexts() const
{
    QStringList texts;
    for (int index = 0; index < m_languageRows->count(); ++index) {
        QWidget *row = m_languageRows->itemAt(index)->widget();
        if (!row)
            continue;
        QStringList parts;
        // The symbol label carries a picture and no text, so the empty check drops it. What
        // remains is the name and, for a row that is not an added one, its role, joined as
        // "Svenska | Grundspråk".
        for (QLabel *label : row->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                parts.append(label->text());
        }
        // The remove button shows only an icon, so a minus sign stands for it: "Franska | −".
        if (row->findChild<QToolButton *>(u"settings-remove-language"_s))
            parts.append(u"−"_s);
        texts.append(parts.join(u" | "_s));
    }
    return texts;
}

void GeneralSettingsView::resumeSetup()
{
    if (m_inputs.resumeSetup)
        m_inputs.resumeSetup();
}

// Opens the chooser on the normalised colour, the same one the swatch shows. A cancelled choice
// writes nothing; a chosen colour is stored as hex text and reaches the widgets through the change
// signal.
void GeneralSettingsView::chooseColor()
{
    const QColor current = storedStyle(m_inputs.settings).normalized().textColor();
    const std::optional<QColor> chosen = m_inputs.chooseColor(this, current);
    if (!chosen)
        return;
    m_inputs.settings.setValue(styleKey(MailTextSettingsKeys::color), hexColorString(*chosen));
}

// Opens at most one picker at a time. The languages already listed, including the system's and
// English, are left out. open() returns at once, so the choice arrives later through the callback.
void GeneralSettingsView::showLanguagePicker()
{
    if (m_picker)
        return;
    QSet<QString> excluded;
    for (const Rules::LanguageRow &row : Rules::languageRows(m_inputs.settings, m_inputs.systemLanguageCode))
        excluded.insert(row.language.code);
    auto *picker = new AdditionalLanguagePicker(
        excluded, [this](const QString &code) { Rules::addLanguage(m_inputs.settings, code); }, this);
    // Closing the sheet deletes it, and m_picker, a QPointer, then becomes null by itself, which
    // lets the next call open a new one.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowModality(Qt::WindowModal);
    m_picker = picker;
    picker->open();
}

// --- Picker --------------------------------------------------------------------------------------

AdditionalLanguagePicker::AdditionalLanguagePicker(QSet<QString> excludedCodes,
                                                   std::function<void(const QString &code)> onSelect, QWidget *parent)
    : QDialog(parent)
    , m_excluded(std::move(excludedCodes))
    , m_onSelect(std::move(onSelect))
{
    setObjectName(u"additional-language-picker"_s);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till språk")));
    setMinimumSize(minimumSheetSize);
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till språk")), this);
    title->setFont(AppFonts::title3(QFont::DemiBold));
    column->addWidget(title);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"language-search"_s);
    m_search->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök språk")));
    m_search->setClearButtonEnabled(true);
    // The list is rebuilt on each change of the search text, including when the clear button
    // empties it.
    connect(m_search, &QLineEdit::textChanged, this, &AdditionalLanguagePicker::refresh);
    column->addWidget(m_search);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"language-list"_s);
    // The code is handed on before accept(), which closes the sheet and has it deleted when it was
    // opened by showLanguagePicker().
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (m_onSelect)
            m_onSelect(item->data(Qt::UserRole).toString());
        accept();
    });
    column->addWidget(m_list, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel =
        buttons->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"language-cancel"_s);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Runs last, as it reads m_search and fills m_list; an empty search lists every language that
    // is not excluded.
    refresh();
}

// Empties the list and builds a row for each match. The excluded codes are fixed when the picker
// is made, so only the search text changes the result.
void AdditionalLanguagePicker::refresh()
{
    m_list->clear();
    // The fixed-width font takes the size of the subheadline font. A QFont is sized in points or
    // in pixels, and pointSizeF() is -1 for one sized in pixels, so the unit in use is copied.
    const QFont codeFont = [] {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFont subheadline = AppFonts::subheadline();
        if (subheadline.pointSizeF() > 0)
            font.setPointSizeF(subheadline.pointSizeF());
        else
            font.setPixelSize(subheadline.pixelSize());
        return font;
    }();
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    for (const CampaignLanguage &language : Rules::filteredLanguages(m_excluded, m_search->text())) {
        // Passing the list as parent appends the item at once, which keeps the order of
        // filteredLanguages().
        auto *item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, language.code);
        // The item has no text of its own, since the row widget draws it, so assistive tools need
        // the name here.
        item->setData(Qt::AccessibleTextRole, CampaignLanguage::displayName(language.code));
        auto *row = new QWidget(m_list);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 3, 6, 3);
        layout->addWidget(new QLabel(CampaignLanguage::displayName(language.code), row), 1);
        // Capitals are for display only: the row shows FR while the item data keeps the code as it
        // came.
        auto *code = new QLabel(language.code.toUpper(), row);
        code->setFont(codeFont);
        QPalette colours = code->palette();
        colours.setColor(QPalette::WindowText, secondary);
        code->setPalette(colours);
        layout->addWidget(code);
        // The list does not measure the widgets set on its items; without this hint the row would
        // get the height of an empty item.
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
}

} // namespace kestrelay
