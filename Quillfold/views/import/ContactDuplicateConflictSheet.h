#pragma once

#include "views/import/DuplicateConflictModel.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The duplicate conflict sheet (window-modal over the review sheet, at least 640 × 500, 720 × 640
// at first): the title and what the choice does, one box per address with a radio button per row
// (the row's name over its detail line), the note that the file stays as it is, "Avbryt" and
// "Behåll valda kontakter". Boxes are built as they scroll into view, so thousands of groups open
// at once. Resolving hands the choices to `resolve`; any other close calls `cancel`. Its state is
// its DuplicateConflictModel's. GUI thread only.

namespace kestrelay {

class ContactDuplicateConflictSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize minimumSheetSize{640, 500};
    static constexpr QSize idealSheetSize{720, 640};

    ContactDuplicateConflictSheet(QList<ContactDuplicateGroup> groups, std::function<void()> cancel,
                                  std::function<void(const QHash<QString, QUuid> &)> resolve,
                                  QWidget *parent = nullptr);

    const DuplicateConflictModel &model() const { return m_model; }
    QPushButton *resolveButton() const { return m_resolve; }
    // Boxes built so far (the first ones, in order).
    int builtGroupCount() const { return m_built; }

private:
    // Builds boxes until the content reaches a screen past the visible part, or every group has one.
    void buildVisibleGroups();
    QWidget *makeGroupBox(int group);
    void finish(int result);

    DuplicateConflictModel m_model;
    std::function<void()> m_cancel;
    std::function<void(const QHash<QString, QUuid> &)> m_resolveAction;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_groups = nullptr;
    QPushButton *m_resolve = nullptr;
    int m_built = 0;
    bool m_resolved = false;
};

} // namespace kestrelay
