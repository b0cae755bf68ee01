/*
 * Builds the form for editing one signature and carries its text from the request to the mail
 * service. The request's RTF seeds both the editor and m_text. From then on the editor hands its
 * edits back through a write callback into m_text, which is what save() stores. The toolbar
 * changes the text only by sending messages on the editor bus, addressed by the editor's ID, so
 * the editor has to exist before the toolbar is built.
 */
#include "app/ClosingEditorDialog.h"

#include "editor/AdvancedTextFormattingButton.h"
#include "editor/AdvancedTextFormattingPopup.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "sending/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/settings/FormatButton.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int editorMinimumHeight = 160;

} // namespace

// m_text starts as a copy of the request's body, so saving without an edit stores the same text
// again instead of an empty one. It is read from m_request, because the parameter has already been
// moved from by then.
ClosingEditorDialog::ClosingEditorDialog(Services services, ClosingEditorRequest request, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_request(std::move(request))
    , m_text(m_request.bodyRTF)
{
    setObjectName(u"closing-editor"_s);
    const QString title = uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Signatur för %@"), {m_request.profile.address});
    setWindowTitle(title);
    setMinimumWidth(520);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto *heading = new QLabel(title, this);
    heading->setObjectName(u"closing-editor-title"_s);
    // The title contains the sender's address, and a QLabel left on automatic format would render
    // text that looks like markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(AppFonts::title3(QFont::DemiBold));
    layout->addWidget(heading);
    auto *language = new QLabel(CampaignLanguage::displayName(m_request.languageCode), this);
    language->setObjectName(u"closing-editor-language"_s);
    language->setFont(AppFonts::subheadline());
    language->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(language);

    RichTextEditor::Setup setup;
    setup.rtfData = m_request.bodyRTF;
    // The callback holds a bare `this` and writes a member, which ties the editor's life to the
    // dialog's: see the destructor.
    setup.write = [this](const QByteArray &data) { m_text = data; };
    // A new ID for each dialog keeps the toolbar's bus messages from matching an editor opened
    // elsewhere or earlier.
    setup.editorID = QUuid::createUuid();
    setup.baseStyle = m_request.defaultTextStyle;
    setup.accessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signatur"));
    // Because of this delay m_text can lag behind the screen while the user types, so read it only
    // after commitEdits().
    setup.commitDelay = commitDelaySeconds;
    m_editor = new RichTextEditor({m_services.clock, m_services.editorBus, m_services.commandContext},
                                  std::move(setup), this);
    m_editor->setObjectName(u"closing-editor-text"_s);
    m_editor->setMinimumHeight(editorMinimumHeight);

    // The toolbar sits above the editor but is made after it, since makeToolbar() reads
    // m_editor->editorID() at once.
    layout->addWidget(makeToolbar());
    layout->addWidget(m_editor, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"closing-editor-cancel"_s);
    m_save = buttons->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara")), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(u"closing-editor-save"_s);
    m_save->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The accept role leads to save() and not straight to accept(), so the dialog closes only
    // after the text has been handed over.
    connect(buttons, &QDialogButtonBox::accepted, this, &ClosingEditorDialog::save);
    layout->addWidget(buttons);
}

// Deleting a child by hand also takes it off its parent's list of children, so Qt does not delete
// it a second time.
ClosingEditorDialog::~ClosingEditorDialog()
{
    // The editor writes any pending text as it goes, into this dialog's members: it must go
    // while they are still there, not later with the other children.
    delete m_editor;
}

QWidget *ClosingEditorDialog::makeToolbar()
{
    auto *toolbar = new QWidget(this);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // `name` is the button's object name and `help` an untranslated key, which uiText() turns into
    // the user's language when the button is made.
    struct Trait
    {
        MailTextTrait trait;
        const char *name;
        QString symbol;
        const char *help;
    };
    const Trait traits[] = {
        {MailTextTrait::Bold, "closing-editor-bold", u"bold"_s, QT_TRANSLATE_NOOP("Kestrelay", "Fetstil")},
        {MailTextTrait::Italic, "closing-editor-italic", u"italic"_s, QT_TRANSLATE_NOOP("Kestrelay", "Kursiv")},
        {MailTextTrait::Underline, "closing-editor-underline", u"underline"_s,
         QT_TRANSLATE_NOOP("Kestrelay", "Understruken")},
    };
    for (const Trait &trait : traits) {
        auto *button = new FormatButton(
            trait.symbol, uiText(trait.help),
            [this, kind = trait.trait] { m_services.editorBus.toggleTextTrait({m_editor->editorID(), kind}); },
            toolbar);
        button->setObjectName(QString::fromLatin1(trait.name));
        row->addWidget(button);
    }
    row->addWidget(new AdvancedTextFormattingButton(m_services.editorBus, m_editor->editorID(),
                                                    m_request.defaultTextStyle, toolbar));
    row->addStretch(1);
    return toolbar;
}

// The order matters: commitEdits() brings m_text up to date, the mail service receives it, and
// only then does onSave run, so a caller that reads the closing again there does so after the save
// call.
void ClosingEditorDialog::save()
{
    // Typing from the last pause is written first, so "Spara" saves what the user sees.
    m_editor->commitEdits();
    m_services.mailService.saveClosing(m_text, m_request.profile.address, m_request.languageCode);
    if (m_request.onSave)
        m_request.onSave();
    accept();
}

} // namespace kestrelay
