/*
 * Collapses layout size changes and direct requests into a single queued measurement, then signals
 * the height when its whole-point value differs from the last one sent. A request sets a flag that
 * stops further ones until the queued call clears it. Switching off in between drops that
 * measurement, and switching on asks for a new one.
 */
#include "editor/ContentHeightReport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kestrelay {

ContentHeightReport::ContentHeightReport(int minimumHeight, QTextDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_minimum(minimumHeight)
{
    if (m_document) {
        connect(m_document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &ContentHeightReport::requestMeasurement);
    }
}

void ContentHeightReport::setActive(bool active)
{
    m_active = active;
    if (active)
        requestMeasurement();
}

void ContentHeightReport::requestMeasurement()
{
    if (!m_active || !m_document || m_measurementRequested)
        return;
    m_measurementRequested = true;
    QMetaObject::invokeMethod(this, &ContentHeightReport::measure, Qt::QueuedConnection);
}

std::optional<int> ContentHeightReport::measured(double height)
{
    // An infinite height, or one that is not a number, counts as 0 before the minimum applies.
    // With a minimum of 40, 52.2 reports 53 and a following 52.9 reports nothing.
    const int rounded = std::isfinite(height) ? int(std::ceil(height)) : 0;
    const int reported = std::max(m_minimum, rounded);
    // Both are whole points: any difference is a point or more.
    if (reported == m_lastReported)
        return std::nullopt;
    m_lastReported = reported;
    return reported;
}

void ContentHeightReport::measure()
{
    // Cleared before the size is asked for, so that a request raised by the layout work below
    // queues another turn instead of being swallowed.
    m_measurementRequested = false;
    if (!m_active)
        return;
    // The document's size includes its margins, and asking for it completes the layout.
    if (const std::optional<int> height = measured(m_document->size().height()))
        emit heightChanged(*height);
}

} // namespace kestrelay
