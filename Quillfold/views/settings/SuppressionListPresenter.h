#pragma once

class QWidget;

// Opens the "Skicka inte" sheet window-modal over `parent`'s window, for the library's list:
// adding lists the address as a manual entry, allowing again takes it off, and the sheet shows the
// entries again after every change of the list, from wherever it came. The sheet deletes itself
// when it closes. GUI thread only; the document and the announcer outlive the sheet.

namespace kestrelay {

class Announcer;
class ContactLibraryDocument;
class SuppressionListSheet;

SuppressionListSheet *showSuppressionList(QWidget *parent, ContactLibraryDocument &library, Announcer &announcer);

} // namespace kestrelay
