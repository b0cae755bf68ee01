/*
 * Turns a measured content height into the area's height and its scroll bar choice.
 */
#include "views/import/ContactMappingMiddleArea.h"

#include <algorithm>
#include <cmath>

namespace kestrelay {

bool ContactMappingMiddleArea::recordMeasuredContentHeight(qreal height)
{
    // With nothing kept yet, a first height of 0.4 is dropped and the estimate stays in use.
    if (std::abs(height - m_measured.value_or(0)) <= measureTolerance)
        return false;
    m_measured = height;
    return true;
}

qreal ContactMappingMiddleArea::height(qreal estimate) const
{
    return std::min(m_maximumHeight, m_measured.value_or(estimate));
}

bool ContactMappingMiddleArea::showsScrollBar() const
{
    return m_measured && *m_measured > m_maximumHeight + measureTolerance;
}

} // namespace kestrelay
