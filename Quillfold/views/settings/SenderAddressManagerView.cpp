/*
 * Builds the sheet once, as a header, a scrolling list and a footer, and then keeps it in step
 * with the mail service through refresh(), which four of the service's signals call. What it shows
 * comes from SenderAddressManagerModel; the view remembers the rows and accounts it drew last, so
 * that a signal that changes neither rebuilds nothing. Input goes the other way: the account box
 * sets the model's key, the add button goes through the model, and removal and reconnection go
 * straight to the service. No account is preselected until the sheet is first shown.
 */
#include "views/settings/SenderAddressManagerView.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "richtext/MailTextStyle.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/RoundedPanel.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/SenderClosingEditorView.h"
#include "views/settings/SheetParts.h"

#include <QComboBox>
#include <QCoroTask>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int managerHeaderPadding = 22;
constexpr int managerFooterPadding = 18;
constexpr int managerListPadding = 16;
constexpr int managerSectionSpacing = 18;
constexpr int managerSectionHeaderSpacing = 6;
constexpr qreal managerPanelCornerRadius = 8;
constexpr int managerPanelPadding = 10;
constexpr int managerRowSpacing = 12;
constexpr int managerRowVerticalPadding = 4;
constexpr int managerRowSymbolWidth = 20;
constexpr int managerBusyIndicatorWidth = 48;

// One section of the list: the header (when there is one) over a rounded panel of rows.
QWidget *managerSection(const QString &header, QWidget *content, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(managerSectionHeaderSpacing);
    // Without a header no label is added, so the panel starts at the section's top with no gap
    // above it.
    if (!header.isEmpty())
        column->addWidget(SheetParts::secondaryText(header, AppFonts::subheadline(QFont::DemiBold), widget));
    auto *panel = new RoundedPanel(managerPanelCornerRadius, managerPanelPadding, 0, widget);
    panel->setFill(widget->palette().color(QPalette::Base));
    panel->setStroke(widget->palette().color(QPalette::Midlight), 1.0);
    // The section makers create `content` without a parent; from here on the panel owns it.
    content->setParent(panel);
    panel->contentLayout()->addWidget(content);
    column->addWidget(panel);
    return widget;
}

} // namespace

// Members are initialised in the order the class declares them, so m_request must be declared
// before m_model: the model's language is read from the member, as the parameter has been moved
// from by then.
SenderAddressManagerView::SenderAddressManagerView(SenderSheetServices services, SenderManagerRequest request,
                                                   QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_request(std::move(request))
    , m_model(services.mailService, m_request.languageCode)
{
    setObjectName(u"sender-address-manager"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändaradresser"));
    setWindowTitle(title);
    setMinimumSize(560, 580);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        SheetParts::header(u"at.circle.fill"_s, title,
                           uiFormat(QT_TRANSLATE_NOOP("Kestrelay",
                                                      "Adresser och alias som kan användas genom dina anslutna "
                                                      "Apple Mail-konton. Redigera signaturen för %@ här."),
                                    {CampaignLanguage::localizedName(m_model.languageCode(), QLocale())}),
                           managerHeaderPadding, this)
            .widget);
    layout->addWidget(plainDivider(this));
    // The stretch gives the list all the extra height; the header and footer keep their own.
    layout->addWidget(makeList(), 1);
    layout->addWidget(plainDivider(this));
    layout->addWidget(makeFooter());

    MailService &mail = m_services.mailService;
    // One change in the service may raise several of these signals. They can share a slot because
    // refresh() compares rows and accounts with what is shown before it rebuilds them.
    connect(&mail, &MailService::configurationChanged, this, &SenderAddressManagerView::refresh);
    connect(&mail, &MailService::customSenderAliasesChanged, this, &SenderAddressManagerView::refresh);
    connect(&mail, &MailService::senderClosingsChanged, this, &SenderAddressManagerView::refresh);
    connect(&mail, &MailService::connectionStateChanged, this, &SenderAddressManagerView::refresh);
    // Must come after makeList() and makeFooter(), which create the widgets it writes to. The
    // sheet has not been shown yet, so this fills the rows and the account box without
    // preselecting an account.
    refresh();
}

QWidget *SenderAddressManagerView::makeList()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"sender-manager-list"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the scroll area's width; otherwise it would stay at its own size
    // hint.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(managerListPadding, managerListPadding, managerListPadding, managerListPadding);
    column->setSpacing(managerSectionSpacing);
    column->addWidget(makeAddressSection(content));
    column->addWidget(makeHelpSection(content));
    column->addWidget(makeAliasForm(content));
    // Takes up the leftover height, so the sections stay together at the top of a tall sheet.
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *SenderAddressManagerView::makeAddressSection(QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Shares the panel with m_rows. Both exist all the time; refreshRows() shows this one only
    // while there are no rows.
    m_empty = new QWidget(content);
    m_empty->setObjectName(u"sender-manager-empty"_s);
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 8, 0, 8);
    empty->setSpacing(5);
    auto *nothing = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga adresser har hämtats ännu.")), m_empty);
    nothing->setFont(AppFonts::body(QFont::Medium));
    empty->addWidget(nothing);
    empty->addWidget(SheetParts::secondaryText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut eller uppdatera Apple Mail för att läsa in kontona.")),
        AppFonts::subheadline(), m_empty));
    column->addWidget(m_empty);
    // Holds nothing but address rows: refreshRows() empties it completely, and rowWidgets()
    // reports every widget in it as a row.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    return managerSection(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillgängliga adresser")), content, parent);
}

QWidget *SenderAddressManagerView::makeHelpSection(QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(6);
    // symbolLabel() has to set this through its last argument, as it is dereferenced right after
    // the call.
    QLabel *title = nullptr;
    column->addWidget(SheetParts::symbolLabel(u"info.circle"_s,
                                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Om en adress saknas")),
                                              AppFonts::subheadline(QFont::DemiBold), content, &title));
    title->setForegroundRole(QPalette::WindowText);
    column->addWidget(SheetParts::secondaryText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Lägg först till aliaset i Mail › Inställningar › Konton › Kontoinformation › "
                                 "E-postadress. Lägg sedan till samma adress här och välj vilket konto den skickas "
                                 "via.")),
        AppFonts::subheadline(), content));
    return managerSection({}, content, parent);
}

QWidget *SenderAddressManagerView::makeAliasForm(QWidget *parent)
{
    auto *content = new QWidget;
    auto *form = new QFormLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    m_accounts = new QComboBox(content);
    m_accounts->setObjectName(u"sender-manager-account"_s);
    // `activated` comes only from a choice the user makes, so an index set by refreshAccounts()
    // never writes back to the model. The item data is the account key; "Välj konto" carries an
    // empty one, which clears the choice.
    connect(m_accounts, &QComboBox::activated, this, [this](int index) {
        m_model.setSelectedAccountKey(m_accounts->itemData(index).toString());
        refreshAddButton();
    });
    form->addRow(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skickas via")), m_accounts);
    m_displayName = new QLineEdit(content);
    m_displayName->setObjectName(u"sender-manager-name"_s);
    m_displayName->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Namn som visas, valfritt")));
    m_displayName->setAccessibleName(m_displayName->placeholderText());
    // The name has no say in canAdd(), but text in it decides whether Return belongs to the form
    // or to the done button.
    connect(m_displayName, &QLineEdit::textChanged, this, &SenderAddressManagerView::refreshAddButton);
    form->addRow(m_displayName);
    m_address = new QLineEdit(content);
    m_address->setObjectName(u"sender-manager-address"_s);
    // An example of an alias at a company's own domain.
    m_address->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "info@foretag.se")));
    m_address->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-postadress")));
    connect(m_address, &QLineEdit::textChanged, this, &SenderAddressManagerView::refreshAddButton);
    form->addRow(m_address);
    m_add = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till adress")), content);
    m_add->setObjectName(u"sender-manager-add"_s);
    // Push buttons in a dialog are auto-default unless told otherwise, and one with focus would
    // then take Return. The sheet's own push buttons all turn it off, so that setDefault() alone
    // decides what Return does.
    m_add->setAutoDefault(false);
    ButtonStyles::makeProminent(*m_add);
    connect(m_add, &QPushButton::clicked, this, &SenderAddressManagerView::addAlias);
    auto *addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(m_add);
    form->addRow(addRow);
    return managerSection(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till ett alias som saknas")), content, parent);
}

QWidget *SenderAddressManagerView::makeFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(managerFooterPadding, managerFooterPadding, managerFooterPadding, managerFooterPadding);
    const QString refreshTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Uppdatera från Apple Mail"));
    m_refresh = new QPushButton(SymbolIcons::icon(u"arrow.clockwise"), refreshTitle, footer);
    m_refresh->setObjectName(u"sender-manager-refresh"_s);
    // Also serves as the stored title: refresh() clears the button's text during a check and
    // restores it from the accessible name, so the two must stay the same text.
    m_refresh->setAccessibleName(refreshTitle);
    m_refresh->setAutoDefault(false);
    // Measured while the icon and title are in place, and kept as a lower limit so that the button
    // does not shrink when refresh() takes them away.
    m_refresh->setMinimumWidth(m_refresh->sizeHint().width());
    // While a check runs the button shows only a busy indicator in place of its label.
    auto *busy = new QHBoxLayout(m_refresh);
    busy->setContentsMargins(0, 0, 0, 0);
    m_refreshing = new QProgressBar(m_refresh);
    m_refreshing->setObjectName(u"sender-manager-refreshing"_s);
    // An empty range, 0 to 0, turns the bar into a moving busy indicator without a percentage.
    m_refreshing->setRange(0, 0);
    m_refreshing->setTextVisible(false);
    m_refreshing->setFixedSize(managerBusyIndicatorWidth, 6);
    busy->addWidget(m_refreshing, 0, Qt::AlignCenter);
    // Nothing is done when the coroutine ends: progress and outcome reach the sheet through the
    // service's signals, which call refresh().
    connect(m_refresh, &QPushButton::clicked, this,
            [this] { QCoro::connect(m_services.mailService.refreshConnection(), this, [] {}); });
    row->addWidget(m_refresh);
    row->addStretch(1);
    m_done = new QPushButton(uiText(KESTRELAY_KEY_TEXT("Kestrelay", "action.done")), footer);
    m_done->setObjectName(u"sender-manager-done"_s);
    m_done->setAutoDefault(false);
    // The starting state, with an empty form. From then on refreshAddButton() moves the default
    // between this button and the add button.
    m_done->setDefault(true);
    ButtonStyles::makeProminent(*m_done);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_done);
    return footer;
}

// Builds a row from a snapshot. The click handlers capture copies of the profile or address,
// because `row` refers to a list local to refreshRows() that is gone by the time of a click. A row
// is never updated in place; a difference in the rows replaces them all.
QWidget *SenderAddressManagerView::makeRow(const SenderAddressRow &row)
{
    // Has no parent yet; adding it to m_rows in refreshRows() gives it one.
    auto *widget = new QWidget;
    widget->setObjectName(u"sender-manager-row"_s);
    widget->setProperty("address", row.profile.address);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, managerRowVerticalPadding, 0, managerRowVerticalPadding);
    layout->setSpacing(managerRowSpacing);
    auto *symbol = new QLabel(widget);
    // Both marks in the secondary colour: the drawn "@" as well as a theme's envelope.
    symbol->setPixmap(SymbolIcons::tintedPixmap(row.symbol(), 16, widget->palette().color(QPalette::PlaceholderText),
                                                widget->devicePixelRatioF(), widget->style()));
    symbol->setFixedHeight(16);
    symbol->setObjectName(u"sender-manager-row-symbol"_s);
    symbol->setProperty("symbol", row.symbol());
    symbol->setFixedWidth(managerRowSymbolWidth);
    symbol->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbol);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Names and addresses come from the mail client's accounts.
    auto *label = new QLabel(outsideText(row.profile.displayLabel()), widget);
    label->setObjectName(u"sender-manager-row-title"_s);
    // Left to itself, QLabel guesses the format, and a name containing HTML tags would be drawn as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::body(QFont::Medium));
    texts->addWidget(label);
    QLabel *detail = SheetParts::secondaryText(row.detail(), AppFonts::subheadline(), widget);
    detail->setObjectName(u"sender-manager-row-detail"_s);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    auto *closing = new QPushButton(row.closingButtonTitle(), widget);
    closing->setObjectName(u"sender-manager-row-closing"_s);
    closing->setAutoDefault(false);
    closing->setFont(AppFonts::subheadline());
    connect(closing, &QPushButton::clicked, this, [this, profile = row.profile] { editClosing(profile); });
    layout->addWidget(closing);
    // Addresses found in Apple Mail get no remove button; only those added in the program do.
    if (row.isAlias) {
        auto *remove = new QToolButton(widget);
        remove->setObjectName(u"sender-manager-row-remove"_s);
        remove->setIcon(SymbolIcons::icon(u"trash"));
        remove->setAutoRaise(true);
        remove->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort aliaset från Kestrelay")));
        remove->setAccessibleName(
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort aliaset %@ från Kestrelay"), {row.profile.address}));
        // The handler does not touch the row itself. The row goes when a service signal calls
        // refresh() and the model's rows no longer match the ones shown.
        MailService *mail = &m_services.mailService;
        connect(remove, &QToolButton::clicked, this,
                [mail, address = row.profile.address] { mail->removeSenderAlias(address); });
        layout->addWidget(remove);
    }
    return widget;
}

// Goes by the layout and not by child widgets: replaced rows stay children until their deferred
// deletion runs, but refreshRows() has already taken them out of the layout.
QList<QWidget *> SenderAddressManagerView::rowWidgets() const
{
    QList<QWidget *> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget *row = m_rows->itemAt(i)->widget())
            rows.append(row);
    }
    return rows;
}

void SenderAddressManagerView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A sheet that is hidden and shown again gets another show event. The flag limits the
    // preselection to the first one, so a later return to "Välj konto" survives.
    if (m_appeared)
        return;
    m_appeared = true;
    m_model.appear();
    // The constructor's refresh() drew the box and the button before an account was preselected,
    // so both are drawn again. The rows do not depend on the choice.
    refreshAccounts();
    refreshAddButton();
}

void SenderAddressManagerView::refresh()
{
    // Runs first, since the account box and the add button below both read the key it may change.
    // Before the first show the preselection is left to appear().
    if (m_appeared)
        m_model.followAccounts();
    refreshRows();
    refreshAccounts();
    refreshAddButton();
    const bool checking = m_services.mailService.connectionState().kind == MailService::ConnectionState::Kind::checking;
    // Disabled during a check, so that a second one cannot be started from here while the first
    // runs.
    m_refresh->setEnabled(!checking);
    m_refresh->setText(checking ? QString() : m_refresh->accessibleName());
    m_refresh->setIcon(checking ? QIcon() : SymbolIcons::icon(u"arrow.clockwise"));
    m_refreshing->setVisible(checking);
}

void SenderAddressManagerView::refreshRows()
{
    const QList<SenderAddressRow> rows = m_model.rows();
    // m_rowsShown tells "never drawn" from "drawn with no rows". On the first call without senders
    // both lists are empty and equal, and without the flag the visibility of m_empty would never
    // be set. Returning early also keeps the focus on a row's button when an unrelated signal
    // arrives.
    if (m_rowsShown && rows == m_shownRows)
        return;
    m_rowsShown = true;
    m_shownRows = rows;
    // A row's own trash button may have asked for this: the old rows go once it has returned.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // deleteLater() waits for the event loop, so without hiding them the old rows would
            // still be visible alongside the new ones.
            old->hide();
            old->deleteLater();
        }
        // takeAt() hands over the layout item, which the caller must delete; deleting it does not
        // delete the widget it held.
        delete item;
    }
    for (const SenderAddressRow &row : rows)
        m_rows->addWidget(makeRow(row));
    m_empty->setVisible(rows.isEmpty());
}

void SenderAddressManagerView::refreshAccounts()
{
    const QList<MailSenderProfile> accounts = m_model.accounts();
    // A count of 0 means the box has never been filled. With no accounts the lists are equal from
    // the start, yet "Välj konto" still has to be added.
    if (accounts != m_shownAccounts || m_accounts->count() == 0) {
        m_shownAccounts = accounts;
        // Clearing and filling move the current index by themselves; blocked, those passing
        // changes are not signalled.
        const QSignalBlocker blocker(m_accounts);
        m_accounts->clear();
        m_accounts->addItem(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj konto")), QString());
        for (const MailSenderProfile &account : accounts)
            m_accounts->addItem(outsideText(account.accountName), SenderAddressManagerModel::accountKey(account));
    }
    // A key whose account is gone shows as no choice.
    const std::optional<MailSenderProfile> selected = m_model.selectedAccount();
    // Index 0 is "Välj konto", so accounts start at 1: with accounts A and B and B chosen, this
    // gives 2. findData() returns -1 when no item has the key, which max() below turns into 0.
    const int index = selected ? m_accounts->findData(SenderAddressManagerModel::accountKey(*selected)) : 0;
    const QSignalBlocker blocker(m_accounts);
    m_accounts->setCurrentIndex(std::max(index, 0));
}

void SenderAddressManagerView::refreshAddButton()
{
    m_add->setEnabled(m_model.canAdd(m_address->text()));
    // Return must not close the sheet over an alias being typed: while the form holds text it
    // adds (or, with the address not yet valid, does nothing), as the add button would.
    const bool typing = !m_address->text().isEmpty() || !m_displayName->text().isEmpty();
    // Just one of the two is the default at any time. A disabled default button takes no click
    // from Return, which is what keeps the sheet open while the address is unfinished.
    m_add->setDefault(typing);
    m_done->setDefault(!typing);
}

void SenderAddressManagerView::addAlias()
{
    // The button's state dates from the last refresh or edit, so the conditions are tested again
    // against the service's accounts as they are now.
    if (!m_model.canAdd(m_address->text()))
        return;
    const SenderAliasAddition addition = m_model.addAlias(m_address->text(), m_displayName->text());
    if (addition.added) {
        // Emptying both fields runs refreshAddButton() through textChanged, which hands Return
        // back to the done button. After a refusal the text stays, so that it can be corrected.
        m_address->clear();
        m_displayName->clear();
    } else if (addition.error) {
        showError(*addition.error);
    }
}

void SenderAddressManagerView::showError(const QString &message)
{
    // An alert still open from an earlier failure is closed first, so that messages do not pile
    // up.
    if (m_errorAlert)
        m_errorAlert->close();
    QMessageBox *alert = SheetParts::alert(
        this, u"sender-manager-error"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen kunde inte läggas till")),
        message.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")) : message);
    alert->setIcon(QMessageBox::Warning);
    QPushButton *ok = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    ok->setObjectName(u"sender-manager-error-ok"_s);
    // The only button is both default and escape button, so Return and Escape each close the
    // alert.
    alert->setDefaultButton(ok);
    alert->setEscapeButton(ok);
    // Records the alert in m_errorAlert, where the check at the top looks for it on the next
    // failure. open() does not wait for an answer, so this method returns while the alert is still
    // up.
    SheetParts::keepWhileOpen(m_errorAlert, alert);
    alert->open();
}

void SenderAddressManagerView::editClosing(const MailSenderProfile &profile)
{
    // One editor at a time: while one is open, a further request is dropped, even for another
    // address.
    if (m_closingEditor)
        return;
    MailService &mail = m_services.mailService;
    // Copied so that the editor's callback holds the function itself and does not reach it through
    // the sheet. It may be empty, hence the test before the call.
    const std::function<void(const QString &)> changed = m_request.onClosingChanged;
    auto *editor =
        new SenderClosingEditorView(m_services,
                                    makeClosingEditorRequest(mail, profile, m_model.languageCode(),
                                                             MailTextStyle::defaultStyle(*mail.userDefaults()),
                                                             [changed, address = profile.address] {
                                                                 if (changed)
                                                                     changed(address);
                                                             }),
                                    this);
    // open() returns at once, so nothing here can delete the editor afterwards; it deletes itself
    // when closed. Having the sheet as its parent covers the case where the sheet goes first.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowModality(Qt::WindowModal);
    SheetParts::keepWhileOpen(m_closingEditor, editor);
    editor->open();
}

} // namespace kestrelay
