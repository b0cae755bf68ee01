#pragma once

#include <QPointF>
#include <QtGlobal>

namespace kestrelay {

// A key pressed with modifiers: a virtual key code and the event flags, as the window system
// delivers them.
struct KeyChord
{
    quint16 keyCode = 0;
    quint64 flags = 0;

    bool operator==(const KeyChord &) const = default;
};

namespace keyFlags {
inline constexpr quint64 shift = 0x20000;
inline constexpr quint64 command = 0x100000;
} // namespace keyFlags

namespace keyChords {
inline constexpr KeyChord selectAll{0, keyFlags::command};                     // ⌘A
inline constexpr KeyChord copy{8, keyFlags::command};                          // ⌘C
inline constexpr KeyChord paste{9, keyFlags::command};                         // ⌘V
inline constexpr KeyChord sendMessage{2, keyFlags::shift | keyFlags::command}; // ⇧⌘D
} // namespace keyChords

// Posts synthetic input to whatever application is in front, as a person's mouse and keyboard
// would. Nothing is reported back: a click or key that had no effect shows only in what the
// application does next. Callable from any thread.
class EventPoster
{
public:
    virtual ~EventPoster() = default;
    // One left-button press and release at a point in screen coordinates.
    virtual void postMouseClick(QPointF point) = 0;
    // Key down then key up, both with the chord's flags.
    virtual void postKeyChord(KeyChord chord) = 0;
};

} // namespace kestrelay
