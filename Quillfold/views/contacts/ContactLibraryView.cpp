#include "views/contacts/ContactLibraryView.h"

#include "foundation/Localization.h"
#include "store/CampaignStore.h"
#include "views/components/AppFonts.h"
#include "views/contacts/ContactRowsModel.h"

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

QWidget *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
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
    layout->addWidget(makeInterimHeader());
    layout->addWidget(divider(this));

    m_main = new QStackedWidget(this);
    m_main->setObjectName(u"contact-library-main"_s);
    m_rows = new QListView(m_main);
    m_rows->setObjectName(u"contact-library-table"_s);
    m_rows->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter")));
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows->setFrameShape(QFrame::NoFrame);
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
    connect(m_model, &ContactLibraryModel::selectedListChanged, this, &ContactLibraryView::showHeader);
    connect(m_model, &ContactLibraryModel::storeContentChanged, this, &ContactLibraryView::showHeader);
    connect(m_model, &ContactLibraryModel::inputsChanged, this, &ContactLibraryView::showHeader);
    connect(m_model, &ContactLibraryModel::alertsChanged, this, &ContactLibraryView::showAlerts);
    showProjection();
    showHeader();
}

QMessageBox *ContactLibraryView::openAlert() const
{
    return m_alert;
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

// Names what is shown until the library's own header takes this place.
QWidget *ContactLibraryView::makeInterimHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(u"contact-library-header"_s);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(3);
    m_title = plainLabel(header);
    m_title->setObjectName(u"contact-library-title"_s);
    m_title->setFont(AppFonts::title2(QFont::DemiBold));
    m_count = plainLabel(header);
    m_count->setObjectName(u"contact-library-count"_s);
    m_count->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_title);
    layout->addWidget(m_count);
    return header;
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

void ContactLibraryView::showHeader()
{
    const std::optional<ContactList> list = m_model->selectedList();
    m_title->setText(list ? list->name : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla kontakter")));
    m_count->setText(
        list ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "%lld kontakter · ändringar sparas i kontaktregistret"))
                   .replace(u"%lld"_s, QString::number(list->contactIDs.size()))
             : uiText(QT_TRANSLATE_NOOP("Kestrelay", "En kontakt kan användas i flera listor utan att dupliceras.")));
    m_selectionBar->setVisible(m_model->inputs().campaignSelectionMode && m_model->inputs().done);
}

void ContactLibraryView::showProjection()
{
    m_applyingSelection = true;
    m_rowsModel->setContacts(m_model->projection().displayedContacts);
    m_applyingSelection = false;
    showSelection();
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
