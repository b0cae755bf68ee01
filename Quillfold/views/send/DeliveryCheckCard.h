#pragma once

#include "sending/DeliveryPreflightService.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

// The delivery checks of the send step as the side column shows them: a busy row while they run;
// then the outcome (all clear, or the recommendations and the checks that could not be made, each
// with its rows) and "Visa detaljer" with the passed checks and a line about the Skicka inte list.

namespace kestrelay {

struct DeliveryCheckPresentation
{
    // The id of the Skicka inte line, which no check of the service uses.
    static constexpr char suppressionLineID[] = "kestrelay-suppression-list";

    // Idle or checking: only the busy row.
    bool busy = true;
    bool allClear = false;
    QString warningTitle;
    QList<DeliveryCheck> warnings;
    QString unknownTitle;
    QList<DeliveryCheck> unknowns;
    // The passed checks in report order, then the Skicka inte line.
    QList<DeliveryCheck> details;

    static DeliveryCheckPresentation of(const DeliveryPreflightService::State &state, qint64 suppressedCount);
    static DeliveryCheck suppressionLine(qint64 suppressedCount);

    bool operator==(const DeliveryCheckPresentation &) const = default;
};

// Draws a presentation; "Visa detaljer" says when it is toggled. GUI thread only.
class DeliveryCheckCard : public QWidget
{
    Q_OBJECT

public:
    explicit DeliveryCheckCard(QWidget *parent = nullptr);

    void setContent(const DeliveryCheckPresentation &presentation, bool showsDetails);

signals:
    void detailsToggled(bool shown);

private:
    QWidget *m_busy;
    QWidget *m_outcome;
    QVBoxLayout *m_outcomeLayout;
    QToolButton *m_detailsToggle;
    QWidget *m_details;
    QVBoxLayout *m_detailsLayout;
    std::optional<DeliveryCheckPresentation> m_shown;
};

} // namespace kestrelay
