#pragma once

#include "text/ContactNameComponents.h"
#include "views/import/ContactImportRecords.h"

#include <QMap>
#include <QSet>

#include <optional>
#include <utility>

// The state of the column mapping sheet and its rules, without widgets: one role per column of the
// effective preview, the names typed for custom fields, the header-row choice, and what the sheet
// shows from them (samples, counts, the footer message, whether it may confirm, the mapping it
// hands back). Columns are positions in the effective preview's headers, from 0; a column without
// a role reads as skip; at most one column has each single-use role. Names are kept as typed,
// also for columns that are no longer custom, and trimmed when read. A plain value, GUI thread.

namespace kestrelay {

using ContactRoleMap = QMap<int, ContactImportColumnRole>;
using ContactFieldNameMap = QMap<int, QString>;

// What the "Avancerat" box offers for splitting a column at its first comma: the split in place
// with a way back, a suggested column (with a menu of the others when there are others), a menu
// of every splittable column, or nothing to split.
enum class CommaSplitControl { applied, suggestion, menu, none };

class ContactMappingModel
{
public:
    // The table's heights at the body text's design size; the sheet scales them with its font.
    static constexpr int tableHeaderHeight = 34;
    static constexpr int tableRowHeight = 36;
    static constexpr int maximumMiddleContentHeight = 680;
    // Samples look at no more rows than this.
    static constexpr int sampleRowLimit = 100;

    ContactMappingModel(ContactFilePreview preview, const ContactColumnMapping &mapping,
                        ContactCommaSplitAnalysis commaSplitAnalysis);
    explicit ContactMappingModel(const PendingContactImport &pending);

    // --- The rules, on maps given
    // A header's role: the role of its standard column kind, custom when it has none.
    static ContactImportColumnRole roleForHeader(QStringView header);
    // A single-use role leaves every other column that had it (which becomes skip).
    static void assignRole(ContactImportColumnRole role, int column, ContactRoleMap &roles);
    static ContactRoleMap initialRolesByColumn(const ContactColumnMapping &mapping, const QStringList &headers);
    static ContactFieldNameMap initialCustomFieldNamesByColumn(const ContactRoleMap &roles,
                                                               const ContactColumnMapping &mapping,
                                                               const QStringList &headers, bool headersAsNames);
    // A label a preview makes for an untitled column: "Kolumn 3", "column 3 (2)", "Columna 1".
    static bool isGenericColumnLabel(QStringView text);
    static ContactColumnMapping mappingOf(const ContactRoleMap &roles, const ContactFieldNameMap &names);
    // The message for each custom column whose name is refused, keyed by column. Each name is
    // folded once and found among the others by its folded form, so a file of many columns costs
    // no more than it has columns.
    static QMap<int, QString> customFieldNameIssues(const ContactRoleMap &roles, const ContactFieldNameMap &names);
    static std::optional<QString> customFieldNameIssue(const ContactRoleMap &roles, const ContactFieldNameMap &names,
                                                       int column);

    // --- The sheet's state
    const ContactFilePreview &effectivePreview() const { return m_effectivePreview; }
    const ContactCommaSplitAnalysis &splitAnalysis() const { return m_splitAnalysis; }
    const ContactRoleMap &rolesByColumn() const { return m_roles; }
    const ContactFieldNameMap &customFieldNamesByColumn() const { return m_names; }
    ContactImportColumnRole role(int column) const { return m_roles.value(column, ContactImportColumnRole::skip); }
    // The new role, and for a custom column without a name the column's header when that names it.
    void setRole(ContactImportColumnRole role, int column);
    QString customFieldName(int column) const { return m_names.value(column); }
    void setCustomFieldName(int column, const QString &name);
    // Rebuilds the preview from the file's rows with the new choice and starts the roles and names
    // afresh, dropping a split; the same value changes nothing.
    void setFirstRowContainsHeaders(bool containsHeaders);

    // --- Splitting one column at its first comma
    // Column `column` of the effective preview becomes two custom columns named by their new
    // headers; the columns after it move one place with their roles and names. What was there
    // before is kept for removeCommaSplit(). A column outside the headers changes nothing.
    void applyCommaSplit(int column);
    // Back to the preview before the split, with the roles and names derived again from the
    // mapping at the moment of the split: choices made meanwhile are lost.
    void removeCommaSplit();
    const std::optional<ContactColumnSplit> &columnSplit() const { return m_columnSplit; }
    const std::optional<ContactColumnMapping> &mappingBeforeSplit() const { return m_mappingBeforeSplit; }
    const std::optional<ContactFilePreview> &previewBeforeSplit() const { return m_previewBeforeSplit; }
    const std::optional<ContactCommaSplitAnalysis> &splitAnalysisBeforeSplit() const
    {
        return m_splitAnalysisBeforeSplit;
    }
    CommaSplitControl commaSplitControl() const;
    // The columns the split menu offers, in order, each with its header as an excerpt: every
    // splittable column within the headers, but the suggested one while it is suggested.
    QList<std::pair<int, QString>> commaSplitMenuColumns() const;

    // --- What the sheet shows
    // The columns with their headers and samples as excerpts.
    QList<ContactImportSourceColumn> sourceColumns() const;
    std::optional<int> column(ContactImportColumnRole role) const;
    ContactColumnMapping currentMapping() const { return mappingOf(m_roles, m_names); }
    // Worked out once for each change of the roles or names, not for each question.
    std::optional<QString> customFieldNameIssue(int column) const;
    QSet<int> columnsWithNameIssues() const;
    std::optional<QString> validationMessage() const;
    bool canConfirm() const { return !validationMessage(); }
    QString rowsFoundText() const;
    QString emptyRowsText() const;
    // The full-name column's sample and how it splits, when it splits into two parts.
    std::optional<std::pair<QString, ContactNameComponents>> fullNameExample() const;
    // The table's height at the design size: header and 6 to 9 rows.
    int tableHeight() const;

private:
    // The roles or names changed.
    void updateNameIssues() { m_nameIssues = customFieldNameIssues(m_roles, m_names); }

    ContactFilePreview m_inputPreview;
    ContactFilePreview m_effectivePreview;
    ContactCommaSplitAnalysis m_splitAnalysis;
    ContactRoleMap m_roles;
    ContactFieldNameMap m_names;
    QMap<int, QString> m_nameIssues;
    std::optional<ContactColumnSplit> m_columnSplit;
    std::optional<ContactColumnMapping> m_mappingBeforeSplit;
    std::optional<ContactFilePreview> m_previewBeforeSplit;
    std::optional<ContactCommaSplitAnalysis> m_splitAnalysisBeforeSplit;
};

// The role and name maps after column `column` became two of `columnCount` columns headed
// `newHeaders`: every other column keeps its role and name, moved one place when it lies after the
// split; the two new columns are custom fields named by their headers. Unchanged maps when the
// split does not fit (a negative column, no room for the second part, not two headers).
std::pair<ContactRoleMap, ContactFieldNameMap> reindexAfterCommaSplit(int column, int columnCount,
                                                                      const QStringList &newHeaders,
                                                                      const ContactRoleMap &roles,
                                                                      const ContactFieldNameMap &names);

// The parts of the column's first value with a comma, when both are non-blank, each shortened as
// contactTextExcerpt() does; later rows are not looked at, even when that first value gives no
// example.
std::optional<std::pair<QString, QString>> commaSplitExample(const ContactTable &rows, int column);

// The first non-empty value of a column among the first rows, line feeds as spaces, trimmed, and
// shortened as contactTextExcerpt() does.
std::optional<QString> contactColumnSample(const ContactTable &rows, int column);

// A text of the file as the sheet shows it: at most contactTextExcerptLength characters, the rest
// cut off with "…". A cell may hold a megabyte, and a label measures all of what it is given each
// time it is laid out.
inline constexpr qsizetype contactTextExcerptLength = 300;
QString contactTextExcerpt(QStringView text);

} // namespace kestrelay
