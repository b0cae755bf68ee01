#pragma once

#include <QtGlobal>

#include <optional>

// How tall the mapping sheet's middle area is: as tall as its content was last measured, up to a
// maximum, with the scroll bar only when the content is taller than that. Before the first
// measure it takes the estimate it is given. Heights are in device-independent pixels.

namespace kestrelay {

class ContactMappingMiddleArea
{
public:
    // A change of this much or less is no change: the area's height settles instead of feeding
    // back into the layout that measures it.
    static constexpr qreal measureTolerance = 0.5;

    explicit ContactMappingMiddleArea(qreal maximumHeight)
        : m_maximumHeight(maximumHeight)
    {}

    qreal maximumHeight() const { return m_maximumHeight; }
    std::optional<qreal> measuredContentHeight() const { return m_measured; }
    // Keeps the content's new height unless it is within the tolerance of the one kept (none
    // kept counts as 0); true when it was kept.
    bool recordMeasuredContentHeight(qreal height);
    qreal height(qreal estimate) const;
    bool showsScrollBar() const;

private:
    qreal m_maximumHeight;
    std::optional<qreal> m_measured;
};

} // namespace kestrelay
