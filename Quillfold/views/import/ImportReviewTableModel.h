#pragma once

#include "views/import/ImportReviewModel.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <array>

#include <optional>

// The review sheet's rows as the table reads them, straight from an ImportReviewModel (sorting
// reorders the rows themselves, so there is no proxy): the status label, the five text cells
// (editable) and the remove-row column. One model row per shown row; nothing is built per row.
// GUI thread only; the review model outlives it.

namespace kestrelay {

class ImportReviewTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        problemColumn,
        nameColumn,
        companyColumn,
        customerNumberColumn,
        emailColumn,
        senderColumn,
        removeColumn,
        columnCount_
    };

    struct ColumnWidth
    {
        int minimum;
        int ideal;
    };
    static ColumnWidth columnWidth(int column);
    // The field a text column edits; none for the status and remove columns.
    static std::optional<ImportReviewModel::Field> field(int column);
    // What a click on the column's title sorts by; none when it is not sortable.
    static std::optional<ImportReviewModel::SortColumn> sortColumn(int column);
    static int column(ImportReviewModel::SortColumn sortColumn);
    // The grey text an empty cell shows.
    static QString prompt(int column);

    explicit ImportReviewTableModel(ImportReviewModel &review, QObject *parent = nullptr);

    ImportReviewModel &review() const { return m_review; }
    // The id of the row shown at this model row; a null id outside the rows.
    QUuid idAt(int row) const;
    // The model row that shows this id; none when the filter hides it.
    std::optional<int> rowOf(const QUuid &id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reset();
    bool holds(const QModelIndex &index) const;
    void statusesChanged();
    void rowEdited(int position, ImportReviewModel::Field field);

    ImportReviewModel &m_review;
    // Model row per position in the review's rows, -1 when hidden.
    QList<int> m_rowByPosition;
    // The status labels' symbols, drawn once.
    mutable std::array<QIcon, 3> m_stateIcons;
};

} // namespace kestrelay
