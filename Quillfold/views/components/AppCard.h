#pragma once

#include <QSpacerItem>
#include <QWidget>

class QVBoxLayout;

// The rounded card that groups one section of a workflow step. Its content goes into
// contentLayout(), 18 px inside the card, at the top leading corner. The card takes all the width
// it is given; its height is its content's unless it was made to fill the height offered. With the
// user's increased contrast the border is drawn stronger; the card redraws when that preference
// changes.
namespace kestrelay {

class AccessibilityPreferences;

class AppCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int contentMargin = 18;
    static constexpr qreal cornerRadius = 14;

    struct Border
    {
        qreal width;
        qreal opacity;
    };
    static Border border(bool increasedContrast);

    // `preferences` may be null (no increased contrast) and must outlive the card.
    AppCard(bool fillsAvailableHeight, const AccessibilityPreferences *preferences, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_contentLayout; }
    bool fillsAvailableHeight() const { return m_fillsAvailableHeight; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const bool m_fillsAvailableHeight;
    const AccessibilityPreferences *m_preferences;
    QVBoxLayout *m_contentLayout;
    QSpacerItem *m_filler = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
};

} // namespace kestrelay
