/*
 * Asks for a mail account's password in a window-modal dialog and hands the result to a waiting
 * coroutine. ask creates the dialog, opens it without blocking and suspends until an event is set,
 * either when the dialog finishes or when it is destroyed. An accepted dialog is read through
 * answer() while it still exists; any other ending yields no answer. The dialog stores no password
 * itself: it returns the text and the wish to remember it.
 */
#include "app/MailPasswordDialog.h"

#include "foundation/AsyncEvent.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/SymbolIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLabel *wrappedLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // The texts include server, user and account names from outside, so they are shown literally
    // and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The two sentences take the names in opposite order: a refusal names the server first, a first
// request the user. The argument lists must follow the placeholders of their own sentence.
QString messageOf(const PasswordPromptRequest &request)
{
    const QString server = outsideText(request.server);
    const QString username = outsideText(request.username);
    if (request.refused)
        return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Servern %@ godtog inte lösenordet för %@. Ange det igen."),
                        {server, username});
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ange lösenordet som %@ loggar in med på %@."), {username, server});
}

} // namespace

MailPasswordDialog::MailPasswordDialog(const PasswordPromptRequest &request, QWidget *parent)
    : QDialog(parent)
    , m_sessionOnly(request.sessionOnly)
{
    setObjectName(u"mail-password-dialog"_s);
    const QString title =
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Lösenord för %@"), {outsideText(request.accountName)});
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(440);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 22, 22, 18);
    layout->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    auto *symbol = new QLabel(this);
    symbol->setPixmap(SymbolIcons::icon(u"lock.fill"_s).pixmap(28, 28));
    top->addWidget(symbol, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *heading = wrappedLabel(u"mail-password-title"_s, title, this);
    heading->setFont(AppFonts::title3(QFont::DemiBold));
    texts->addWidget(heading);
    texts->addWidget(wrappedLabel(u"mail-password-message"_s, messageOf(request), this));
    top->addLayout(texts, 1);
    layout->addLayout(top);

    const QString fieldLabel = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lösenord"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"mail-password-field"_s);
    m_password->setAccessibleName(fieldLabel);
    m_password->setPlaceholderText(fieldLabel);
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);

    m_remember = new QCheckBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kom ihåg lösenordet")), this);
    m_remember->setObjectName(u"mail-password-remember"_s);
    // Without a keyring there is nothing to choose, so the box is both hidden and unticked, and
    // the note below takes its place.
    m_remember->setChecked(!request.sessionOnly);
    m_remember->setVisible(!request.sessionOnly);
    layout->addWidget(m_remember);
    if (request.sessionOnly) {
        auto *note = wrappedLabel(u"mail-password-session-only"_s,
                                  uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                           "Ingen nyckelring är tillgänglig på det här skrivbordet, så "
                                                           "lösenordet sparas bara under den här sessionen.")),
                                  this);
        note->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(note);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), this);
    cancel->setObjectName(u"mail-password-cancel"_s);
    // An auto-default button becomes the dialog's default while it has focus. Switching that off
    // keeps Enter on the confirm button.
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    m_confirm = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt")), this);
    m_confirm->setObjectName(u"mail-password-confirm"_s);
    m_confirm->setDefault(true);
    // The field starts empty and textChanged has not fired yet, so the disabled state is set here.
    // Later just emptiness counts: a password of spaces can be confirmed.
    m_confirm->setEnabled(false);
    ButtonStyles::makeProminent(*m_confirm);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);

    connect(m_password, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_confirm->setEnabled(!text.isEmpty()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
}

// Reads the live widgets, so it must be called before the dialog is deleted. The session-only test
// comes first and forces false whatever the hidden box says.
PasswordPromptAnswer MailPasswordDialog::answer() const
{
    return {m_password->text(), !m_sessionOnly && m_remember->isChecked()};
}

// The base class handles the event first; then the field takes the focus, so the user can type at
// once.
void MailPasswordDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_password->setFocus(Qt::OtherFocusReason);
}

// The request is taken by value because the coroutine may outlive the caller's object; a reference
// could dangle after the suspension.
QCoro::Task<std::optional<PasswordPromptAnswer>> MailPasswordDialog::ask(PasswordPromptRequest request)
{
    // Shared by the coroutine and both handlers, so it stays valid whichever of them ends last,
    // even when the dialog goes first.
    struct Outcome
    {
        AsyncEvent over;
        std::optional<PasswordPromptAnswer> answer;
    };
    const auto outcome = std::make_shared<Outcome>();
    QPointer<MailPasswordDialog> dialog = new MailPasswordDialog(request, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Connected before the dialog opens, so no ending can be missed. The signal comes before the
    // delete-on-close takes effect, which lets answer() still read the field. On a rejection the
    // answer stays empty.
    connect(dialog, &QDialog::finished, dialog, [outcome, dialog](int result) {
        if (result == QDialog::Accepted && dialog)
            outcome->answer = dialog->answer();
        outcome->over.set();
    });
    // A dialog that goes with its window, unanswered, at quit.
    connect(dialog, &QObject::destroyed, qApp, [outcome] { outcome->over.set(); });
    // Returns at once, unlike exec(), so no nested event loop runs; the waiting is done by the
    // coroutine.
    dialog->open();
    co_await outcome->over;
    co_return outcome->answer;
}

} // namespace kestrelay
