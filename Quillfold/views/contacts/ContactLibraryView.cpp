#include "views/contacts/ContactLibraryView.h"

#include "foundation/Localization.h"
#include "store/CampaignStore.h"
#include "views/components/EmptyStateView.h"
#include "views/contacts/CampaignPickBanner.h"
#include "views/contacts/ContactEditorDialog.h"
#include "views/contacts/ContactListFieldsDialog.h"
#include "views/contacts/ContactPickerDialog.h"
#include "views/contacts/ContactRowsModel.h"
#include "views/contacts/ImportHelpRow.h"
#include "views/contacts/LibraryHeader.h"
#include "views/settings/SuppressionListPresenter.h"
#include "views/settings/SuppressionListSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QWidget *libraryDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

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
    layout->addWidget(libraryDivider(this));

    m_main = new QStackedWidget(this);
    m_main->setObjectName(u"contact-library-main"_s);
    m_rows = new QListView(m_main);
    m_rows->setObjectName(u"contact-library-table"_s);
    m_rows->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter")));
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows->setFrameShape(QFrame::NoFrame);
    m_rows->setStyleSheet(u"QListView::item { padding: 4px 20px; }"_s);
    m_rowsModel = new ContactRowsModel(m_rows);
    m_rows->setModel(m_rowsModel);
    m_main->addWidget(m_rows);
    layout->addWidget(m_main, 1);
    layout->addWidget(makeSelectionBar());

    // Over the screen, as the banners of later pieces need: the top edge and the bottom edge.
    m_topBanners = new QWidget(this);
    m_topBanners->setObjectName(u"contact-library-banner-area"_s);
    new QVBoxLayout(m_topBanners);
    m_topBanners->hide();
    m_bottomBanners = new QWidget(this);
    m_bottomBanners->setObjectName(u"contact-library-undo-area"_s);
    new QVBoxLayout(m_bottomBanners);
    m_bottomBanners->hide();

    connect(m_rows->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ContactLibraryView::takeViewSelection);
    connect(m_rows, &QListView::activated, this, [this] { m_model->editSelectedContact(); });
    connect(m_model, &ContactLibraryModel::projectionChanged, this, &ContactLibraryView::showProjection);
    connect(m_model, &ContactLibraryModel::selectedContactIDsChanged, this, &ContactLibraryView::showSelection);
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
    showProjection();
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

// Leaves list picking until the campaign's selection bar takes this place.
QWidget *ContactLibraryView::makeSelectionBar()
{
    m_selectionBar = new QWidget(this);
    m_selectionBar->setObjectName(u"contact-library-selection-bar"_s);
    auto *layout = new QHBoxLayout(m_selectionBar);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->addStretch(1);
    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), m_selectionBar);
    cancel->setObjectName(u"contact-library-cancel"_s);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_model->inputs().done)
            m_model->inputs().done();
    });
    return m_selectionBar;
}

void ContactLibraryView::showInputs()
{
    m_pickBanner->setCampaignTitle(m_model->inputs().campaignTitle);
    m_pickBanner->setVisible(m_model->inputs().campaignSelectionMode);
    m_selectionBar->setVisible(m_model->inputs().campaignSelectionMode && m_model->inputs().done);
    showMainArea();
}

void ContactLibraryView::showMainArea()
{
    const std::optional<LibraryEmptyState> state = m_model->emptyState();
    if (!state) {
        m_main->setCurrentWidget(m_rows);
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
    // The file importer and the import guide come with the import flow; until then asking for
    // them does nothing.
    m_model->setShown(ContactLibrarySheet::importer, false);
    m_model->setShown(ContactLibrarySheet::importGuide, false);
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
    connect(sheet, &QDialog::finished, this, [this] { m_model->setContactEditorRequest(std::nullopt); });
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

void ContactLibraryView::showProjection()
{
    m_applyingSelection = true;
    m_rowsModel->setContacts(m_model->projection().displayedContacts);
    m_applyingSelection = false;
    showSelection();
    showMainArea();
}

void ContactLibraryView::showSelection()
{
    m_applyingSelection = true;
    QItemSelection selection;
    const QSet<QUuid> &ids = m_model->selectedContactIDs();
    for (int row = 0; row < m_rowsModel->rowCount(); ++row) {
        const QModelIndex index = m_rowsModel->index(row);
        if (ids.contains(index.data(ContactRowsModel::idRole).toUuid()))
            selection.select(index, index);
    }
    m_rows->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_applyingSelection = false;
}

void ContactLibraryView::takeViewSelection()
{
    if (m_applyingSelection)
        return;
    QSet<QUuid> ids;
    // Rows the search hides stay selected: the selection is the screen's, not the view's.
    const QSet<QUuid> displayed = [this] {
        QSet<QUuid> shown;
        for (const SavedContact &contact : m_rowsModel->contacts())
            shown.insert(contact.id);
        return shown;
    }();
    for (const QUuid &id : m_model->selectedContactIDs()) {
        if (!displayed.contains(id))
            ids.insert(id);
    }
    for (const QModelIndex &index : m_rows->selectionModel()->selectedIndexes())
        ids.insert(index.data(ContactRowsModel::idRole).toUuid());
    m_model->setSelectedContactIDs(ids);
}

void ContactLibraryView::showAlerts()
{
    if (m_alert)
        return;
    QString title;
    std::optional<QString> message;
    std::function<void()> clear;
    if (m_model->importError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakterna kunde inte importeras"));
        message = m_model->importError();
        clear = [this] { m_model->setImportError(std::nullopt); };
    } else if (m_model->templateError()) {
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "CSV-mallen kunde inte sparas"));
        message = m_model->templateError();
        clear = [this] { m_model->setTemplateError(std::nullopt); };
    } else {
        return;
    }
    auto *alert = new QMessageBox(QMessageBox::Warning, title,
                                  message->isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")) : *message,
                                  QMessageBox::NoButton, this);
    alert->setObjectName(u"contact-library-alert"_s);
    alert->setTextFormat(Qt::PlainText);
    alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    connect(alert, &QMessageBox::finished, this, [this, clear] {
        m_alert = nullptr;
        clear();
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
}

} // namespace kestrelay
