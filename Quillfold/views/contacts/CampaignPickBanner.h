#pragma once

#include <QWidget>

class QLabel;

// The band under the library's header while a list is being picked for a campaign
// ("contact-pick-banner"): the chosen list will be copied into the campaign, named when it has a
// title. GUI thread only.

namespace kestrelay {

class CampaignPickBanner : public QWidget
{
    Q_OBJECT

public:
    explicit CampaignPickBanner(QWidget *parent = nullptr);

    void setCampaignTitle(const QString &title);
    QString detailText() const;

    static QString detailFor(const QString &campaignTitle);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_detail = nullptr;
};

} // namespace kestrelay
