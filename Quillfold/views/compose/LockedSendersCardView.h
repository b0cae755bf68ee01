#pragma once

#include "views/components/RoundedPanel.h"
#include "views/compose/SenderSectionModel.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// The sender section's card about recipients whose sender the contact file fixed
// ("locked-senders-card"): green with their number while every such sender is offered and in the
// plan; orange otherwise, listing the problem addresses (selectable, monospaced) with the way to
// the sender manager ("Hantera avsändaradresser", which reports manageRequested()). The texts come
// from the model as they are. GUI thread only.

namespace kestrelay {

class LockedSendersCardView : public RoundedPanel
{
    Q_OBJECT

public:
    static constexpr int padding = 10;
    static constexpr qreal cornerRadius = 9;
    static constexpr qreal fillOpacity = 0.08;

    explicit LockedSendersCardView(QWidget *parent = nullptr);

    void setCard(const LockedSendersCard &card);
    const LockedSendersCard &card() const { return m_card; }

    QStringList shownAddresses() const;
    QPushButton *manageButton() const { return m_manage; }

signals:
    void manageRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateColors();

    LockedSendersCard m_card;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_message;
    QVBoxLayout *m_addresses;
    QLabel *m_more;
    QPushButton *m_manage;
};

} // namespace kestrelay
