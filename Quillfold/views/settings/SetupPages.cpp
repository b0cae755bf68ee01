/*
 * Builds the assistant's sender, signature and test address pages on top of one shared SetupFlow.
 * The pages hold no settings of their own: user input goes to the flow, and the flow's changed()
 * signal brings each page back to read the current values. The signature page also listens to
 * signatureLoaded(), on which it replaces its editor instead of changing the text inside it. Each
 * constructor connects first and then fills the page once itself, since the flow may have reached
 * its state before the page existed.
 */
#include "views/settings/SetupPages.h"

#include "editor/AdvancedTextFormattingButton.h"
#include "editor/AdvancedTextFormattingPopup.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "model/EmailAddress.h"
#include "richtext/MailTextStyle.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/EmptyStateView.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/ReadableColours.h"
#include "views/components/RoundedPanel.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/FormatButton.h"
#include "views/settings/SetupFlow.h"
#include "views/settings/SetupPageFrame.h"
#include "views/settings/SheetParts.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int setupPageSpacing = 12;
constexpr int setupTestPageSpacing = 14;
constexpr int senderRowPaddingX = 14;
constexpr int senderRowPaddingY = 11;
constexpr int senderRowSpacing = 12;
constexpr int senderDividerIndent = 50;
constexpr qreal senderListRadius = 10;
constexpr int senderEmptyMinimumHeight = 180;
constexpr int signatureToolbarSpacing = 8;
constexpr int signatureMinimumHeight = 200;
constexpr int signatureIdealHeight = 240;
constexpr qreal signatureOutlineOpacity = 0.18;
// Given to the editor as its commit delay. Until a commit, the flow's signature can be behind the
// text on screen, which is why commitEdits() exists.
constexpr double signatureCommitDelay = 0.35;

// Replaces the colour's own alpha instead of multiplying it: an opacity of 0.08 gives 8 percent
// whatever alpha came in.
QColor setupTint(QColor colour, qreal opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

// One sender of the sender page: a plain button tinted while it is the default.
class SetupSenderRowButton : public QAbstractButton
{
public:
    SetupSenderRowButton(const MailSenderProfile &profile, bool selected, QWidget *parent)
        : QAbstractButton(parent)
        , m_selected(selected)
    {
        // The button has no text or icon of its own. Its look and its size come from the labels in
        // the layout below, so its accessible name has to be set by hand.
        setObjectName(u"setup-sender-row"_s);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(profile.displayLabel());
        // Selection is otherwise shown only by symbol, tint and the extra label, so it is put into
        // words for assistive technology.
        setAccessibleDescription(selected ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Vald som standard"))
                                          : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inte vald")));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(senderRowPaddingX, senderRowPaddingY, senderRowPaddingX, senderRowPaddingY);
        row->setSpacing(senderRowSpacing);
        const QFont body = AppFonts::body(QFont::Medium);
        const QColor accent = palette().color(QPalette::Highlight);
        // The symbol is sized by the height of the label's font, so it follows the text if that
        // font changes.
        row->addWidget(SymbolIcons::label(selected ? u"checkmark.circle.fill" : u"circle", QFontMetrics(body).height(),
                                          selected ? accent : palette().color(QPalette::PlaceholderText), this));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *label = new QLabel(this);
        label->setObjectName(u"setup-sender-row-title"_s);
        setOutsideText(label, profile.displayLabel());
        label->setFont(body);
        texts->addWidget(label);
        QLabel *account = SheetParts::secondaryText(outsideText(profile.accountName), AppFonts::subheadline(), this);
        account->setObjectName(u"setup-sender-row-account"_s);
        texts->addWidget(account);
        // The stretch gives the texts the spare width and pushes the label for the default sender
        // to the trailing edge.
        row->addLayout(texts, 1);
        if (selected) {
            auto *standard = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Standard")), this);
            standard->setObjectName(u"setup-sender-row-standard"_s);
            standard->setFont(AppFonts::subheadline(QFont::DemiBold));
            // The accent as text, read on the row's tint of it.
            QPalette colours = standard->palette();
            colours.setColor(QPalette::WindowText, ReadableColours::readableText(accent, colours));
            standard->setPalette(colours);
            row->addWidget(standard);
        }
    }

protected:
    // QAbstractButton leaves painting to its subclasses, so the tint and the focus ring are drawn
    // here, and the child labels paint on top of them.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_selected)
            painter.fillRect(rect(), setupTint(palette().color(QPalette::Highlight), 0.08));
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            // A pen 2 wide is centred on the outline, so the rectangle is inset by 1 to keep the
            // ring inside the row. In a row 300 wide the outline runs from 1 to 299 and the stroke
            // covers 0 to 300.
            painter.drawRect(rect().adjusted(1, 1, -1, -1));
        }
    }

private:
    // Fixed for the life of the row: when the default sender changes, refresh() builds new rows
    // instead of updating this flag.
    const bool m_selected;
};

QFrame *indentedDivider(QWidget *parent)
{
    auto *line = plainDivider(parent);
    line->setObjectName(u"setup-sender-divider"_s);
    line->setContentsMargins(senderDividerIndent, 0, 0, 0);
    return line;
}

} // namespace

// --- Sender page ---------------------------------------------------------------------------------

SetupSenderPage::SetupSenderPage(SetupFlow &flow, std::function<void()> manageAddresses,
                                 const AccessibilityPreferences *preferences, QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
{
    setObjectName(u"setup-page-3"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new SetupPageFrame(
        u"person.crop.circle.badge.checkmark"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj standardavsändare")),
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Den här adressen väljs automatiskt i nya utskick. Fler avsändare och "
                                 "alias kan läggas till eller väljas senare.")),
        false, setupPageSpacing, preferences, this);
    layout->addWidget(m_frame);

    auto *list = new RoundedPanel(senderListRadius, 0, 0, m_frame);
    list->setObjectName(u"setup-sender-list"_s);
    list->setFill(palette().color(QPalette::Base));
    list->setStroke(setupTint(palette().color(QPalette::Mid), 0.65), 1.0);
    m_list = list;
    // refresh() empties this layout completely, so anything else placed in it would be gone after
    // the next rebuild.
    m_listLayout = list->contentLayout();
    m_frame->content()->addWidget(m_list);

    MailService &mail = flow.mailService();
    // The button's task has an empty continuation because the result is not used here: a new
    // configuration reaches the page through the flow's changed() signal. The mail service is
    // captured by reference and must outlive the page.
    m_empty = new EmptyStateView(
        {u"envelope.badge"_s,
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga avsändare hittades")),
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gå tillbaka och anslut Apple Mail, eller uppdatera kontona igen.")),
         {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Uppdatera från Apple Mail")),
          [this, &mail] { QCoro::connect(mail.refreshConnection(), this, [] {}); }},
         {},
         {}},
        m_frame);
    m_empty->setObjectName(u"setup-sender-empty"_s);
    m_empty->setMinimumHeight(senderEmptyMinimumHeight);
    m_frame->content()->addWidget(m_empty);

    auto *more = new QHBoxLayout;
    more->addWidget(
        SheetParts::secondaryText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Saknas en adress eller ett alias?")),
                                  AppFonts::subheadline(), m_frame),
        1);
    auto *manage = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hantera adresser…")), m_frame);
    manage->setObjectName(u"setup-manage-addresses"_s);
    manage->setFont(AppFonts::subheadline());
    connect(manage, &QPushButton::clicked, this, [manageAddresses = std::move(manageAddresses)] {
        // Calling an empty std::function would throw, so without a handler the button does
        // nothing.
        if (manageAddresses)
            manageAddresses();
    });
    more->addWidget(manage);
    m_frame->content()->addLayout(more);

    // The list and the empty state are both in the column by now; this first refresh() decides
    // which of them is shown.
    connect(&flow, &SetupFlow::changed, this, &SetupSenderPage::refresh);
    refresh();
}

// Rebuilds the whole list when the profiles or the selection differ from what is shown. The flow
// emits changed() for many other reasons, such as an edit to the test address or the signature,
// and the comparison keeps the rows and their keyboard focus through those.
void SetupSenderPage::refresh()
{
    const QList<MailSenderProfile> &profiles = m_flow.mailService().configuration().senderProfiles;
    // Trimmed and lowercased so that a stored address with stray spaces or other letter case still
    // marks its row. The profile addresses below are lowercased to match.
    const QString selection = m_flow.storedDefaultSender().trimmed().toLower();
    QStringList addresses;
    // One string per profile, made of everything a row shows or stores, so a renamed account
    // triggers a rebuild even when its address is unchanged.
    for (const MailSenderProfile &profile : profiles)
        addresses.append(profile.displayLabel() + u'\n' + profile.accountName + u'\n' + profile.address);
    // Without rows the shortcut is never taken. The first call and every call with no profiles
    // therefore run to the end, where the visibility is set.
    if (!m_rows.isEmpty() && addresses == m_shownAddresses && selection == m_shownSelection)
        return;
    m_shownAddresses = addresses;
    m_shownSelection = selection;

    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    const QString last = profiles.isEmpty() ? QString() : profiles.last().address.toLower();
    for (const MailSenderProfile &profile : profiles) {
        const bool selected = profile.address.toLower() == selection;
        auto *row = new SetupSenderRowButton(profile, selected, m_list);
        // The address is captured as a copy, since the profile list belongs to the mail service
        // and a new configuration may replace it while the row exists. The click only writes the
        // setting; the new selection appears when changed() comes back.
        connect(row, &QAbstractButton::clicked, this,
                [this, address = profile.address] { m_flow.setDefaultSender(address); });
        m_listLayout->addWidget(row);
        m_rows.append(row);
        // Dividers go between rows and not after the last one: three profiles with different
        // addresses give three rows and two dividers.
        if (profile.address.toLower() != last)
            m_listLayout->addWidget(indentedDivider(m_list));
    }
    // Exactly one of the two is visible, depending on whether there are any profiles.
    m_list->setVisible(!profiles.isEmpty());
    m_empty->setVisible(profiles.isEmpty());
}

// --- Signature page ------------------------------------------------------------------------------

SetupSignaturePage::SetupSignaturePage(SetupFlow &flow, SenderSheetServices services,
                                       const AccessibilityPreferences *preferences, QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
    , m_services(services)
{
    setObjectName(u"setup-page-4"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The flow's language code never changes, so the sentence can be built once. The language is
    // named in the application's current locale, not in the language of the signature.
    auto *frame = new SetupPageFrame(
        u"signature"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa din signatur")),
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay",
                                   "Signaturen läggs automatiskt under mejlet när standardavsändaren "
                                   "används på %@."),
                 {CampaignLanguage::localizedName(flow.languageCode(), QLocale())}),
        false, setupPageSpacing, preferences, this);
    layout->addWidget(frame);

    m_toolbar = new QHBoxLayout;
    m_toolbar->setSpacing(signatureToolbarSpacing);
    // The editor's id at the moment of the click: every load makes a new editor.
    SheetParts::addTextTraitButtons(
        m_toolbar, services.editorBus, [&flow] { return flow.signatureEditorID(); }, u"setup-signature"_s, frame);
    // The stretch keeps the formatting controls on the leading side and the sender's address on
    // the trailing side.
    m_toolbar->addStretch(1);
    // Created empty; refreshAddress() fills it in. It must exist before the first reload(), which
    // takes the formatting button's parent from it.
    m_address = SheetParts::secondaryText({}, AppFonts::subheadline(), frame);
    m_address->setObjectName(u"setup-signature-address"_s);
    m_address->setWordWrap(false);
    m_toolbar->addWidget(m_address);
    frame->content()->addLayout(m_toolbar);

    auto *page = new RoundedPanel(10, 6, 0, frame);
    page->setObjectName(u"setup-signature-page"_s);
    // White whatever the palette is, so the signature keeps the same background in a dark theme.
    page->setFill(Qt::white);
    page->setStroke(QColor::fromRgbF(0, 0, 0, signatureOutlineOpacity), 1.0);
    page->setMinimumHeight(signatureMinimumHeight);
    // Sets both the lower and the upper limit, so the page stays 240 high however long the
    // signature becomes.
    page->setFixedHeight(signatureIdealHeight);
    m_page = page->contentLayout();
    frame->content()->addWidget(page);

    frame->content()->addWidget(SheetParts::symbolLabel(
        u"info.circle"_s,
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Signaturen sparas i Kestrelay, inte i Apple Mail. Du kan senare skapa "
                                 "andra signaturer för andra avsändare eller språk.")),
        AppFonts::subheadline(), frame));

    connect(&flow, &SetupFlow::signatureLoaded, this, &SetupSignaturePage::reload);
    connect(&flow, &SetupFlow::changed, this, &SetupSignaturePage::refreshAddress);
    // Needs the toolbar, the address label and the page layout, so it comes after all three have
    // been made.
    reload();
    refreshAddress();
}

// Replaces the editor and the formatting button together, because both are tied to the signature's
// editor id and each load makes a new one. The flow already holds the new id and text when
// signatureLoaded() arrives.
void SetupSignaturePage::reload()
{
    // Read again on every reload, so a changed default style is picked up at the next load and not
    // by an editor already open.
    const MailTextStyle style = MailTextStyle::defaultStyle(m_flow.settings());
    if (m_editor) {
        // The old editor lives until the event loop deletes it. Without its name, a search by
        // object name finds only the new one in the meantime.
        m_editor->setObjectName(QString());
        m_editor->hide();
        m_editor->deleteLater();
    }
    RichTextEditor::Setup setup;
    setup.rtfData = m_flow.signatureRTF();
    // The editor being replaced still commits what it shows as it loses the focus: that text is
    // the old signature's and must not overwrite the one just loaded.
    setup.write = [this, editorID = m_flow.signatureEditorID()](const QByteArray &data) {
        // The captured id is the one this editor was made with, the other is the flow's current
        // one. An editor made with id A writes while the flow holds A; once a load has set B, its
        // late commit fails the comparison and is dropped.
        if (editorID == m_flow.signatureEditorID())
            m_flow.setSignatureRTF(data);
    };
    setup.editorID = m_flow.signatureEditorID();
    setup.baseStyle = style;
    setup.accessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signaturtext"));
    setup.commitDelay = signatureCommitDelay;
    m_editor =
        new RichTextEditor({m_services.clock, m_services.editorBus, m_services.commandContext}, std::move(setup));
    m_editor->setObjectName(u"setup-signature-text"_s);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_page->addWidget(m_editor, 1);

    if (m_formatting)
        m_formatting->deleteLater();
    // Given the same id and base style as the editor above, so its choices go to that editor and
    // not to the one being replaced.
    m_formatting = new AdvancedTextFormattingButton(m_services.editorBus, m_flow.signatureEditorID(), style,
                                                    m_address->parentWidget());
    m_formatting->setObjectName(u"setup-signature-formatting"_s);
    // The index counts from the leading edge, so adding or removing toolbar items ahead of it
    // moves the button. During a reload the new button takes index 3 and the old one slides to 4
    // until it is deleted.
    m_toolbar->insertWidget(3, m_formatting);
}

// Shows the address as the matched profile writes it. Without a matching profile the label is
// cleared and hidden, the same condition under which the flow refuses to save the signature.
void SetupSignaturePage::refreshAddress()
{
    const std::optional<MailSenderProfile> profile = m_flow.defaultSenderProfile();
    m_address->setText(profile ? outsideText(profile->address) : QString());
    m_address->setVisible(profile.has_value());
}

// Hands the text on screen to the flow through the editor's write callback. Call it before
// SetupFlow::advance() on this step, because advance() judges and saves the flow's copy and would
// miss uncommitted typing.
void SetupSignaturePage::commitEdits()
{
    if (m_editor)
        m_editor->commitEdits();
}

// --- Test address page ---------------------------------------------------------------------------

SetupTestAddressPage::SetupTestAddressPage(SetupFlow &flow, const AccessibilityPreferences *preferences,
                                           QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
{
    setObjectName(u"setup-page-5"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame =
        new SetupPageFrame(u"checkmark.message"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj adress för testmejl")),
                           uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                    "Innan ett riktigt utskick skickar Kestrelay ett test som du kan "
                                                    "kontrollera i en inkorg du har tillgång till.")),
                           false, setupTestPageSpacing, preferences, this);
    layout->addWidget(frame);

    m_field = new QLineEdit(frame);
    m_field->setObjectName(u"setup-test-address"_s);
    m_field->setFont(AppFonts::title3());
    m_field->setPlaceholderText(u"namn@example.com"_s);
    m_field->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagaradress för testmejl")));
    // textEdited is emitted for the user's edits only, not for setText(), so the text that
    // refresh() puts in the field is not written back to the settings.
    connect(m_field, &QLineEdit::textEdited, &flow, &SetupFlow::setTestRecipientEmail);
    frame->content()->addWidget(m_field);

    // symbolLabel() hands back the text label through this pointer, so the colour can be set on
    // the text alone.
    QLabel *errorText = nullptr;
    m_error = SheetParts::symbolLabel(u"exclamationmark.circle.fill"_s,
                                      uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv en giltig e-postadress.")),
                                      AppFonts::subheadline(), frame, &errorText);
    m_error->setObjectName(u"setup-test-address-error"_s);
    QPalette red = errorText->palette();
    red.setColor(QPalette::WindowText, QColor(0xd7, 0x00, 0x15));
    errorText->setPalette(red);
    // The foreground role picks the palette entry a label draws with. Setting it to WindowText
    // makes sure the red assigned to that entry is the colour used.
    errorText->setForegroundRole(QPalette::WindowText);
    frame->content()->addWidget(m_error);

    auto *same = new QVBoxLayout;
    same->setSpacing(7);
    QLabel *sameTitle = nullptr;
    QWidget *sameLabel =
        SheetParts::symbolLabel(u"checkmark.circle"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Samma adress fungerar")),
                                AppFonts::subheadline(), frame, &sameTitle);
    // Draws this heading in the normal text colour, which sets it apart from the secondary text
    // beneath it.
    sameTitle->setForegroundRole(QPalette::WindowText);
    same->addWidget(sameLabel);
    same->addWidget(SheetParts::secondaryText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Det kan vara samma adress som avsändaren. En annan inkorg är ännu "
                                 "bättre om du vill kontrollera hur mejlet ser ut för mottagaren.")),
        AppFonts::subheadline(), frame));
    frame->content()->addLayout(same);
    frame->content()->addWidget(SheetParts::symbolLabel(
        u"paperplane"_s,
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Inget mejl skickas i det här steget. Adressen är förifylld när du "
                                 "senare väljer Skicka testmejl i Granska.")),
        AppFonts::subheadline(), frame));

    connect(&flow, &SetupFlow::changed, this, &SetupTestAddressPage::refresh);
    refresh();
}

// Runs after each edit as well: the typed text goes to the settings, and the notification leads
// back here through changed().
void SetupTestAddressPage::refresh()
{
    const QString stored = m_flow.testRecipientEmail();
    // setText() moves the cursor to the end, so it is skipped when the field already shows the
    // stored text. Otherwise typing in the middle of an address would throw the cursor to the end
    // after each character.
    if (m_field->text() != stored)
        m_field->setText(stored);
    // An empty field shows no error, so a user who has not started is not warned. The error
    // concerns display only; whether the step is complete is decided by canContinue().
    m_error->setVisible(!stored.isEmpty() && !isValidEmailAddress(stored));
}

} // namespace kestrelay
