/*
 * Splits a width into the columns of the send dashboard by plain arithmetic, taking negative input
 * as 0.
 */
#include "views/send/SendDashboardGeometry.h"

#include <algorithm>

namespace kestrelay {

SendDashboardGeometry SendDashboardGeometry::forWidth(int availableWidth)
{
    SendDashboardGeometry geometry;
    geometry.usableWidth = std::min(std::max(availableWidth, 0), maximumWidth);
    geometry.contentWidth = std::max(geometry.usableWidth - 2 * inset - spacing, 0);
    geometry.sideBySide = geometry.contentWidth >= sideBySideMinimum;
    if (geometry.sideBySide) {
        // At 880 px the columns share 824, so the left takes 460 instead of 412 and the right the
        // remaining 364. At 875 they share 819 and are stacked, 835 each.
        geometry.leftWidth = std::max(geometry.contentWidth / 2, leftMinimum);
        geometry.rightWidth = geometry.contentWidth - geometry.leftWidth;
    } else {
        // Stacked, each column takes the whole width inside the insets.
        geometry.leftWidth = std::max(geometry.usableWidth - 2 * inset, 0);
        geometry.rightWidth = geometry.leftWidth;
    }
    return geometry;
}

} // namespace kestrelay
