#pragma once

#include <QWidget>

class QLabel;

namespace kestrelay {

class ElidedLabel;

// The one-line summary of the sender section that the collapsed sender card shows
// ("sender-summary-row"): a green check, "Avsändare" over the summary (cut in the middle when it
// is too long) and "Ansluten till Apple Mail", and a chevron that says the card opens. The
// symbols are decoration only. GUI thread only.
class SenderSummaryRow : public QWidget
{
    Q_OBJECT

public:
    explicit SenderSummaryRow(QWidget *parent = nullptr);

    void setSummary(const QString &summary);
    QString summary() const;

private:
    ElidedLabel *m_summary;
};

} // namespace kestrelay
