#pragma once

#include <QWidget>

#include <array>

class QLabel;

// The strip of three counts under the delivery checks ("send-summary"): messages handed to the
// mail client, recipients waiting, and recipients that need a look (failed or uncertain). Each
// tile is one accessible element named "title, count"; the counts are drawn in the user's
// locale. GUI thread only.

namespace kestrelay {

class RoundedPanel;

class SendSummaryStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iconFrame = 24;
    static constexpr int dividerHeight = 30;

    explicit SendSummaryStrip(QWidget *parent = nullptr);

    void setCounts(qint64 sent, qint64 pending, qint64 needsCheck);

    // The tile in strip order: 0 handed over, 1 waiting, 2 needs checking.
    QWidget *tile(int index) const { return m_tiles[size_t(index)]; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateTexts();

    RoundedPanel *m_panel;
    std::array<QWidget *, 3> m_tiles{};
    std::array<QLabel *, 3> m_counts{};
    std::array<qint64, 3> m_values{};
};

} // namespace kestrelay
