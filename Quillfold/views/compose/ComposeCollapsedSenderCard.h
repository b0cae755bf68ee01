#pragma once

#include "views/components/LaidOutButton.h"

class QLabel;

// The sender card of the compose step's two-column arrangement while the senders are complete
// and known to the mail client: one card with a row that says so ("Avsändare", the summary,
// "Ansluten till Apple Mail"), pressed to show the whole sender section.

namespace kestrelay {

class AccessibilityPreferences;
class AppCard;
class ElidedLabel;

class ComposeCollapsedSenderCard : public LaidOutButton
{
    Q_OBJECT

public:
    explicit ComposeCollapsedSenderCard(const AccessibilityPreferences *preferences, QWidget *parent = nullptr);

    void setSummary(const QString &summary);
    QString summary() const { return m_summaryText; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateImages();

    AppCard *m_card;
    QLabel *m_check;
    ElidedLabel *m_summary;
    QLabel *m_chevron;
    QString m_summaryText;
};

} // namespace kestrelay
