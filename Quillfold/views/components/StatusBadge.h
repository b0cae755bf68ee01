#pragma once

#include "model/Recipient.h"

#include <QColor>
#include <QFont>
#include <QLabel>

class QPainter;
class QPalette;

// A recipient's delivery status as a short coloured word: the status title in a slightly smaller
// font at medium weight, coloured by status (example indigo, handed over green, failed and invalid
// red, uncertain orange, duplicate and suppressed in the secondary text colour, the rest blue).
//
// The widget shows one status; table delegates draw the same badge with paint(). GUI thread only.

namespace kestrelay {

class StatusBadge : public QLabel
{
    Q_OBJECT

public:
    explicit StatusBadge(RecipientStatus status = RecipientStatus::pending, QWidget *parent = nullptr);

    RecipientStatus status() const { return m_status; }
    void setStatus(RecipientStatus status);

    // The badge's font made from the surrounding font.
    static QFont badgeFont(const QFont &base);
    // The status colour, a lighter shade of it on a dark palette.
    static QColor color(RecipientStatus status, const QPalette &palette);
    // The space the badge takes beside text in `base`.
    static QSize sizeFor(RecipientStatus status, const QFont &base);
    // Draws the badge at the top left of `rect`, elided to its width.
    static void paint(QPainter *painter, const QRect &rect, RecipientStatus status, const QFont &base,
                      const QPalette &palette);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStatus();

    RecipientStatus m_status;
};

} // namespace kestrelay
