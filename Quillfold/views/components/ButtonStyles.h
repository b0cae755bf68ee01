#pragma once

class QAbstractButton;

// The button looks of the designs, made from the palette so that they follow the theme:
// a prominent button filled with the accent colour, and a link-style button (flat, link colour,
// pointing hand, and a ring of the accent colour while the keyboard's focus is on it).

namespace kestrelay::ButtonStyles {

void makeProminent(QAbstractButton &button);
void makeLink(QAbstractButton &button);

} // namespace kestrelay::ButtonStyles
