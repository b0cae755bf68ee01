#include "views/contacts/ContactLibraryView.h"

#include "foundation/Localization.h"
#include "store/CampaignStore.h"
#include "views/components/Divider.h"
#include "views/components/EmptyStateView.h"
#include "views/contacts/CampaignPickBanner.h"
#include "views/contacts/CampaignSelectionBar.h"
#include "views/contacts/ContactEditorDialog.h"
#include "views/contacts/ContactImportController.h"
#include "views/contacts/ContactListFieldsDialog.h"
#include "views/contacts/ContactPickerDialog.h"
#include "views/contacts/ContactRemovalUndoBanner.h"
#include "views/contacts/ContactSelectionBar.h"
#include "views/contacts/ContactTableView.h"
#include "views/contacts/ImportHelpRow.h"
#include "views/contacts/LibraryHeader.h"
#include "views/settings/SuppressionListPresenter.h"
#include "views/settings/SheetParts.h"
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

ContactLibraryView::ContactLibraryView(ContactLibraryModel::Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_model(new ContactLibraryModel(std::move(inputs), this))
{
    setObjectName(u"contact-library"_s);
    setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter")));
    setMinimumSize(minimumScreenSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolbarRow());
    m_header = new LibraryHeader(*m_model, this);
    layout->addWidget(m_header);
    m_pickBanner = new CampaignPickBanner(this);
    layout->addWidget(m_pickBanner);
    layout->addWidget(new ImportHelpRow([this] { m_model->setShown(ContactLibrarySheet::importGuide, true); }, this));
    layout->addWidget(sunkenDivider(this));

    m_main = new QStackedWidget(this);
    m_main->setObjectName(u"contact-library-main"_s);
    m_main->addWidget(makeTablePage());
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
    m_undoBanner = new ContactRemovalUndoBanner([this] { m_model->undoContactRemoval(); },
                                                [this] { m_model->dismissRemovalUndo(); }, this);
    // Ctrl+Z reaches the banner only while no text field has the focus: a focused field takes the
    // key for its own undo first.
    auto *undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, m_model, &ContactLibraryModel::undoContactRemoval);
    m_import = new ContactImportController({*this, *m_model, *m_topBanners, {}, {}, {}}, this);
    connect(m_import, &ContactImportController::bannerAreaChanged, this, &ContactLibraryView::placeBannerAreas);

    connect(m_model, &ContactLibraryModel::projectionChanged, this, &ContactLibraryView::showMainArea);
    connect(m_model, &ContactLibraryModel::removalUndoChanged, this, &ContactLibraryView::showRemovalUndo);
    for (const auto signal : {&ContactLibraryModel::projectionChanged, &ContactLibraryModel::selectedContactIDsChanged,
                              &ContactLibraryModel::searchTextChanged, &ContactLibraryModel::selectedListChanged,
                              &ContactLibraryModel::suppressedEmailsChanged, &ContactLibraryModel::storeContentChanged})
        connect(m_model, signal, this, &ContactLibraryView::showSelectionBar);
    for (const auto signal : {&ContactLibraryModel::selectedListChanged, &ContactLibraryModel::storeContentChanged,
                              &ContactLibraryModel::inputsChanged})
        connect(m_model, signal, this, &ContactLibraryView::showCampaignBar);
    connect(m_model, &ContactLibraryModel::searchTextChanged, this, [this] {
        if (m_search->text() != m_model->searchText())
            m_search->setText(m_model->searchText());
    });
    connect(m_model, &ContactLibraryModel::searchFocusRequested, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    connect(m_model, &ContactLibraryModel::inputsChanged, this, &ContactLibraryView::showInputs);
    connect(m_model, &ContactLibraryModel::selectedListChanged, this, &ContactLibraryView::showMainArea);
    connect(m_model, &ContactLibraryModel::storeContentChanged, this, &ContactLibraryView::showMainArea);
    connect(m_model, &ContactLibraryModel::searchTextChanged, this, &ContactLibraryView::showMainArea);
    connect(m_model, &ContactLibraryModel::alertsChanged, this, &ContactLibraryView::showAlerts);
    connect(m_model, &ContactLibraryModel::sheetsChanged, this, &ContactLibraryView::showSheets);
    connect(m_model, &ContactLibraryModel::contactEditorRequestChanged, this, &ContactLibraryView::openContactEditor);
    // The sheets follow what they show.
    const auto refreshFields = [this] {
        if (m_fieldsSheet) {
            m_fieldsSheet->setContextName(m_model->fieldsContextName());
            m_fieldsSheet->refresh();
        }
    };
    connect(m_model, &ContactLibraryModel::columnsChanged, this, refreshFields);
    connect(m_model, &ContactLibraryModel::storeContentChanged, this, refreshFields);
    showSelectionBar();
    showCampaignBar();
    showInputs();
}

QMessageBox *ContactLibraryView::openAlert() const
{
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

void ContactLibraryView::leave()
{
    if (!m_import->flow().abandon())
        return;
    QMessageBox *alert =
        SheetParts::alert(window(), u"contact-import-abandoned"_s,
                          uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakterna kunde inte importeras")),
                          uiText(QT_TRANSLATE_NOOP(
                              "Kestrelay",
                              "Importen avbröts när du lämnade kontakterna. Importera filen igen för att lägga till dem.")));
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
    layout->addStretch(1);
    m_search = new QLineEdit(row);
    m_search->setObjectName(u"contact-search"_s);
    const QString prompt = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök kontakter"));
    m_search->setPlaceholderText(prompt);
    m_search->setAccessibleName(prompt);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(220);
    layout->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, m_model, &ContactLibraryModel::setSearchText);
    return row;
}

QWidget *ContactLibraryView::makeTablePage()
{
    m_tablePage = new QWidget(m_main);
    auto *layout = new QVBoxLayout(m_tablePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new ContactTableView(*m_model, m_tablePage);
    layout->addWidget(m_table, 1);
    layout->addWidget(sunkenDivider(m_tablePage));
    m_selectionBar = new ContactSelectionBar(
        [this](const SelectionBarAction &action) { triggerSelectionAction(action); }, m_tablePage);
    layout->addWidget(m_selectionBar);
    return m_tablePage;
}

void ContactLibraryView::makeCampaignBar()
{
    const auto withList = [this](const std::function<void(const ContactList &)> &action) {
        return [this, action] {
            if (const std::optional<ContactList> list = m_model->selectedList())
                action(*list);
        };
    };
    m_campaignBar = new CampaignSelectionBar(
        {[this] {
             if (m_model->inputs().done)
                 m_model->inputs().done();
         },
         withList([this](const ContactList &list) { m_model->useList(list); }),
         withList([this](const ContactList &list) { m_model->applyList(list, false); }),
         withList([this](const ContactList &list) { m_model->addCampaignRecipientsToList(list.id); })},
        this);
}

void ContactLibraryView::showSelectionBar()
{
    const QSet<QUuid> &selected = m_model->selectedContactIDs();
    m_selectionBar->setContent(ContactSelectionBarContent::of(
        selected.size(), m_model->projection().displayedContacts.size(), m_model->projection().contextContacts.size(),
        selected.isEmpty() ? SuppressionItems{} : m_model->suppressionItems(selected),
        m_model->selectedList().has_value(), m_model->searchText()));
}

void ContactLibraryView::showCampaignBar()
{
    m_campaignBar->setContent(CampaignSelectionBarContent::of(m_model->selectedList(),
                                                              m_model->inputs().isCampaignLocked,
                                                              m_model->inputs().campaignID.has_value(),
                                                              m_model->campaignHasRealRecipients()));
}

void ContactLibraryView::triggerSelectionAction(const SelectionBarAction &action)
{
    const QSet<QUuid> selected = m_model->selectedContactIDs();
    switch (action.kind) {
    case SelectionBarActionKind::addToSuppression:
        m_model->addToSuppression(action.addresses);
        break;
    case SelectionBarActionKind::allowAgain:
        m_model->requestAllowance(action.addresses);
        break;
    case SelectionBarActionKind::removeFromList:
        if (const std::optional<ContactList> list = m_model->selectedList())
            m_model->removeFromList(selected, list->id);
        break;
    case SelectionBarActionKind::deleteFromRegister:
        m_model->requestDeletion(selected);
        break;
    case SelectionBarActionKind::deselect:
        m_model->setSelectedContactIDs({});
        break;
    case SelectionBarActionKind::clearSearch:
        m_model->setSearchText(QString());
        m_model->refreshDisplayedContacts();
        break;
    }
}

QPoint ContactLibraryView::undoBannerPosition() const
{
    const int inset = m_model->inputs().campaignSelectionMode ? 62 : 14;
    const QSize size = m_undoBanner->sizeHint();
    // The banner's shadow room lies around its panel; the inset counts from the panel.
    return {(width() - size.width()) / 2, height() - inset - size.height() + 21};
}

void ContactLibraryView::showRemovalUndo(bool animated)
{
    if (const std::optional<ContactRemovalUndo> &undo = m_model->contactRemovalUndo()) {
        m_undoBanner->setMessage(undo->message);
        m_undoBanner->enter(undoBannerPosition(), animated);
    } else {
        m_undoBanner->leave(animated);
    }
}

void ContactLibraryView::showInputs()
{
    m_pickBanner->setCampaignTitle(m_model->inputs().campaignTitle);
    m_pickBanner->setVisible(m_model->inputs().campaignSelectionMode);
    m_campaignBar->setVisible(m_model->inputs().campaignSelectionMode);
    showMainArea();
}

void ContactLibraryView::showMainArea()
{
    const std::optional<LibraryEmptyState> state = m_model->emptyState();
    if (!state) {
        m_main->setCurrentWidget(m_tablePage);
        return;
    }
    const QString key = state->symbol + u'\n' + state->title + u'\n' + state->message + u'\n'
        + QString::number(int(state->primary)) + u'\n'
        + QString::number(state->secondary ? int(*state->secondary) : -1);
    if (key != m_emptyStateKey || !m_emptyState) {
        m_emptyStateKey = key;
        EmptyStateView::Content content;
        content.symbol = state->symbol;
        content.title = state->title;
        content.message = state->message;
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
    switch (action) {
    case LibraryEmptyAction::clearSearch:
        m_model->setSearchText(QString());
        m_model->refreshDisplayedContacts();
        break;
    case LibraryEmptyAction::importFile:
        m_model->setShown(ContactLibrarySheet::importer, true);
        break;
    case LibraryEmptyAction::addExistingContacts:
        m_model->setShown(ContactLibrarySheet::contactPicker, true);
        break;
    case LibraryEmptyAction::addBlankContactToList:
        if (const std::optional<QUuid> listID = m_model->selectedListID())
            m_model->addBlankContactToSelectedList(*listID);
        break;
    case LibraryEmptyAction::addNewContact:
    case LibraryEmptyAction::addContactManually:
        m_model->addNewContact();
        break;
    case LibraryEmptyAction::saveCampaignRecipientsAsList:
        m_model->saveCampaignRecipientsAsNewList();
        break;
    }
}

void ContactLibraryView::showSheets()
{
    if (m_model->isShown(ContactLibrarySheet::fieldManager) && !m_fieldsSheet)
        openFieldsSheet();
    if (m_model->isShown(ContactLibrarySheet::contactPicker) && !m_pickerSheet)
        openContactPicker();
    if (m_model->isShown(ContactLibrarySheet::suppressionList) && !m_suppressionSheet)
        openSuppressionList();
    // The file dialog and the guide are the import's to show; the requests are taken at once.
    if (m_model->isShown(ContactLibrarySheet::importer)) {
        m_model->setShown(ContactLibrarySheet::importer, false);
        m_import->chooseFile();
    }
    if (m_model->isShown(ContactLibrarySheet::importGuide)) {
        m_model->setShown(ContactLibrarySheet::importGuide, false);
        m_import->showGuide();
    }
}

void ContactLibraryView::openFieldsSheet()
{
    ContactLibraryModel *model = m_model;
    auto *sheet = new ContactListFieldsDialog(
        {model->fieldsContextName(), [model] { return model->visibleOptionalColumnNames(); },
         [model] { return model->suggestedFieldNames(); },
         [model](const QString &name) { model->addVisibleField(name); },
         [model](const QString &name) { model->removeVisibleField(name); },
         [model](const QList<int> &offsets, int to) { model->moveVisibleFields(offsets, to); }},
        this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, [this] { m_model->setShown(ContactLibrarySheet::fieldManager, false); });
    m_fieldsSheet = sheet;
    sheet->open();
}

void ContactLibraryView::openContactPicker()
{
    // The picker adds to a list: with none selected it has nothing to show.
    const std::optional<ContactList> list = m_model->selectedList();
    if (!list) {
        m_model->setShown(ContactLibrarySheet::contactPicker, false);
        return;
    }
    const QSet<QUuid> members(list->contactIDs.cbegin(), list->contactIDs.cend());
    CampaignStore &store = m_model->store();
    const QUuid listID = list->id;
    auto *sheet = new ContactPickerDialog(
        ContactPickerModel(store.contactRegister().contacts(), members), m_model->clock(),
        [&store, listID](const QSet<QUuid> &ids) { store.contactRegister().addContactsToList(ids, listID); }, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, [this] { m_model->setShown(ContactLibrarySheet::contactPicker, false); });
    m_pickerSheet = sheet;
    sheet->open();
}

void ContactLibraryView::openContactEditor()
{
    if (m_editorSheet || !m_model->contactEditorRequest())
        return;
    // A contact deleted while the request was on its way gets no sheet.
    const std::optional<SavedContact> contact = m_model->contactForEditor();
    if (!contact) {
        m_model->setContactEditorRequest(std::nullopt);
        return;
    }
    CampaignStore &store = m_model->store();
    auto *sheet = new ContactEditorDialog(
        {*contact, m_model->editorFieldNames(),
         [&store](const SavedContact &edited) { store.contactRegister().updateContact(edited); }},
        m_model->clock(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this](int result) { m_model->contactEditorClosed(result == QDialog::Accepted); });
    m_editorSheet = sheet;
    sheet->open();
}

void ContactLibraryView::openSuppressionList()
{
    SuppressionListSheet *sheet = showSuppressionList(this, m_model->store(), m_model->announcer());
    connect(sheet, &QDialog::finished, this,
            [this] { m_model->setShown(ContactLibrarySheet::suppressionList, false); });
    m_suppressionSheet = sheet;
}

void ContactLibraryView::showAlerts()
{
    if (m_alert)
        return;
    ContactLibraryModel *model = m_model;
    if (!model->contactDeletionCandidateIDs().isEmpty()) {
        const QSet<QUuid> ids = model->contactDeletionCandidateIDs();
        showAlert(deletionConfirmationTitle(ids),
                  deletionConfirmationMessage(ids, model->store().contactRegister().contacts()),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera")), true,
                  [model] { model->deleteFromRegister(model->contactDeletionCandidateIDs()); },
                  [model] { model->cancelDeletion(); });
        return;
    }
    if (!model->allowanceCandidateEmails().isEmpty()) {
        const qsizetype count = model->allowanceCandidateEmails().size();
        showAlert(allowanceConfirmationTitle(count), allowanceConfirmationMessage(count),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt utskick igen")), false, [model] { model->allowAgain(); },
                  [model] { model->cancelAllowance(); });
        return;
    }
    if (const std::optional<ContactList> &candidate = model->replacementCandidate()) {
        const ContactList list = *candidate;
        showAlert(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ersätt utskickets mottagare?")),
                  replacementConfirmationMessage(list), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ersätt")), true,
                  [model, list] { model->applyList(list, true); }, [model] { model->cancelReplacement(); });
        return;
    }
    QString title;
    std::optional<QString> message;
    std::function<void()> clear;
    if (model->importError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakterna kunde inte importeras"));
        message = model->importError();
        clear = [model] { model->setImportError(std::nullopt); };
    } else if (model->templateError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "CSV-mallen kunde inte sparas"));
        message = model->templateError();
        clear = [model] { model->setTemplateError(std::nullopt); };
    } else if (model->listUseError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Listan kunde inte användas"));
        message = model->listUseError();
        clear = [model] { model->clearListUseError(); };
    } else {
        return;
    }
    showAlert(title, message->isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")) : *message, QString(),
              false, {}, clear);
}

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
        confirmButton = alert->addButton(confirmTitle, destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
        confirmButton->setObjectName(u"contact-library-alert-confirm"_s);
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    } else {
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    }
    connect(alert, &QMessageBox::finished, this, [this, alert, confirmButton, confirm, cancel] {
        m_alert = nullptr;
        // Any way of closing that is not the confirming button cancels.
        if (confirmButton && alert->clickedButton() == confirmButton)
            confirm();
        else
            cancel();
        // Another alert may be waiting.
        showAlerts();
    });
    m_alert = alert;
    alert->open();
}

void ContactLibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBannerAreas();
}

void ContactLibraryView::placeBannerAreas()
{
    const int height = m_topBanners->sizeHint().height();
    m_topBanners->setGeometry(0, 0, width(), height);
    const int bottom = m_bottomBanners->sizeHint().height();
    m_bottomBanners->setGeometry(0, this->height() - bottom, width(), bottom);
    m_topBanners->raise();
    m_bottomBanners->raise();
    if (m_undoBanner->isVisible()) {
        m_undoBanner->move(undoBannerPosition());
        m_undoBanner->raise();
    }
}

} // namespace kestrelay
