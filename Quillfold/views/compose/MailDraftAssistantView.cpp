/*
 * Builds a fixed-size, window-modal dialog in which a mail draft is requested and handed to a
 * callback. The constructor creates the assistant that holds the request state, then stacks
 * header, content and footer around it. The form in the content edits that assistant, the footer
 * buttons call requestDraft on it, and its briefChanged and stateChanged signals come back to
 * updateFooter, which picks the buttons to show. A ready suggestion leaves through apply, which
 * runs the callback and then accepts; accepting and rejecting both end in done, where the
 * assistant is cancelled before the dialog closes.
 */
#include "views/compose/MailDraftAssistantView.h"

#include "foundation/Localization.h"
#include "platform/UnavailableLanguageModel.h"
#include "text/MailIntelligenceAvailability.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/EmptyStateView.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/MailDraftAssistant.h"
#include "views/compose/MailDraftForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The parent owns the button. The object name is a fixed key for finding it, while the visible
// text, reused as the accessible name, changes with the interface language.
QPushButton *footerButton(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    // Return presses the sheet's default button wherever the focus is, never the focused one.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The assistant is a child of the dialog and must exist before the body runs: makeContent binds
// the form to it and makeFooter connects buttons to it. When the setup carries no model, an
// UnavailableLanguageModel takes its place, so the assistant is given a non-null model either way.
MailDraftAssistantView::MailDraftAssistantView(QString languageCode, QStringList allowedTokens, ApplyAction onApply,
                                               QWidget *parent, DraftingSetup drafting)
    : QDialog(parent)
    , m_onApply(std::move(onApply))
    , m_draftingEnabled(drafting.enabled)
    , m_assistant(new MailDraftAssistant(std::move(languageCode), std::move(allowedTokens),
                                         drafting.model ? drafting.model : std::make_shared<UnavailableLanguageModel>(),
                                         this))
{
    setObjectName(u"mail-draft-assistant"_s);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa mejlutkast")));
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(sunkenDivider(this));
    // The stretch factor of 1 gives the content the height that header, dividers and footer leave
    // over in the fixed sheet size.
    layout->addWidget(makeContent(), 1);
    layout->addWidget(sunkenDivider(this));
    layout->addWidget(makeFooter());

    // Connected after makeFooter, because updateFooter uses the button pointers without a null
    // check. The direct call below then sets the first button state, for which no signal arrives.
    connect(m_assistant, &MailDraftAssistant::briefChanged, this, &MailDraftAssistantView::updateFooter);
    connect(m_assistant, &MailDraftAssistant::stateChanged, this, &MailDraftAssistantView::updateFooter);
    updateFooter();
}

MailDraftAssistantView::~MailDraftAssistantView() = default;

QWidget *MailDraftAssistantView::makeHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(u"mail-draft-header"_s);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->setAlignment(Qt::AlignTop);

    // Decoration only: it gets no accessible name.
    auto *symbol = new QLabel(header);
    symbol->setFixedWidth(32);
    symbol->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    symbol->setPixmap(
        SymbolIcons::tintedPixmap(u"sparkles", 22, palette().color(QPalette::Highlight), devicePixelRatioF(), style()));
    layout->addWidget(symbol, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa mejlutkast")), header);
    title->setObjectName(u"mail-draft-title"_s);
    title->setFont(AppFonts::title3(QFont::DemiBold));
    texts->addWidget(title);
    auto *subtitle = new QLabel(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Beskriv syftet. Du granskar förslaget innan något ändras.")), header);
    subtitle->setObjectName(u"mail-draft-subtitle"_s);
    subtitle->setFont(AppFonts::subheadline());
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(subtitle);
    layout->addLayout(texts);
    layout->addStretch(1);
    return header;
}

QWidget *MailDraftAssistantView::makeContent()
{
    auto *content = new QWidget(this);
    content->setObjectName(u"mail-draft-content"_s);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 30, 30, 30);
    // The form exists only in this branch. With drafting off there is no brief editor in the
    // sheet, and updateFooter keeps both request buttons disabled through the same flag.
    if (m_draftingEnabled) {
        layout->addWidget(new MailDraftForm(*m_assistant, content));
    } else {
        EmptyStateView::Content notice;
        notice.symbol = u"sparkles"_s;
        notice.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Apple Intelligence är tillfälligt avstängt"));
        notice.message =
            MailIntelligenceAvailability::of(MailIntelligenceAvailability::Kind::temporarilyDisabled).message();
        layout->addWidget(new EmptyStateView(notice, content));
    }
    return content;
}

QWidget *MailDraftAssistantView::makeFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(u"mail-draft-footer"_s);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(16, 16, 16, 16);

    m_cancel = footerButton(u"draft-cancel"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), footer);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_cancel);
    layout->addStretch(1);

    m_regenerate =
        footerButton(u"draft-regenerate"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa nytt förslag")), footer);
    // Asks through the same slot as m_generate, so a repeated request takes the same path as a
    // first one.
    connect(m_regenerate, &QPushButton::clicked, m_assistant, &MailDraftAssistant::requestDraft);
    layout->addWidget(m_regenerate);

    m_apply = footerButton(u"draft-apply"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Använd förslaget")), footer);
    ButtonStyles::makeProminent(*m_apply);
    connect(m_apply, &QPushButton::clicked, this, &MailDraftAssistantView::apply);
    layout->addWidget(m_apply);

    m_generate = footerButton(u"draft-generate"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa utkast")), footer);
    ButtonStyles::makeProminent(*m_generate);
    connect(m_generate, &QPushButton::clicked, m_assistant, &MailDraftAssistant::requestDraft);
    layout->addWidget(m_generate);
    return footer;
}

// Derives the whole footer from the assistant's state and may run at any time after makeFooter.
// While loading, ready is false: m_generate stays visible but disabled, and the other two are
// hidden. Once ready, m_generate gives way to m_regenerate and m_apply, and m_regenerate still
// needs canGenerate, so a brief that no longer qualifies disables it without taking the offered
// draft away.
void MailDraftAssistantView::updateFooter()
{
    const DraftAssistantState::Kind state = m_assistant->state().kind;
    const bool ready = state == DraftAssistantState::Kind::ready;
    const bool canGenerate = m_draftingEnabled && m_assistant->canGenerate();

    m_regenerate->setVisible(ready);
    m_regenerate->setEnabled(canGenerate);
    m_apply->setVisible(ready);
    m_generate->setVisible(!ready);
    m_generate->setEnabled(canGenerate && state != DraftAssistantState::Kind::loading);
    // One default button at a time: the one Return presses.
    m_apply->setDefault(ready);
    m_generate->setDefault(!ready);
}

// Checks the state again rather than relying on the button being hidden, so a call outside the
// ready state neither runs the callback nor closes the sheet.
void MailDraftAssistantView::apply()
{
    // This refers to the assistant's own state. The callback therefore runs before accept(), which
    // leads through done() to cancel() on that assistant.
    const DraftAssistantState &state = m_assistant->state();
    if (state.kind != DraftAssistantState::Kind::ready)
        return;
    // An empty std::function would throw when called; without a callback the sheet just closes.
    if (m_onApply)
        m_onApply(state.suggestion);
    accept();
}

void MailDraftAssistantView::done(int result)
{
    // However the sheet closes (a button, Escape, the window's close box), a draft still being
    // made is dropped.
    m_assistant->cancel();
    // Comes last because it closes the dialog, which also leads to its deletion when the opener
    // has set WA_DeleteOnClose, as MessageCard does.
    QDialog::done(result);
}

} // namespace kestrelay
