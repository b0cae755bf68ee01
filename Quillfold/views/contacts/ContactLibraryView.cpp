/*
 * Builds the contact library screen and keeps its widgets in step with the models in m_models. A
 * click or typed text calls a model, the model signals a change, and a slot here reads the current
 * state again and fills the matching widget. Sheets and alerts run the same loop: a model keeps
 * the request, this view opens a dialog for it, and closing the dialog clears the request. Only
 * one alert is open at a time, while the others wait in their models. The banners lie outside the
 * layout and are placed by hand whenever the size changes.
 */
#include "views/contacts/ContactLibraryView.h"

#include "foundation/Localization.h"
#include "views/components/Divider.h"
#include "views/components/EmptyStateView.h"
#include "views/contacts/CampaignPickBanner.h"
#include "views/contacts/CampaignSelectionBar.h"
#include "views/contacts/ContactEditorDialog.h"
#include "views/contacts/ContactImportController.h"
#include "views/contacts/ContactLibraryBars.h"
#include "views/contacts/ContactListFieldsDialog.h"
#include "views/contacts/ContactPickerDialog.h"
#include "views/contacts/ContactRemovalUndoBanner.h"
#include "views/contacts/ContactSelectionBar.h"
#include "views/contacts/ContactTableView.h"
#include "views/contacts/ImportHelpRow.h"
#include "views/contacts/LibraryHeader.h"
#include "views/settings/SheetParts.h"
#include "views/settings/SuppressionListPresenter.h"
#include "views/settings/SuppressionListSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

// The order matters: the models exist before any widget that takes them, the widgets before the
// connections whose slots touch them, and the first fill comes last. The models are a child of
// this view, which is why callbacks can keep plain pointers to them.
ContactLibraryView::ContactLibraryView(const ContactLibraryModels::Inputs &inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(inputs)
    , m_models(new ContactLibraryModels(inputs, this))
{
    setObjectName(u"contact-library"_s);
    setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter")));
    setMinimumSize(minimumScreenSize);

    ContactListSelectionModel &selection = m_models->selection();
    ContactSearchModel &search = m_models->search();
    ContactLibraryModel &library = m_models->library();
    ContactCampaignPickerModel &picker = m_models->picker();
    ContactRemovalModel &removal = m_models->removal();
    ContactSuppressionModel &suppression = m_models->suppression();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolbarRow());
    m_header = new LibraryHeader(*m_models, this);
    layout->addWidget(m_header);
    m_pickBanner = new CampaignPickBanner(this);
    layout->addWidget(m_pickBanner);
    // The row only sets the guide's flag in the library model; sheetsChanged then leads to
    // showSheets, which passes the request on to the import.
    layout->addWidget(
        new ImportHelpRow([this] { m_models->library().setShown(ContactLibrarySheet::importGuide, true); }, this));
    layout->addWidget(sunkenDivider(this));

    m_main = new QStackedWidget(this);
    m_main->setObjectName(u"contact-library-main"_s);
    m_main->addWidget(makeTablePage());
    // The stretch of 1 gives all spare height to the table or empty state; the rows above and
    // below keep their own height.
    layout->addWidget(m_main, 1);
    makeCampaignBar();
    layout->addWidget(m_campaignBar);

    // Over the screen, as the banners of later pieces need: the top edge and the bottom edge.
    m_topBanners = new QWidget(this);
    m_topBanners->setObjectName(u"contact-library-banner-area"_s);
    new QVBoxLayout(m_topBanners);
    m_topBanners->hide();
    m_bottomBanners = new QWidget(this);
    m_bottomBanners->setObjectName(u"contact-library-undo-area"_s);
    new QVBoxLayout(m_bottomBanners);
    m_bottomBanners->hide();
    // Not added to the layout, so that it can float over the table; undoBannerPosition works out
    // its place.
    m_undoBanner = new ContactRemovalUndoBanner([this] { m_models->removal().undoContactRemoval(); },
                                                [this] { m_models->removal().dismissRemovalUndo(); }, this);
    // Ctrl+Z reaches the banner only while no text field has the focus: a focused field takes the
    // key for its own undo first.
    auto *undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, &removal, &ContactRemovalModel::undoContactRemoval);
    // The controller fills the top banner area itself. This view only places that area, so it must
    // hear of each change in it through bannerAreaChanged.
    m_import = new ContactImportController({.screen = *this,
                                            .document = m_inputs.document,
                                            .models = *m_models,
                                            .bannerArea = *m_topBanners,
                                            .clock = m_inputs.clock,
                                            .announcer = m_inputs.announcer,
                                            .accessibility = m_inputs.accessibility,
                                            .revealer = m_inputs.revealer},
                                           this);
    connect(m_import, &ContactImportController::bannerAreaChanged, this, &ContactLibraryView::placeBannerAreas);

    connect(&removal, &ContactRemovalModel::removalUndoChanged, this, &ContactLibraryView::showRemovalUndo);
    // The selection bar is built from the rows, the projection, the search text, the selected list
    // and the suppressed addresses, so a change in any of these has to refill it.
    connect(&search, &ContactSearchModel::projectionChanged, this, &ContactLibraryView::showSelectionBar);
    connect(&search, &ContactSearchModel::searchTextChanged, this, &ContactLibraryView::showSelectionBar);
    connect(&library, &ContactLibraryModel::selectedContactIDsChanged, this, &ContactLibraryView::showSelectionBar);
    connect(&selection, &ContactListSelectionModel::selectedListChanged, this, &ContactLibraryView::showSelectionBar);
    connect(&selection, &ContactListSelectionModel::selectedListEdited, this, &ContactLibraryView::showSelectionBar);
    connect(&suppression, &ContactSuppressionModel::suppressedEmailsChanged, this,
            &ContactLibraryView::showSelectionBar);
    connect(&selection, &ContactListSelectionModel::selectedListChanged, this, &ContactLibraryView::showCampaignBar);
    connect(&selection, &ContactListSelectionModel::selectedListEdited, this, &ContactLibraryView::showCampaignBar);
    connect(&picker, &ContactCampaignPickerModel::inputsChanged, this, &ContactLibraryView::showCampaignBar);
    connect(&picker, &ContactCampaignPickerModel::campaignChanged, this, &ContactLibraryView::showCampaignBar);
    connect(&search, &ContactSearchModel::searchTextChanged, this, [this] {
        // Typing comes back here through the model with the text the field already holds. Setting
        // it again would move the cursor to the end and drop the field's undo history, so only a
        // differing text, such as after clearSearch, is written.
        if (m_search->text() != m_models->search().searchText())
            m_search->setText(m_models->search().searchText());
    });
    connect(&search, &ContactSearchModel::searchFocusRequested, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    connect(&picker, &ContactCampaignPickerModel::inputsChanged, this, &ContactLibraryView::showInputs);
    connect(&library, &ContactLibraryModel::emptyStateChanged, this, &ContactLibraryView::showMainArea);
    // Four models can ask for an alert, but they share one slot, which decides whose turn it is.
    connect(&library, &ContactLibraryModel::alertsChanged, this, &ContactLibraryView::showAlerts);
    connect(&removal, &ContactRemovalModel::alertsChanged, this, &ContactLibraryView::showAlerts);
    connect(&suppression, &ContactSuppressionModel::alertsChanged, this, &ContactLibraryView::showAlerts);
    connect(&picker, &ContactCampaignPickerModel::alertsChanged, this, &ContactLibraryView::showAlerts);
    connect(&library, &ContactLibraryModel::sheetsChanged, this, &ContactLibraryView::showSheets);
    connect(&library, &ContactLibraryModel::contactEditorRequestChanged, this, &ContactLibraryView::openContactEditor);
    // The columns sheet follows what it shows.
    connect(&m_models->columns(), &ContactColumnsModel::columnsChanged, this, [this] {
        // The sheet exists only while it is open, whereas columns can change at any time.
        if (m_fieldsSheet) {
            m_fieldsSheet->setContextName(m_models->columns().fieldsContextName());
            m_fieldsSheet->refresh();
        }
    });
    // The signals report later changes only, so the starting state is filled in by hand.
    // showInputs also chooses between the table and the empty state through showMainArea.
    showSelectionBar();
    showCampaignBar();
    showInputs();
}

QMessageBox *ContactLibraryView::openAlert() const
{
    // Null while no alert is open, because the handler for a closed alert resets it.
    return m_alert;
}

ContactListFieldsDialog *ContactLibraryView::fieldsSheet() const
{
    return m_fieldsSheet;
}

QDialog *ContactLibraryView::pickerSheet() const
{
    return m_pickerSheet;
}

ContactEditorDialog *ContactLibraryView::editorSheet() const
{
    return m_editorSheet;
}

SuppressionListSheet *ContactLibraryView::suppressionSheet() const
{
    return m_suppressionSheet;
}

QSize ContactLibraryView::sizeHint() const
{
    return idealScreenSize;
}

// Call this when the user leaves the screen. If abandon reports that no import was cut short,
// nothing is shown.
void ContactLibraryView::leave()
{
    if (!m_import->flow().abandon())
        return;
    // The alert hangs on the window because this view is being left: as a child of the view it
    // would be destroyed along with it.
    QMessageBox *alert = SheetParts::alert(
        window(), u"contact-import-abandoned"_s,
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakterna kunde inte importeras")),
        uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Importen avbröts när du lämnade kontakterna. Importera filen igen för att lägga till dem.")));
    alert->setIcon(QMessageBox::Warning);
    alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    alert->open();
}

QWidget *ContactLibraryView::makeToolbarRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(u"contact-library-toolbar"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 10, 20, 0);
    // The stretch comes before the field and so pushes it to the trailing edge of the row.
    layout->addStretch(1);
    m_search = new QLineEdit(row);
    m_search->setObjectName(u"contact-search"_s);
    const QString prompt = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök kontakter"));
    m_search->setPlaceholderText(prompt);
    m_search->setAccessibleName(prompt);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(220);
    layout->addWidget(m_search);
    // This is the way from the field to the model; the constructor connects the way back. It reads
    // m_models, so the row can be made only after the models.
    connect(m_search, &QLineEdit::textChanged, &m_models->search(), &ContactSearchModel::setSearchText);
    return row;
}

QWidget *ContactLibraryView::makeTablePage()
{
    // The page is a child of m_main, so the stack has to be created before this is called.
    m_tablePage = new QWidget(m_main);
    auto *layout = new QVBoxLayout(m_tablePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new ContactTableView(*m_models, m_inputs.settings, m_tablePage);
    layout->addWidget(m_table, 1);
    layout->addWidget(sunkenDivider(m_tablePage));
    // The bar reports an action and carries none out; triggerSelectionAction chooses the model for
    // it.
    m_selectionBar = new ContactSelectionBar(
        [this](const SelectionBarAction &action) { triggerSelectionAction(action); }, m_tablePage);
    layout->addWidget(m_selectionBar);
    return m_tablePage;
}

void ContactLibraryView::makeCampaignBar()
{
    // Wraps an action so that the list is looked up at the click, not when the bar is built. The
    // action therefore gets the list as it is then, and a click with no list selected does
    // nothing.
    const auto withList = [this](const std::function<void(const ContactList &)> &action) {
        return [this, action] {
            if (const std::optional<ContactList> list = m_models->selection().selectedList())
                action(*list);
        };
    };
    ContactCampaignPickerModel *picker = &m_models->picker();
    // The false given to applyList adds to the campaign's recipients; the confirmed replacement in
    // showAlerts passes true instead. Cancelling needs no list, so it is the one callback left
    // unwrapped.
    m_campaignBar = new CampaignSelectionBar(
        {.cancel = [picker] { picker->finish(); },
         .useList = withList([picker](const ContactList &list) { picker->useList(list); }),
         .addToCampaign = withList([picker](const ContactList &list) { picker->applyList(list, false); }),
         .saveRecipientsInList =
             withList([picker](const ContactList &list) { picker->addCampaignRecipientsToList(list.id); })},
        this);
}

void ContactLibraryView::showSelectionBar()
{
    const QSet<QUuid> &selected = m_models->library().selectedContactIDs();
    const ContactViewProjection &projection = m_models->search().projection();
    // With no rows selected, empty suppression items stand in, so a keystroke in the search does
    // not work out candidates for nothing.
    m_selectionBar->setContent(ContactSelectionBarContent::of(
        selected.size(), projection.displayedContacts.size(), projection.contextContacts.size(),
        selected.isEmpty() ? SuppressionItems{} : m_models->suppression().suppressionItems(selected),
        m_models->selection().selectedList().has_value(), m_models->search().searchText()));
}

void ContactLibraryView::showCampaignBar()
{
    // Fills the bar's content only; whether the bar is visible is decided in showInputs by the
    // campaign selection mode.
    const ContactCampaignPickerModel &picker = m_models->picker();
    m_campaignBar->setContent(CampaignSelectionBarContent::of(m_models->selection().selectedList(),
                                                              picker.isCampaignLocked(), picker.hasCampaign(),
                                                              picker.campaignHasRealRecipients()));
}

void ContactLibraryView::triggerSelectionAction(const SelectionBarAction &action)
{
    // A copy, because the removal changes the model's set of selected rows while it is still
    // working with these ids.
    const QSet<QUuid> selected = m_models->library().selectedContactIDs();
    // Adding to the suppression list and removing from a list take effect at once. Allowing again
    // and deleting only file a request with their model, whose alertsChanged then brings up the
    // question in showAlerts.
    switch (action.kind) {
    case SelectionBarActionKind::addToSuppression:
        m_models->suppression().addToSuppression(action.addresses);
        break;
    case SelectionBarActionKind::allowAgain:
        m_models->suppression().requestAllowance(action.addresses);
        break;
    case SelectionBarActionKind::removeFromList:
        // The list is looked up again here, since the action carries no list id and the selection
        // may be empty by now.
        if (const std::optional<ContactList> list = m_models->selection().selectedList())
            m_models->removal().removeFromList(selected, list->id);
        break;
    case SelectionBarActionKind::deleteFromRegister:
        m_models->removal().requestDeletion(selected);
        break;
    case SelectionBarActionKind::deselect:
        m_models->library().setSelectedContactIDs({});
        break;
    case SelectionBarActionKind::clearSearch:
        m_models->search().clearSearch();
        break;
    }
}

QPoint ContactLibraryView::undoBannerPosition() const
{
    // In campaign selection mode the campaign bar is shown along the bottom edge, so the banner
    // sits higher.
    const int inset = m_models->picker().isCampaignSelectionMode() ? 62 : 14;
    const QSize size = m_undoBanner->sizeHint();
    // The banner's shadow room lies around its panel; the inset counts from the panel.
    return {(width() - size.width()) / 2, height() - inset - size.height() + 21};
}

void ContactLibraryView::showRemovalUndo(bool animated)
{
    if (const std::optional<ContactRemovalUndo> &undo = m_models->removal().contactRemovalUndo()) {
        // The message goes in before the position is worked out, because the banner's size hint,
        // and with it the centring, can depend on the text. A new removal while the banner is up
        // takes this same path and replaces the message.
        m_undoBanner->setMessage(undo->message);
        m_undoBanner->enter(undoBannerPosition(), animated);
    } else {
        m_undoBanner->leave(animated);
    }
}

void ContactLibraryView::showInputs()
{
    // The title is set before the banner becomes visible, so it never appears with an old one.
    const ContactCampaignPickerModel &picker = m_models->picker();
    m_pickBanner->setCampaignTitle(picker.campaignTitle());
    m_pickBanner->setVisible(picker.isCampaignSelectionMode());
    m_campaignBar->setVisible(picker.isCampaignSelectionMode());
    showMainArea();
}

void ContactLibraryView::showMainArea()
{
    const std::optional<LibraryEmptyState> state = m_models->library().emptyState();
    // The empty state's widget is kept when the table comes back, so the same state can be shown
    // again without being rebuilt.
    if (!state) {
        m_main->setCurrentWidget(m_tablePage);
        return;
    }
    // Joins everything the empty state shows or offers into one string for comparison. A state
    // with primary action 2 and no secondary ends in the lines "2" and "-1"; the -1 keeps a
    // missing secondary apart from a real action.
    const QString key = state->symbol + u'\n' + state->title + u'\n' + state->message + u'\n'
        + QString::number(int(state->primary)) + u'\n'
        + QString::number(state->secondary ? int(*state->secondary) : -1);
    // An unchanged state keeps its widget, and with it the keyboard focus on its buttons. The
    // second test covers the first call, when there is no widget yet.
    if (key != m_emptyStateKey || !m_emptyState) {
        m_emptyStateKey = key;
        EmptyStateView::Content content;
        content.symbol = state->symbol;
        content.title = state->title;
        content.message = state->message;
        // The inner function copies the action, since it runs long after this call has returned.
        const auto action = [this](LibraryEmptyAction action) { return [this, action] { runEmptyAction(action); }; };
        content.primary = {libraryEmptyActionTitle(state->primary), action(state->primary)};
        if (state->secondary)
            content.secondary = {libraryEmptyActionTitle(*state->secondary), action(*state->secondary)};
        QWidget *old = m_emptyState;
        m_emptyState = new EmptyStateView(content, m_main);
        m_emptyState->setObjectName(u"contact-library-empty-state"_s);
        m_main->addWidget(m_emptyState);
        if (old) {
            m_main->removeWidget(old);
            // It may be the sender of the action that changed the state.
            old->deleteLater();
        }
    }
    m_main->setCurrentWidget(m_emptyState);
}

void ContactLibraryView::runEmptyAction(LibraryEmptyAction action)
{
    ContactLibraryModel &library = m_models->library();
    // Importing and adding existing contacts only raise a sheet's flag and return; showSheets does
    // the opening. The other actions change the models directly.
    switch (action) {
    case LibraryEmptyAction::clearSearch:
        m_models->search().clearSearch();
        break;
    case LibraryEmptyAction::importFile:
        library.setShown(ContactLibrarySheet::importer, true);
        break;
    case LibraryEmptyAction::addExistingContacts:
        library.setShown(ContactLibrarySheet::contactPicker, true);
        break;
    // The id is checked at the click, because the list may have been deselected since the button
    // was made.
    case LibraryEmptyAction::addBlankContactToList:
        if (const std::optional<QUuid> listID = m_models->selection().selectedListID())
            library.addBlankContactToSelectedList(*listID);
        break;
    // Both offers lead to the same step: a new blank contact with its editor opened.
    case LibraryEmptyAction::addNewContact:
    case LibraryEmptyAction::addContactManually:
        library.addNewContact();
        break;
    case LibraryEmptyAction::saveCampaignRecipientsAsList:
        m_models->picker().saveCampaignRecipientsAsNewList();
        break;
    }
}

void ContactLibraryView::showSheets()
{
    // Runs on a change to any sheet's flag, so the pointer tests keep an open sheet from being
    // opened twice. Clearing a flag does not close a sheet from here; it is the closing sheet that
    // clears its flag.
    ContactLibraryModel &library = m_models->library();
    if (library.isShown(ContactLibrarySheet::fieldManager) && !m_fieldsSheet)
        openFieldsSheet();
    if (library.isShown(ContactLibrarySheet::contactPicker) && !m_pickerSheet)
        openContactPicker();
    if (library.isShown(ContactLibrarySheet::suppressionList) && !m_suppressionSheet)
        openSuppressionList();
    // The file dialog and the guide are the import's to show; the requests are taken at once.
    if (library.isShown(ContactLibrarySheet::importer)) {
        // The flag is cleared before the file dialog is asked for. Clearing it can signal
        // sheetsChanged and lead straight back here, and a flag still set would ask for the file a
        // second time.
        library.setShown(ContactLibrarySheet::importer, false);
        m_import->chooseFile();
    }
    if (library.isShown(ContactLibrarySheet::importGuide)) {
        // Cleared first for the same reason as the importer's flag, which also lets the next click
        // on the help row count as a change.
        library.setShown(ContactLibrarySheet::importGuide, false);
        m_import->showGuide();
    }
}

void ContactLibraryView::openFieldsSheet()
{
    ContactColumnsModel *columns = &m_models->columns();
    // The sheet gets functions rather than a copy of the field names, so it reads the current
    // columns whenever it refreshes. An edit goes to the columns model, whose columnsChanged makes
    // the constructor's handler refresh the sheet.
    auto *sheet = new ContactListFieldsDialog(
        {.contextName = columns->fieldsContextName(),
         .fieldNames = [columns] { return columns->visibleOptionalColumnNames(); },
         .suggestedFieldNames = [columns] { return columns->suggestedFieldNames(); },
         .addField = [columns](const QString &name) { columns->addVisibleField(name); },
         .removeField = [columns](const QString &name) { columns->removeVisibleField(name); },
         .moveField = [columns](const QList<int> &offsets, int to) { columns->moveVisibleFields(offsets, to); }},
        this);
    // The sheet deletes itself on closing, so m_fieldsSheet has to read as null afterwards for
    // showSheets to open it again.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // finished comes however the sheet is closed, so the flag cannot stay set after Escape or the
    // window's close button.
    connect(sheet, &QDialog::finished, this,
            [this] { m_models->library().setShown(ContactLibrarySheet::fieldManager, false); });
    m_fieldsSheet = sheet;
    sheet->open();
}

void ContactLibraryView::openContactPicker()
{
    ContactLibraryModel *library = &m_models->library();
    // The picker adds to a list: with none selected it has nothing to show.
    const std::optional<ContactList> list = m_models->selection().selectedList();
    // The flag must be taken back here: left set with no sheet open, it would make showSheets try
    // again at each later change of a sheet.
    if (!list) {
        library->setShown(ContactLibrarySheet::contactPicker, false);
        return;
    }
    // The id is fixed when the picker opens, so the choice goes to the list the picker was opened
    // for even if another one is selected meanwhile.
    const QUuid listID = list->id;
    auto *sheet = new ContactPickerDialog(
        library->contactPicker(*list), m_inputs.clock,
        [library, listID](const QSet<QUuid> &ids) { library->addToList(ids, listID); }, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [library] { library->setShown(ContactLibrarySheet::contactPicker, false); });
    m_pickerSheet = sheet;
    sheet->open();
}

void ContactLibraryView::openContactEditor()
{
    ContactLibraryModel *library = &m_models->library();
    // One editor at a time: a request that arrives while one is open gets no second sheet. This
    // also ends the call that comes when the request is cleared.
    if (m_editorSheet || !library->contactEditorRequest())
        return;
    // A contact deleted while the request was on its way gets no sheet.
    const std::optional<SavedContact> contact = library->contactForEditor();
    if (!contact) {
        library->setContactEditorRequest(std::nullopt);
        return;
    }
    auto *sheet =
        new ContactEditorDialog({.contact = *contact,
                                 .fieldNames = library->editorFieldNames(),
                                 .save = [library](const SavedContact &edited) { library->saveContact(edited); }},
                                m_inputs.clock, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted dialog counts as saved. After any other closing the library may delete a
    // blank contact it had just made, so the result has to be passed on.
    connect(sheet, &QDialog::finished, this,
            [library](int result) { library->contactEditorClosed(result == QDialog::Accepted); });
    m_editorSheet = sheet;
    sheet->open();
}

void ContactLibraryView::openSuppressionList()
{
    // showSuppressionList makes the sheet, so what remains here is to clear the flag on closing
    // and to remember the sheet for the test in showSheets.
    SuppressionListSheet *sheet = showSuppressionList(this, m_inputs.document, m_inputs.announcer);
    connect(sheet, &QDialog::finished, this,
            [this] { m_models->library().setShown(ContactLibrarySheet::suppressionList, false); });
    m_suppressionSheet = sheet;
}

void ContactLibraryView::showAlerts()
{
    // A request that arrives while an alert is open stays in its model; the handler for the closed
    // alert calls this again and finds it.
    if (m_alert)
        return;
    ContactRemovalModel *removal = &m_models->removal();
    ContactSuppressionModel *suppression = &m_models->suppression();
    ContactCampaignPickerModel *picker = &m_models->picker();
    ContactLibraryModel *library = &m_models->library();
    // The order of the tests is the order of precedence: deletion, allowing again, replacing
    // recipients, then the errors. For each of them, both answers must leave the model's request
    // empty, or the same alert would return as soon as it closed.
    if (!removal->contactDeletionCandidateIDs().isEmpty()) {
        showAlert(
            deletionConfirmationTitle(removal->contactDeletionCandidateIDs()), removal->deletionConfirmationMessage(),
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera")), true,
            [removal] { removal->deleteFromRegister(removal->contactDeletionCandidateIDs()); },
            [removal] { removal->cancelDeletion(); });
        return;
    }
    if (!suppression->allowanceCandidateEmails().isEmpty()) {
        const qsizetype count = suppression->allowanceCandidateEmails().size();
        showAlert(
            allowanceConfirmationTitle(count), allowanceConfirmationMessage(count),
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt utskick igen")), false,
            [suppression] { suppression->allowAgain(); }, [suppression] { suppression->cancelAllowance(); });
        return;
    }
    if (const std::optional<ContactList> &candidate = picker->replacementCandidate()) {
        // A copy for the callbacks, since the model's candidate may be cleared or changed before
        // the user answers.
        const ContactList list = *candidate;
        showAlert(
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ersätt utskickets mottagare?")),
            replacementConfirmationMessage(list), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ersätt")), true,
            [picker, list] { picker->applyList(list, true); }, [picker] { picker->cancelReplacement(); });
        return;
    }
    QString title;
    std::optional<QString> message;
    std::function<void()> clear;
    // If several errors wait, they are shown one after another: clear removes only the one shown,
    // and the next round finds the next.
    if (library->importError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakterna kunde inte importeras"));
        message = library->importError();
        clear = [library] { library->setImportError(std::nullopt); };
    } else if (library->templateError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "CSV-mallen kunde inte sparas"));
        message = library->templateError();
        clear = [library] { library->setTemplateError(std::nullopt); };
    } else if (picker->listUseError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Listan kunde inte användas"));
        message = picker->listUseError();
        clear = [picker] { picker->clearListUseError(); };
    } else {
        return;
    }
    // message is set in each branch that gets here, so reading it is valid; an empty text is
    // replaced so the alert still says something. The empty confirm function makes this a plain
    // notice with a single OK.
    showAlert(title, message->isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")) : *message, QString(),
              false, {}, clear);
}

// An empty confirm makes a warning with one OK button; otherwise it is a question with two
// buttons. cancel is called without a test, so it must not be empty. For a notice it is what
// clears the error.
void ContactLibraryView::showAlert(const QString &title, const QString &message, const QString &confirmTitle,
                                   bool destructive, const std::function<void()> &confirm,
                                   const std::function<void()> &cancel)
{
    // The question is the alert's text: a window title is not shown on every desktop.
    QMessageBox *alert = SheetParts::alert(this, u"contact-library-alert"_s, title, message);
    alert->setIcon(confirm ? QMessageBox::Question : QMessageBox::Warning);
    QAbstractButton *confirmButton = nullptr;
    if (confirm) {
        // The confirming button first, "Avbryt" second.
        confirmButton =
            alert->addButton(confirmTitle, destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
        confirmButton->setObjectName(u"contact-library-alert-confirm"_s);
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    } else {
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    }
    // The handler copies both functions, because the references given to showAlert end long before
    // the user answers.
    connect(alert, &QMessageBox::finished, this, [this, alert, confirmButton, confirm, cancel] {
        // Reset before the callbacks: they change a model, whose alertsChanged may call showAlerts
        // at once, and that would return early while m_alert was still set. If this already opens
        // the next alert, the showAlerts call at the end finds it and does nothing.
        m_alert = nullptr;
        // Any way of closing that is not the confirming button cancels.
        if (confirmButton && alert->clickedButton() == confirmButton)
            confirm();
        else
            cancel();
        // Another alert may be waiting.
        showAlerts();
    });
    // Stored before opening, so that a change signalled from then on does not put a second alert
    // on top.
    m_alert = alert;
    alert->open();
}

void ContactLibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the banner areas, so they have to follow each new size here.
    placeBannerAreas();
}

void ContactLibraryView::placeBannerAreas()
{
    // This local hides the height() method, hence this->height() further down. With a view 700
    // high and a bottom area of 60, that area starts at 640.
    const int height = m_topBanners->sizeHint().height();
    m_topBanners->setGeometry(0, 0, width(), height);
    const int bottom = m_bottomBanners->sizeHint().height();
    m_bottomBanners->setGeometry(0, this->height() - bottom, width(), bottom);
    m_topBanners->raise();
    m_bottomBanners->raise();
    // A hidden banner needs no move, since showRemovalUndo gives it a fresh position when it
    // enters. It is raised last and so lies above both banner areas.
    if (m_undoBanner->isVisible()) {
        m_undoBanner->move(undoBannerPosition());
        m_undoBanner->raise();
    }
}

} // namespace kestrelay
