#pragma once

#include <QObject>

#include <optional>

class QTextDocument;

// Tells a text view's owner how tall its text is: the height of the document with its margins,
// rounded up to a whole point and kept at or above a minimum. A height is reported only when it
// differs from the last reported one by a point or more, so that a layout settling by a fraction
// of a point does not make the owner resize again; the first height always differs (nothing was
// reported yet, which counts as 0).
//
// Measuring waits for the next turn of the event loop, after the layout or edit that asked for
// it, so the owner never hears of a height from inside a layout pass and resizes no view while it
// is being laid out. Requests before that turn make one measurement. A change of the document's
// laid-out size asks by itself. GUI thread only.

namespace kestrelay {

class ContentHeightReport : public QObject
{
    Q_OBJECT

public:
    // Without a document only measured() is of use.
    explicit ContentHeightReport(int minimumHeight, QTextDocument *document = nullptr, QObject *parent = nullptr);

    // While off (it is on from the start), nothing is measured or reported.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    void requestMeasurement();

    // The height to report for a measured one, or none when it stays within a point of the
    // last reported height (which then stays as it is).
    std::optional<int> measured(double height);
    int lastReportedHeight() const { return m_lastReported; }

signals:
    void heightChanged(int height);

private:
    void measure();

    QTextDocument *m_document;
    int m_minimum;
    int m_lastReported = 0;
    bool m_active = true;
    bool m_measurementRequested = false;
};

} // namespace kestrelay
