/*
 * Builds the closing editor sheet around a SenderClosingEditorModel and keeps its buttons in step
 * with it. Text travels from the rich-text editor through its write callback into the model, and
 * each write re-evaluates the buttons, as does a change of closings in the mail service. "Spara"
 * first flushes the editor, then lets the model store the body; removal passes through a
 * confirmation alert. The editor has to exist before the toolbar, which needs its identifier, and
 * has to be destroyed before the model it writes to.
 */
#include "views/settings/SenderClosingEditorView.h"

#include "editor/AdvancedTextFormattingButton.h"
#include "editor/AdvancedTextFormattingPopup.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/RoundedPanel.h"
#include "views/settings/FormatButton.h"
#include "views/settings/SheetParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int closingHeaderPadding = 22;
constexpr int closingBodyPadding = 22;
constexpr int closingBodySpacing = 12;
constexpr int closingToolbarSpacing = 6;
constexpr int closingFooterPadding = 18;
constexpr qreal closingEditorCornerRadius = 10;
constexpr int closingEditorInset = 3;
constexpr qreal closingEditorOutlineOpacity = 0.18;

// Gives the language name in the default locale, for use inside sentences; the subtitle takes
// CampaignLanguage::displayName instead.
QString closingLanguageName(const QString &code)
{
    return CampaignLanguage::localizedName(code, QLocale());
}

} // namespace

SenderClosingEditorView::SenderClosingEditorView(SenderSheetServices services, ClosingEditorRequest request,
                                                 QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_model(services.mailService, std::move(request))
{
    setObjectName(u"sender-closing-editor"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändarens signatur"));
    setWindowTitle(title);
    setMinimumSize(600, 540);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const SheetParts::Header header = SheetParts::header(
        u"signature"_s, title,
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ · %@"),
                 {outsideText(m_model.address()), CampaignLanguage::displayName(m_model.languageCode())}),
        closingHeaderPadding, this);
    header.subtitle->setObjectName(u"sender-closing-subtitle"_s);
    layout->addWidget(header.widget);
    layout->addWidget(plainDivider(this));
    // The body comes before the footer, so the editor exists while the buttons are still null;
    // refresh() allows for that. The stretch of 1 gives the body the spare height.
    layout->addWidget(makeBody(), 1);
    layout->addWidget(plainDivider(this));
    layout->addWidget(makeFooter());

    // Closings can change in the mail service while the sheet is open, and this keeps "Ta bort"
    // matching what is stored. With the sheet as receiver, the connection ends when the sheet
    // goes.
    connect(&m_services.mailService, &MailService::senderClosingsChanged, this, &SenderClosingEditorView::refresh);
    refresh();
    m_editor->setFocus(Qt::OtherFocusReason);
}

// The write callback also calls refresh(), which touches the buttons. They are children that the
// base class deletes later, so they still exist while the editor goes.
SenderClosingEditorView::~SenderClosingEditorView()
{
    // The editor writes any pending text as it goes, into the model: it must go while the model
    // is still there, not later with the other children.
    delete m_editor;
}

QWidget *SenderClosingEditorView::makeBody()
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(closingBodyPadding, closingBodyPadding, closingBodyPadding, closingBodyPadding);
    column->setSpacing(closingBodySpacing);
    column->addWidget(SheetParts::secondaryText(
        uiFormat(
            QT_TRANSLATE_NOOP("Kestrelay",
                              "Den här signaturen används automatiskt när ett utskick på %@ skickas från adressen."),
            {closingLanguageName(m_model.languageCode())}),
        AppFonts::subheadline(), body));

    RichTextEditor::Setup setup;
    setup.rtfData = m_model.body();
    // Every write replaces the whole body in the model. The refresh afterwards means "Spara"
    // follows the written text rather than each keystroke, so it can lag behind typing until the
    // editor commits.
    setup.write = [this](const QByteArray &data) {
        m_model.setBody(data);
        refresh();
    };
    // A fresh identifier for each sheet ties the toolbar's buttons to this editor, since the bus
    // is shared.
    setup.editorID = QUuid::createUuid();
    setup.baseStyle = m_model.request().defaultTextStyle;
    setup.accessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signaturtext"));
    setup.commitDelay = commitDelaySeconds;
    // The editor is made without a parent and joins the widget tree when it is added to the page's
    // layout below.
    m_editor =
        new RichTextEditor({m_services.clock, m_services.editorBus, m_services.commandContext}, std::move(setup));
    m_editor->setObjectName(u"sender-closing-text"_s);
    m_editor->setFrameShape(QFrame::NoFrame);

    // The toolbar reads m_editor->editorID(), so it can only be made once the editor exists,
    // although it sits above the page.
    column->addWidget(makeToolbar(body));
    auto *page = new RoundedPanel(closingEditorCornerRadius, closingEditorInset, 0, body);
    page->setObjectName(u"sender-closing-page"_s);
    // The page is white with a faint black outline whatever the palette, so it does not follow a
    // dark theme.
    page->setFill(Qt::white);
    page->setStroke(QColor::fromRgbF(0, 0, 0, closingEditorOutlineOpacity), 1.0);
    page->setMinimumHeight(editorMinimumHeight);
    page->contentLayout()->addWidget(m_editor, 1);
    column->addWidget(page, 1);
    column->addWidget(SheetParts::symbolLabel(
        u"lock.shield"_s,
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signaturen sparas i Kestrelay och hämtas inte från Apple Mail.")),
        AppFonts::subheadline(), body));
    return body;
}

QWidget *SenderClosingEditorView::makeToolbar(QWidget *parent)
{
    auto *toolbar = new QWidget(parent);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(closingToolbarSpacing);
    const QUuid editorID = m_editor->editorID();
    // The identifier is captured by value, so asking for it never goes through m_editor, which the
    // destructor deletes before the toolbar.
    SheetParts::addTextTraitButtons(
        row, m_services.editorBus, [editorID] { return editorID; }, u"sender-closing"_s, toolbar);
    auto *formatting =
        new AdvancedTextFormattingButton(m_services.editorBus, editorID, m_model.request().defaultTextStyle, toolbar);
    formatting->setObjectName(u"sender-closing-formatting"_s);
    row->addWidget(formatting);
    row->addStretch(1);
    QLabel *note = SheetParts::secondaryText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Formateringen visas likadant i Granska och Mail")),
        AppFonts::subheadline(), toolbar);
    note->setWordWrap(false);
    row->addWidget(note);
    return toolbar;
}

QWidget *SenderClosingEditorView::makeFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(closingFooterPadding, closingFooterPadding, closingFooterPadding, closingFooterPadding);
    m_remove = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort")), footer);
    m_remove->setObjectName(u"sender-closing-remove"_s);
    // Buttons in a dialog are auto-default, and a focused one would take Return. Turning this off
    // here and for "Avbryt" leaves Return to "Spara".
    m_remove->setAutoDefault(false);
    connect(m_remove, &QPushButton::clicked, this, &SenderClosingEditorView::confirmRemoval);
    row->addWidget(m_remove);
    row->addStretch(1);
    m_cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), footer);
    m_cancel->setObjectName(u"sender-closing-cancel"_s);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_cancel);
    m_save = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara")), footer);
    m_save->setObjectName(u"sender-closing-save"_s);
    m_save->setDefault(true);
    ButtonStyles::makeProminent(*m_save);
    connect(m_save, &QPushButton::clicked, this, &SenderClosingEditorView::save);
    row->addWidget(m_save);
    return footer;
}

void SenderClosingEditorView::refresh()
{
    // m_save is the last button makeFooter() creates, so once it is set m_remove is set too.
    // Without this check, a write made before the footer exists would use null pointers.
    if (!m_save)
        return;
    m_remove->setVisible(m_model.hasStoredClosing());
    m_save->setEnabled(m_model.canSave());
}

void SenderClosingEditorView::save()
{
    // Typing from the last pause is written first, so "Spara" stores what the user sees.
    m_editor->commitEdits();
    // The model can still refuse here. If the user clears the text and clicks before the editor
    // has written it, the button is still enabled; commitEdits() then makes the body blank, save()
    // returns false and the sheet stays open.
    if (m_model.save())
        accept();
}

void SenderClosingEditorView::confirmRemoval()
{
    // One alert at a time. m_removalAlert is a QPointer, so it becomes null when the alert is
    // deleted and a later click can open a new one.
    if (m_removalAlert)
        return;
    QMessageBox *alert = SheetParts::alert(
        this, u"sender-closing-removal"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort signaturen?")),
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Signaturen för %@ på %@ tas bort. Andra språk påverkas inte."),
                 {outsideText(m_model.address()), closingLanguageName(m_model.languageCode())}));
    alert->setIcon(QMessageBox::Warning);
    QPushButton *remove =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort")), QMessageBox::DestructiveRole);
    remove->setObjectName(u"sender-closing-removal-confirm"_s);
    QPushButton *cancel = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    cancel->setObjectName(u"sender-closing-removal-cancel"_s);
    // Return and Escape both land on cancel, so removing takes a deliberate choice of the other
    // button.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    // finished arrives however the alert closes, so the clicked button decides. On removal the
    // sheet closes as accepted, and whatever is typed in the editor is not stored.
    connect(alert, &QMessageBox::finished, this, [this, alert, remove] {
        if (alert->clickedButton() != remove)
            return;
        m_model.remove();
        accept();
    });
    SheetParts::keepWhileOpen(m_removalAlert, alert);
    // open() returns at once; the answer arrives in the handler above, not here.
    alert->open();
}

} // namespace kestrelay
