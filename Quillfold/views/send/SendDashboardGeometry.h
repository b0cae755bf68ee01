#pragma once

// How the send dashboard shares the width it is given: at most 1,100 px used, 20 px inset on each
// side and 16 px between the columns. With 820 px or more for the columns they stand side by
// side, the state column taking half but never less than 460 px; narrower, they are stacked.

namespace kestrelay {

struct SendDashboardGeometry
{
    static constexpr int maximumWidth = 1100;
    static constexpr int inset = 20;
    static constexpr int spacing = 16;
    static constexpr int sideBySideMinimum = 820;
    static constexpr int leftMinimum = 460;

    int usableWidth = 0;  // w
    int contentWidth = 0; // c: what the two columns share
    bool sideBySide = false;
    // The columns' widths; stacked, both take the width inside the insets.
    int leftWidth = 0;
    int rightWidth = 0;

    static SendDashboardGeometry forWidth(int availableWidth);

    bool operator==(const SendDashboardGeometry &) const = default;
};

} // namespace kestrelay
