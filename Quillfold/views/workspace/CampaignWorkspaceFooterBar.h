#pragma once

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The bottom band of the campaign workspace: "Tillbaka", the status line that says what to do
// next with its symbol, and the primary button that leads on. One row when it fits; otherwise the
// status line stands above a row of the two buttons. Shows a CampaignWorkspaceFooter; the
// workspace carries out the presses. GUI thread only.

namespace kestrelay {

class CampaignWorkspaceFooter;

class CampaignWorkspaceFooterBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 24;
    static constexpr int verticalPadding = 14;
    static constexpr int rowSpacing = 14;
    static constexpr int columnSpacing = 10;
    static constexpr int symbolSize = 14;

    explicit CampaignWorkspaceFooterBar(QWidget *parent = nullptr);

    void setFooter(const CampaignWorkspaceFooter &footer);

    QPushButton *backButton() const { return m_back; }
    QPushButton *primaryButton() const { return m_primary; }
    QLabel *statusLabel() const { return m_statusText; }
    // The symbol the status line shows ("checkmark.circle" or "info.circle").
    const QString &statusSymbol() const { return m_symbol; }
    // Everything stands in one row.
    bool isRow() const { return m_isRow; }

    QSize minimumSizeHint() const override;

signals:
    void backPressed();
    void primaryPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arrange(int width, bool force = false);
    void paintSymbol();

    QBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPushButton *m_back = nullptr;
    QWidget *m_status = nullptr;
    QLabel *m_statusIcon = nullptr;
    QLabel *m_statusText = nullptr;
    QPushButton *m_primary = nullptr;
    QString m_symbol;
    bool m_isRow = true;
};

} // namespace kestrelay
