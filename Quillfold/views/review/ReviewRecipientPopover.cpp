/*
 * Narrows the picker's recipients to those matching the typed text and shows either the rows or a
 * notice. Typing updates the filter and then updateResults(), which picks the page by the number
 * of rows left; a reset of the recipients reaches the same method through the filter. A chosen row
 * is reported as a recipient id, and closing the popup and emptying the search are left to the
 * receiver.
 */
#include "views/review/ReviewRecipientPopover.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/review/ReviewRecipientFilterModel.h"
#include "views/review/ReviewRecipientListModel.h"
#include "views/review/ReviewRecipientRowDelegate.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Builds the notice page around a title label that the caller keeps, because updateResults()
// rewrites its text for each failed search. Adding both labels to the layout makes the page their
// parent.
QWidget *noResultsView(QLabel *title)
{
    auto *view = new QWidget;
    view->setObjectName(u"review-recipient-no-results"_s);
    // On the list's background, so that the popup keeps one face whatever the search finds.
    view->setBackgroundRole(QPalette::Base);
    view->setAutoFillBackground(true);
    title->setObjectName(u"review-recipient-no-results-title"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont titleFont = title->font();
    // Scales with the inherited font: 10 points become 12.5.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);

    auto *message =
        new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera stavningen eller gör en ny sökning.")));
    message->setObjectName(u"review-recipient-no-results-message"_s);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setForegroundRole(QPalette::PlaceholderText);

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addStretch();
    return view;
}

} // namespace

ReviewRecipientPopover::ReviewRecipientPopover(ReviewRecipientListModel *recipients, QWidget *parent)
    : ListPopover(parent)
    , m_filter(new ReviewRecipientFilterModel(recipients, this))
    , m_search(new QLineEdit)
    , m_results(new QStackedWidget)
    , m_list(new QListView)
    , m_noResultsTitle(new QLabel)
{
    setObjectName(u"review-recipient-popover"_s);
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(popoverWidth, popoverHeight);

    m_search->setObjectName(u"review-recipient-search"_s);
    m_search->setClearButtonEnabled(false);
    m_list->setObjectName(u"review-recipient-list"_s);
    // The order of these two calls sets the page numbers updateResults() relies on: 0 is the list,
    // 1 the notice.
    m_results->addWidget(m_list);
    m_results->addWidget(noResultsView(m_noResultsTitle));
    layOutSearchAndList(m_search, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök namn, företag eller e-post")), m_list,
                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare")), m_filter,
                        new ReviewRecipientRowDelegate(m_list), m_results, searchMargin);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The filter needs the new text first, as updateResults() counts its rows and quotes its
        // text.
        m_filter->setSearchText(text);
        updateResults();
    });
    // New recipients can fill or empty the results without any typing.
    connect(m_filter, &QAbstractItemModel::modelReset, this, &ReviewRecipientPopover::updateResults);
    connect(m_list, &QListView::clicked, this, &ReviewRecipientPopover::choose);
    // No signal has arrived yet, so the starting page is chosen here.
    updateResults();
}

QString ReviewRecipientPopover::searchText() const
{
    return m_search->text();
}

void ReviewRecipientPopover::clearSearch()
{
    // Clearing a non-empty field emits textChanged, which brings the filter and the page up to
    // date.
    m_search->clear();
}

void ReviewRecipientPopover::openBelow(const QWidget *anchor)
{
    openAt(anchor, windowBounds(anchor, size()), m_search);
}

void ReviewRecipientPopover::updateResults()
{
    // Counts the rows that passed the filter, so an empty recipient list shows the notice too.
    const bool empty = m_filter->rowCount() == 0;
    if (empty) {
        m_noResultsTitle->setText(
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Inga resultat för ”%@”"), {m_filter->searchText()}));
    }
    m_results->setCurrentIndex(empty ? 1 : 0);
}

void ReviewRecipientPopover::choose(const QModelIndex &index)
{
    // Asks the row for its id instead of using its number, since row numbers in the filtered list
    // differ from those in the full one.
    if (index.isValid())
        emit recipientChosen(index.data(ReviewRecipientListModel::RecipientIdRole).toUuid());
}

} // namespace kestrelay
