/*
 * Builds the message editing card and keeps it in step with a campaign document through
 * MessageCardModel. The frame, menus and toolbar are made once, while the subject field, body
 * editor and formatting button are made anew for each displayed variant and placed in fixed slots.
 * Edits go from those widgets to the model under the variant's ID; changes come back as signals
 * that lead to refresh. Replacing the widgets follows a strict order: commit pending edits, raise
 * m_rebuilding, drop, change the model, build, lower the flag, refresh. Drafts arrive from a
 * separate sheet and take that same path.
 */
#include "views/compose/MessageCard.h"

#include "editor/AdvancedTextFormattingButton.h"
#include "editor/AdvancedTextFormattingPopup.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "editor/SubjectTextField.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "model/CampaignLanguage.h"
#include "store/CampaignDocument.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/FirstUseHintCard.h"
#include "views/components/Motion.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/BufferedMessageSubjectField.h"
#include "views/compose/DraftAssistantInputs.h"
#include "views/compose/MessageCardModel.h"
#include "views/compose/SenderSignatureStrip.h"
#include "views/settings/FormatButton.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Title block and controls side by side while both fit the width, else one above the other.
// Placed by hand: a layout would hold the row at the width of the side-by-side arrangement.
class AdaptiveRow : public QWidget
{
public:
    static constexpr int spacing = 10;

    // Takes both widgets over as children. Height-for-width is switched on because the row's
    // height depends on the arrangement that its width allows.
    AdaptiveRow(QWidget *leading, QWidget *trailing, QWidget *parent)
        : QWidget(parent)
        , m_leading(leading)
        , m_trailing(trailing)
    {
        leading->setParent(this);
        trailing->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool isHorizontal() const { return m_horizontal; }

    // Describes the side-by-side arrangement, and its width is also the threshold used by fits().
    // With a leading block 200 wide and 40 high and controls 450 wide and 30 high, the hint is 200
    // + 10 + 450 = 660 by 40.
    QSize sizeHint() const override
    {
        return {m_leading->sizeHint().width() + spacing + m_trailing->sizeHint().width(),
                qMax(m_leading->sizeHint().height(), m_trailing->sizeHint().height())};
    }
    // Reports the stacked arrangement, so a parent layout may make the row narrower than
    // sizeHint(). The controls count with their full hint because they aren't squeezed below it in
    // this calculation, while the title block may shrink to its own minimum.
    QSize minimumSizeHint() const override
    {
        return {qMax(m_leading->minimumSizeHint().width(), m_trailing->sizeHint().width()), stackedHeight()};
    }
    // With blocks of 200 by 40 and 450 by 30, a width of 660 gives 40, and 659 gives 40 + 10 + 30
    // = 80.
    int heightForWidth(int width) const override { return fits(width) ? sizeHint().height() : stackedHeight(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    bool event(QEvent *event) override
    {
        // As the row has no layout of its own, a child whose size hint changes is announced
        // through this event. That happens when a button in the controls is shown or hidden, and
        // the row may then have to switch arrangement although its own size is unchanged.
        if (event->type() == QEvent::LayoutRequest)
            place();
        return QWidget::event(event);
    }

private:
    bool fits(int width) const { return width >= sizeHint().width(); }
    int stackedHeight() const { return m_leading->sizeHint().height() + spacing + m_trailing->sizeHint().height(); }

    void place()
    {
        const QSize leading = m_leading->sizeHint();
        const QSize trailing = m_trailing->sizeHint();
        const bool horizontal = fits(width());
        if (horizontal) {
            // The title block gets what the controls leave over, and both are centred vertically.
            // In a row 700 by 40 with controls 450 by 30, the title is 700 - 450 - 10 = 240 wide
            // and the controls start at x 250, y 5.
            m_leading->setGeometry(0, (height() - leading.height()) / 2, width() - trailing.width() - spacing,
                                   leading.height());
            m_trailing->setGeometry(width() - trailing.width(), (height() - trailing.height()) / 2, trailing.width(),
                                    trailing.height());
        } else {
            m_leading->setGeometry(0, 0, width(), leading.height());
            m_trailing->setGeometry(0, leading.height() + spacing, qMin(width(), trailing.width()), trailing.height());
        }
        // The parent layout has to ask for the height again when the arrangement flips. Doing this
        // on a flip alone keeps place(), which itself runs on layout requests, from starting a new
        // round each time.
        if (horizontal != m_horizontal) {
            m_horizontal = horizontal;
            updateGeometry();
        }
    }

    QWidget *m_leading;
    QWidget *m_trailing;
    bool m_horizontal = false;
};

// The white card of the message body: rounded (radius 10), clipped to its shape and outlined in
// black at 18 %, in light colours whatever the desktop's.
class BodyCardFrame : public QWidget
{
public:
    static constexpr qreal radius = 10;

    explicit BodyCardFrame(QWidget *parent)
        : QWidget(parent)
    {
        // Adding the outline triggers childEvent while m_outline is still null, which is why that
        // handler tests the pointer.
        m_outline = new Outline(this);
        // Child widgets inherit these colours unless they set their own, so text in the editor
        // stays black on white under a dark desktop theme.
        QPalette light = palette();
        light.setColor(QPalette::Window, Qt::white);
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::WindowText, Qt::black);
        light.setColor(QPalette::Text, Qt::black);
        setPalette(light);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        // The mask cuts the children to the rounded shape, which the painted background alone
        // can't do: an editor filling the card would otherwise cover its corners. It depends on
        // the size, so it is computed again at each resize.
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
        m_outline->setGeometry(rect());
        m_outline->raise();
    }
    void childEvent(QChildEvent *event) override
    {
        QWidget::childEvent(event);
        // A child added later is stacked on top, so the outline is raised again; otherwise a newly
        // built editor would hide it.
        if (event->added() && m_outline)
            m_outline->raise();
    }

private:
    class Outline : public QWidget
    {
    public:
        explicit Outline(QWidget *parent)
            : QWidget(parent)
        {
            // The outline lies over the whole card, so mouse events have to pass through it to the
            // editor and the strip beneath.
            setAttribute(Qt::WA_TransparentForMouseEvents);
            setAttribute(Qt::WA_NoSystemBackground);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.18), 1));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel pen is centred on its path. Moving the path in by half a pixel puts the
            // whole line inside the widget: at a width of 100 it runs from 0.5 to 99.5 and covers
            // the first and last pixel columns fully.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
    };

    Outline *m_outline = nullptr;
};

QFrame *toolbarSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(20);
    return line;
}

// Plain text format keeps the label from reading its string as markup.
QLabel *secondaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::subheadline());
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// "Fetstil (Ctrl+B)": the shortcut in the platform's own spelling.
QString helpWithShortcut(const char *title, QKeyCombination shortcut)
{
    return uiText(title) + u" ("_s + QKeySequence(shortcut).toString(QKeySequence::NativeText) + u')';
}

// Compares the stored codes in order, so the same codes in another order count as different.
// refreshMenus uses this to leave an unchanged menu alone.
bool sameCodes(const QComboBox &menu, const QStringList &codes)
{
    if (menu.count() != codes.size())
        return false;
    for (int i = 0; i < codes.size(); ++i) {
        if (menu.itemData(i).toString() != codes.at(i))
            return false;
    }
    return true;
}

} // namespace

// The insertion target reads its window from m_inputs, since the parameter has already been moved
// from. The model must exist before the make functions run, because makeToolbar fills the variable
// menu from it. The variant's own widgets come last, once their slots are in place.
MessageCard::MessageCard(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_insertionTarget(m_inputs.keyWindow)
{
    // The settings are dereferenced further down to connect to their notifier, so a missing store
    // is replaced by one kept in memory.
    if (!m_inputs.settings)
        m_inputs.settings = SettingsStore::inMemory();
    setObjectName(u"compose-message-card"_s);
    QStringList preferred = m_inputs.preferredLanguages;
    if (preferred.isEmpty())
        preferred = CampaignLanguage::preferredLanguages();
    m_model = std::make_unique<MessageCardModel>(MessageCardModel::Inputs{.document = m_inputs.document,
                                                                          .bus = m_inputs.bus,
                                                                          .settings = m_inputs.settings,
                                                                          .announcer = m_inputs.announcer,
                                                                          .preferredLanguages = preferred});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(13);
    layout->addWidget(makeTitleRow());
    layout->addWidget(makeHint());
    auto *subjectHost = new QWidget(this);
    // The slot stays in the card's layout while the subject field inside it is replaced, so a new
    // field appears in the same position.
    m_subjectSlot = new QVBoxLayout(subjectHost);
    m_subjectSlot->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(subjectHost);
    layout->addWidget(makeToolbar());
    layout->addWidget(makeBodyCard());
    layout->addWidget(makeFootnotes());

    // The widgets are tied to one variant, so a change of variant replaces them before refresh
    // fills in the rest.
    connect(m_model.get(), &MessageCardModel::displayedVariantChanged, this, [this] {
        showDisplayedVariant();
        refresh();
    });
    connect(m_model.get(), &MessageCardModel::lastAppliedDraftChanged, this, &MessageCard::refresh);
    connect(m_model.get(), &MessageCardModel::variantHintChanged, this, &MessageCard::refresh);
    connect(&m_inputs.document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        // The card shows the message, its variants and language, and the senders' closings.
        if (parts & (CampaignPart::message | CampaignPart::senders | CampaignPart::recipients))
            refresh();
    });
    connect(&m_inputs.settings->notifier(), &SettingsNotifier::changed, this, [this](const QString &key) {
        // The extra languages affect just the language choices, so the editor and the other parts
        // needn't be touched.
        if (key == QStringView(MessageCardModel::additionalLanguagesKey))
            refreshMenus();
    });

    m_model->reconcileSelectedVariant();
    buildVariantWidgets();
    refresh();
}

MessageCard::~MessageCard()
{
    // The field and the editor write their pending text as they go; the card must not redraw
    // from the document's announcement of it while it is being taken apart.
    m_closing = true;
    disconnect(&m_inputs.document, nullptr, this, nullptr);
    // Done here and not left to QWidget's destructor: the widgets' write callbacks hold a plain
    // pointer to the model, and m_model is destroyed before the base class deletes the remaining
    // children.
    dropVariantWidgets();
}

QWidget *MessageCard::makeTitleRow()
{
    auto *titleBlock = new QWidget(this);
    auto *titleLayout = new QVBoxLayout(titleBlock);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(3);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    auto *symbol = new QLabel(titleBlock);
    symbol->setPixmap(SymbolIcons::pixmap(u"envelope", 18, palette().color(QPalette::WindowText), devicePixelRatioF()));
    titleLine->addWidget(symbol);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv mejlet")), titleBlock);
    title->setObjectName(u"compose-message-title"_s);
    title->setFont(AppFonts::title3(QFont::DemiBold));
    titleLine->addWidget(title);
    titleLine->addStretch(1);
    titleLayout->addLayout(titleLine);
    titleLayout->addWidget(
        secondaryLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ämne, meddelande och signatur.")), titleBlock));

    auto *controls = new QWidget(this);
    auto *controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(7);

    m_undoDraft = new QToolButton(controls);
    m_undoDraft->setObjectName(u"compose-undo-draft"_s);
    m_undoDraft->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ångra utkast")));
    m_undoDraft->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_undoDraft, &QToolButton::clicked, this, &MessageCard::undoDraft);
    controlsLayout->addWidget(m_undoDraft);

    m_languageMenu = new QComboBox(controls);
    m_languageMenu->setObjectName(u"compose-language"_s);
    m_languageMenu->setFixedWidth(170);
    m_languageMenu->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Språk")));
    m_languageMenu->setToolTip(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj språk för hela utskicket och avsändarnas signaturer")));
    // activated is sent for a choice made by the user and not for setCurrentIndex, so refreshMenus
    // can move the selection without writing the language back to the model. The variant menu
    // relies on the same distinction.
    connect(m_languageMenu, &QComboBox::activated, this,
            [this](int index) { m_model->setCampaignLanguage(m_languageMenu->itemData(index).toString()); });
    controlsLayout->addWidget(m_languageMenu);

    m_variantMenu = new QComboBox(controls);
    m_variantMenu->setObjectName(u"compose-variant"_s);
    m_variantMenu->setFixedWidth(190);
    m_variantMenu->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Variant")));
    connect(m_variantMenu, &QComboBox::activated, this,
            [this](int index) { m_model->setSelectedVariantID(m_variantMenu->itemData(index).toUuid()); });
    controlsLayout->addWidget(m_variantMenu);

    auto *add = new QToolButton(controls);
    add->setObjectName(u"compose-add-variant"_s);
    add->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny variant")));
    add->setIcon(SymbolIcons::icon(u"plus"));
    add->setToolButtonStyle(Qt::ToolButtonIconOnly);
    add->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till en variant")));
    add->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till meddelandevariant")));
    connect(add, &QToolButton::clicked, this, [this] {
        // The copy takes the shown variant as the user sees it, body text typed a moment ago
        // included.
        m_model->commitPendingEdits();
        m_model->addVariant();
    });
    controlsLayout->addWidget(add);

    m_removeVariant = new QToolButton(controls);
    m_removeVariant->setObjectName(u"compose-remove-variant"_s);
    m_removeVariant->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort")));
    m_removeVariant->setIcon(SymbolIcons::icon(u"trash"));
    m_removeVariant->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_removeVariant->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort den valda varianten")));
    m_removeVariant->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort vald meddelandevariant")));
    m_removeVariant->setAccessibleDescription(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tar bort varianten som visas")));
    // Hidden for the main message, it keeps its place so the menus do not move.
    QSizePolicy keepsPlace = m_removeVariant->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_removeVariant->setSizePolicy(keepsPlace);
    connect(m_removeVariant, &QToolButton::clicked, this, [this] { m_model->removeSelectedVariant(); });
    controlsLayout->addWidget(m_removeVariant);

    return new AdaptiveRow(titleBlock, controls, this);
}

// Dismissing the hint goes to the model and not to the widget; the card folds away when refresh
// next reads showsVariantHint.
QWidget *MessageCard::makeHint()
{
    m_hint = new FirstUseHintCard(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Meddelandevarianter")),
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Varianterna fördelas i ordning mellan mottagarna. Du "
                                 "redigerar och förhandsgranskar en variant i taget.")),
        [this] { m_model->dismissVariantHint(); }, this);
    m_hint->setObjectName(u"compose-variant-hint"_s);
    return m_hint;
}

// m_hintShown has three states. It is empty until the first call, which therefore gets past the
// equality test for either value and sets the hint without motion. Later calls return early when
// nothing changes, so frequent refreshes don't restart an animation. Motion also needs a visible
// card and is skipped when the accessibility settings ask for less of it; without such settings it
// is allowed.
void MessageCard::showVariantHint(bool shown)
{
    if (m_hintShown == shown)
        return;
    // The hint fades while it moves in from the top edge (or back out), and the card's content
    // below it moves with it.
    const bool moves =
        m_hintShown.has_value() && isVisible() && !(m_inputs.accessibility && m_inputs.accessibility->reducesMotion());
    m_hintShown = shown;
    if (shown) {
        Motion::unfold(*m_hint, Motion::sectionChange, moves);
        Motion::fadeIn(*m_hint, Motion::sectionChange, moves);
    } else {
        Motion::fold(*m_hint, Motion::sectionChange, moves);
        Motion::fadeOut(*m_hint, Motion::sectionChange, moves);
    }
}

QWidget *MessageCard::makeToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(u"compose-toolbar"_s);
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    struct Trait
    {
        const char16_t *symbol;
        const char *title;
        QKeyCombination shortcut;
        MailTextTrait trait;
    };
    // The titles are only marked for translation here; helpWithShortcut looks them up when the
    // tooltip is put together.
    const Trait traits[] = {
        {u"bold", QT_TRANSLATE_NOOP("Kestrelay", "Fetstil"), Qt::CTRL | Qt::Key_B, MailTextTrait::Bold},
        {u"italic", QT_TRANSLATE_NOOP("Kestrelay", "Kursiv"), Qt::CTRL | Qt::Key_I, MailTextTrait::Italic},
        {u"underline", QT_TRANSLATE_NOOP("Kestrelay", "Understruken"), Qt::CTRL | Qt::Key_U, MailTextTrait::Underline},
    };
    for (const Trait &trait : traits) {
        // The trait is copied into the callback, because the table is local to this function and
        // is gone by the time the button is pressed.
        auto *button = new FormatButton(
            QString::fromUtf16(trait.symbol), helpWithShortcut(trait.title, trait.shortcut),
            [this, t = trait.trait] { m_model->toggleTextTrait(t); }, toolbar);
        button->setObjectName(u"compose-"_s + QString::fromUtf16(trait.symbol));
        layout->addWidget(button);
    }

    // Reserves the place of the formatting button, which belongs to one variant and is put here by
    // buildVariantWidgets.
    auto *formattingHost = new QWidget(toolbar);
    m_formattingSlot = new QVBoxLayout(formattingHost);
    m_formattingSlot->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(formattingHost);
    layout->addWidget(toolbarSeparator(toolbar));

    auto *list = new QToolButton(toolbar);
    list->setObjectName(u"compose-bullet-list"_s);
    list->setIcon(SymbolIcons::icon(u"list.bullet"));
    list->setAutoRaise(true);
    // Reached by Tab, as the format buttons are; a click leaves the focus in the editor.
    list->setFocusPolicy(Qt::TabFocus);
    list->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Punktlista")));
    list->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Punktlista")));
    connect(list, &QToolButton::clicked, this, [this] { m_inputs.bus.toggleList(); });
    layout->addWidget(list);
    layout->addWidget(toolbarSeparator(toolbar));

    auto *variables = new QToolButton(toolbar);
    variables->setObjectName(u"compose-insert-variable"_s);
    variables->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Variabel")));
    variables->setIcon(SymbolIcons::icon(u"curlybraces"));
    variables->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    variables->setAutoRaise(true);
    variables->setFocusPolicy(Qt::TabFocus);
    variables->setPopupMode(QToolButton::InstantPopup);
    variables->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Infoga en variabel i ämnet eller meddelandet")));
    variables->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Variabel")));
    m_variableMenu = new QMenu(variables);
    m_variableMenu->setObjectName(u"compose-variable-menu"_s);
    // Filled again each time it opens, so the entries follow the model without the menu having to
    // listen for changes.
    connect(m_variableMenu, &QMenu::aboutToShow, this, &MessageCard::fillVariableMenu);
    variables->setMenu(m_variableMenu);
    layout->addWidget(variables);
    layout->addStretch(1);

    auto *drafting = new QToolButton(toolbar);
    drafting->setObjectName(u"compose-draft-assistant"_s);
    drafting->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa mejlutkast")));
    drafting->setIcon(SymbolIcons::icon(u"sparkles"));
    drafting->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    drafting->setAutoRaise(true);
    drafting->setFocusPolicy(Qt::TabFocus);
    connect(drafting, &QToolButton::clicked, this, &MessageCard::openDraftAssistant);
    layout->addWidget(drafting);
    // Gives the menu its entries before it is opened for the first time.
    fillVariableMenu();
    return toolbar;
}

QWidget *MessageCard::makeBodyCard()
{
    auto *card = new BodyCardFrame(this);
    card->setObjectName(u"compose-body-card"_s);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The editor is added here later, above the divider and the signature strip that follow.
    m_editorSlot = new QVBoxLayout;
    m_editorSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_editorSlot);
    m_stripDivider = plainDivider(card);
    m_stripDivider->setFixedHeight(1);
    // The divider gets its own colour, black at 12 %, instead of one from the desktop theme,
    // because it lies on a card that stays white.
    QPalette dividerPalette = m_stripDivider->palette();
    dividerPalette.setColor(QPalette::WindowText, QColor::fromRgbF(0, 0, 0, 0.12));
    m_stripDivider->setPalette(dividerPalette);
    m_stripDivider->setForegroundRole(QPalette::WindowText);
    layout->addWidget(m_stripDivider);
    // A factory in the inputs replaces the standard strip; either way the strip is created with
    // the card as its parent.
    m_strip = m_inputs.makeSignatureStrip ? m_inputs.makeSignatureStrip(card)
                                          : new SenderSignatureStrip({.document = m_inputs.document,
                                                                      .mailService = m_inputs.mailService,
                                                                      .senderSheets = m_inputs.senderSheets,
                                                                      .accessibility = m_inputs.accessibility},
                                                                     card);
    layout->addWidget(m_strip);
    return card;
}

QWidget *MessageCard::makeFootnotes()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *signature =
        secondaryLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signaturen följer utskickets valda språk.")), row);
    signature->setObjectName(u"compose-footnote-signature"_s);
    layout->addWidget(signature, 0, Qt::AlignBaseline);
    layout->addStretch(1);
    m_variantsFootnote =
        secondaryLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Varianterna fördelas jämnt mellan mottagarna.")), row);
    m_variantsFootnote->setObjectName(u"compose-footnote-variants"_s);
    layout->addWidget(m_variantsFootnote, 0, Qt::AlignBaseline);
    return row;
}

// The editor is deleted and made anew when the variant changes or a draft is applied or undone, so
// callers should ask again instead of keeping the pointer. The same holds for subjectField().
RichTextEditor *MessageCard::bodyEditor() const
{
    return m_editor;
}

SubjectTextField *MessageCard::subjectField() const
{
    return m_subjectField;
}

// The height is remembered as well as applied, since buildVariantWidgets gives it to the next
// editor.
void MessageCard::setBodyHeight(int height)
{
    m_bodyHeight = height;
    if (m_editor)
        m_editor->setFixedHeight(height);
}

// Allows one sheet at a time: a second request while m_draftSheet is set does nothing.
void MessageCard::openDraftAssistant()
{
    if (m_draftSheet)
        return;
    // Read once at opening. The sheet gets its own copies of language and tokens, so later changes
    // to the campaign don't reach a sheet that is already open.
    const DraftAssistantInputs inputs = DraftAssistantInputs::of(m_model->campaign(), m_model->preferredLanguages());
    // The draft goes into whichever variant is shown when the user applies it.
    m_draftSheet = new MailDraftAssistantView(
        inputs.languageCode, inputs.allowedTokens,
        [card = QPointer<MessageCard>(this)](const MailDraftSuggestion &suggestion) {
            // The sheet's parent is the window, not this card, so it can outlive the card. The
            // guarded pointer turns applying a draft into a no-op in that case.
            if (card)
                card->applyDraft(suggestion);
        },
        window(), m_inputs.drafting);
    m_draftSheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and blocks input to the parent window alone; the result arrives
    // through the callback above.
    m_draftSheet->open();
}

MailDraftAssistantView *MessageCard::draftAssistant() const
{
    return m_draftSheet;
}

void MessageCard::applyDraft(const MailDraftSuggestion &suggestion)
{
    // What the user typed last is what the draft replaces (and what its undo brings back); the
    // field and the editor are made anew so that they show the draft, not their own older text.
    m_model->commitPendingEdits();
    // The model's changes lead to refresh, which would otherwise run halfway through the exchange
    // of widgets. With the flag up it returns at once, and the call at the end catches up.
    m_rebuilding = true;
    // The old widgets go before the model takes the draft. They write their text on deletion, and
    // doing so afterwards would put the old text over the draft.
    dropVariantWidgets();
    m_model->applyDraft(suggestion);
    buildVariantWidgets();
    m_rebuilding = false;
    refresh();
}

// Mirrors applyDraft in reverse and needs the same order: the old widgets must have written their
// text before the model restores the earlier message, or their last write would replace it.
// Without an applied draft there is nothing to restore, and the widgets are left alone.
void MessageCard::undoDraft()
{
    if (!m_model->lastAppliedDraft())
        return;
    m_model->commitPendingEdits();
    m_rebuilding = true;
    dropVariantWidgets();
    m_model->undoDraft();
    buildVariantWidgets();
    m_rebuilding = false;
    refresh();
}

void MessageCard::showDisplayedVariant()
{
    // Restores the earlier value instead of plain false. If the variant changes while applyDraft
    // or undoDraft has the flag up, it stays up until that method lowers it; from an ordinary
    // change it goes back to false. This method doesn't refresh, so the caller has to.
    const bool wasRebuilding = std::exchange(m_rebuilding, true);
    dropVariantWidgets();
    buildVariantWidgets();
    m_rebuilding = wasRebuilding;
}

void MessageCard::dropVariantWidgets()
{
    // The subject first, then the editor: each hands its pending text to the variant it was made
    // for, before anything is made for the next one.
    delete std::exchange(m_subject, nullptr);
    delete m_subjectField.data();
    delete m_editor.data();
    delete m_formatting.data();
}

// Expects the slots to be empty, so callers run dropVariantWidgets first, except on first
// construction. The variant ID is read once and shared by subject, editor and formatting button,
// which keeps the three on the same variant even if the selection moves on.
void MessageCard::buildVariantWidgets()
{
    const QUuid variantID = m_model->displayedVariantID();
    auto *field = new SubjectTextField;
    m_subjectSlot->addWidget(field);
    // Made after the card was shown, the new widgets are shown now, not a turn of the event loop
    // later.
    field->show();
    m_subjectField = field;
    // Gets the insertion target too, the same object that the variable menu inserts through. The
    // callback receives the ID along with the text, so a late commit still names the variant it
    // was typed for.
    m_subject = new BufferedMessageSubjectField(
        {m_inputs.clock, m_model->subjectDraftBuffer(), &m_insertionTarget}, variantID, m_model->displayedSubject(),
        [model = m_model.get()](const QUuid &id, const QString &subject) { model->commitSubject(id, subject); }, field,
        this);

    const MailTextStyle style = m_model->messageTextStyle();
    RichTextEditor::Setup setup;
    setup.rtfData = m_model->storedBody(variantID);
    // Fixed now: whatever this editor writes, even as it goes away, belongs to this variant.
    setup.write = [model = m_model.get(), variantID](const QByteArray &data) { model->commitBody(variantID, data); };
    setup.editorID = variantID;
    setup.baseStyle = style;
    setup.accessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Meddelandetext"));
    setup.commitDelay = bodyCommitDelay;
    m_editor = new RichTextEditor({m_inputs.clock, m_inputs.bus, m_inputs.commandContext}, std::move(setup));
    m_editor->setObjectName(u"compose-body"_s);
    // Both hold typing until their pause; the document's commit makes them write it.
    m_model->addPendingEdits(m_subject, [subject = m_subject] { subject->commit(); });
    m_model->addPendingEdits(m_editor, [editor = m_editor.data()] { editor->commitEdits(); });
    // The height comes from setBodyHeight, so the editor needn't measure its content.
    m_editor->setMeasuresContentHeight(false);
    m_editor->setFixedHeight(m_bodyHeight);
    m_editorSlot->addWidget(m_editor);
    m_editor->show();

    // Shares the bus and the ID with the editor above, whose editorID is the same variantID.
    m_formatting = new AdvancedTextFormattingButton(m_inputs.bus, variantID, style);
    m_formatting->setObjectName(u"compose-advanced-formatting"_s);
    m_formattingSlot->addWidget(m_formatting);
    m_formatting->show();
}

// Brings the existing widgets in line with the model and may be called as often as needed. It
// returns at once while widgets are being exchanged or the card is being destroyed, so whoever
// lowers m_rebuilding has to see that a refresh follows.
void MessageCard::refresh()
{
    if (m_rebuilding || m_closing)
        return;
    // Comes first because the lines below read the displayed variant. If the model announces a
    // different one here, the handler from the constructor swaps the widgets before this call
    // returns, so the pointers used further down are the new ones.
    m_model->reconcileSelectedVariant();
    refreshMenus();
    m_removeVariant->setVisible(m_model->canRemoveSelectedVariant());
    m_undoDraft->setVisible(m_model->lastAppliedDraft().has_value());
    showVariantHint(m_model->showsVariantHint());
    m_variantsFootnote->setVisible(m_model->hasSeveralVariants());

    if (m_subject)
        m_subject->setValue(m_model->displayedSubject());
    const MailTextStyle style = m_model->messageTextStyle();
    if (m_editor) {
        m_editor->setBaseStyle(style);
        m_editor->setRtfData(m_model->displayedBody());
    }
    if (m_formatting)
        m_formatting->setDefaultStyle(style);

    // The strip redraws itself; the card only leaves it out with its divider when nobody sends.
    const bool hasSenders = !m_model->campaign().activeSenders().isEmpty();
    m_stripDivider->setVisible(hasSenders);
    m_strip->setVisible(hasSenders);
}

// Rebuilds a menu only when its entries differ from the model's, and then sets the selection in
// either case. A value that isn't in the list makes findData return -1, which leaves the menu with
// no selection.
void MessageCard::refreshMenus()
{
    const QStringList codes = m_model->languageChoices();
    if (!sameCodes(*m_languageMenu, codes)) {
        // clear() and the first addItem change the current index; signals are held back until the
        // block ends, so these passing values aren't reported.
        const QSignalBlocker blocker(m_languageMenu);
        m_languageMenu->clear();
        for (const QString &code : codes)
            m_languageMenu->addItem(CampaignLanguage::displayName(code), code);
    }
    m_languageMenu->setCurrentIndex(m_languageMenu->findData(m_model->campaignLanguage()));

    const QList<MessageVariant> variants = m_model->variants();
    // Compares ID and shown name, so a rename counts as a change too: if the second of two
    // variants goes from "B" to "C", count and IDs still match but the text doesn't, and the menu
    // is rebuilt.
    bool sameVariants = m_variantMenu->count() == variants.size();
    for (int i = 0; sameVariants && i < variants.size(); ++i)
        sameVariants = m_variantMenu->itemData(i).toUuid() == variants.at(i).id
            && m_variantMenu->itemText(i) == outsideText(variants.at(i).name);
    if (!sameVariants) {
        const QSignalBlocker blocker(m_variantMenu);
        m_variantMenu->clear();
        // A variant's name is the user's: not a text to translate, and shown as outside text.
        for (const MessageVariant &variant : variants)
            m_variantMenu->addItem(outsideText(variant.name), variant.id);
    }
    m_variantMenu->setCurrentIndex(m_variantMenu->findData(m_model->displayedVariantID()));
}

void MessageCard::fillVariableMenu()
{
    // Also deletes the actions made by the previous fill, since the menu owns them, and their
    // connections go with them.
    m_variableMenu->clear();
    for (const VariableMenuEntry &entry : m_model->variableMenuEntries()) {
        // A custom field's title is passed through outsideActionText before it becomes a menu
        // entry, while the other titles are used as they stand.
        QAction *action = m_variableMenu->addAction(entry.isCustomField ? outsideActionText(entry.title) : entry.title);
        action->setData(entry.token);
        // The token is copied into the handler because the entry ends with the loop. The model
        // gets the token together with a function that inserts text through m_insertionTarget and
        // reports the result back to it.
        connect(action, &QAction::triggered, this, [this, token = entry.token] {
            m_model->insertVariable(token, [this](const QString &text) { return m_insertionTarget.insertToken(text); });
        });
    }
}

} // namespace kestrelay
