#pragma once

#include <QAbstractButton>

class QLabel;

// The button at the top of the sidebar footer while a campaign is being sent
// ("running-campaign-banner"): a busy indicator, "Utskick pågår" over the campaign's title on one
// line, and a chevron, on a rounded tint of the accent colour. Pressing it shows that campaign.
// While the run is paused nothing goes on: the banner says "Utskicket är pausat" without the busy
// indicator, and still leads to the campaign, where the run is resumed.
namespace kestrelay {

class RunningCampaignBanner : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int cornerRadius = 10;
    static constexpr qreal tintOpacity = 0.1;

    explicit RunningCampaignBanner(QWidget *parent = nullptr);

    void setCampaignTitle(const QString &title);
    QString campaignTitle() const { return m_campaignTitle; }
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTitle();
    QString heading() const;

    QString m_campaignTitle;
    bool m_paused = false;
    QLabel *m_heading = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_busy = nullptr;
};

} // namespace kestrelay
