#pragma once

#include "views/send/PacingRules.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// "Tempo och gränser": a header with the pause summary that opens a panel of seven number fields.
// A field commits when editing finishes: text the user's locale reads as a whole number is handed
// on (the model clamps it into the row's range); other text commits nothing and the stored value
// comes back. GUI thread only.

namespace kestrelay {

class PacingEditorCard : public QWidget
{
    Q_OBJECT

public:
    explicit PacingEditorCard(QWidget *parent = nullptr);

    void setContent(const SendingSettings &settings, bool expanded);
    // The "Per avsändare och omgång" row, which a reveal brings to the middle.
    QWidget *runLimitRow() const { return m_runLimit; }
    QLineEdit *field(PacingRow::Field field) const;

signals:
    void expandedToggled(bool expanded);
    void committed(PacingRow::Field field, qint64 value);

private:
    void commit(int index);

    QToolButton *m_toggle;
    QLabel *m_summary;
    QWidget *m_panel;
    QWidget *m_runLimit = nullptr;
    QList<QLineEdit *> m_fields;
    QList<PacingRow> m_rows;
};

} // namespace kestrelay
