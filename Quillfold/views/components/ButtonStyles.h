#pragma once

class QAbstractButton;

// The button looks of the designs, made from the palette so that they follow the theme:
// a prominent button filled flat with the accent colour (darkened as far as its text needs to
// read at 4.5:1, and drawn by the button itself, as a style would lighten it), and a link-style
// button (flat, link colour, pointing hand, and a ring of the accent colour while the keyboard's
// focus is on it). Both show a ring while the keyboard's focus is on them.

namespace kestrelay::ButtonStyles {

void makeProminent(QAbstractButton &button);
void makeLink(QAbstractButton &button);

} // namespace kestrelay::ButtonStyles
