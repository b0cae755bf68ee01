/*
 * Constructs the bus; its post functions emit the signals inline.
 */
#include "editor/EditorBus.h"

namespace kestrelay {

EditorBus::EditorBus(QObject *parent)
    : QObject(parent)
{}

} // namespace kestrelay
