/*
 * Connects the sheet to the library document: the sheet's two callbacks write to the document, and
 * the document's changed signal brings the new entries back into the sheet.
 */
#include "views/settings/SuppressionListPresenter.h"

#include "store/ContactLibraryDocument.h"
#include "views/settings/SuppressionListSheet.h"

namespace kestrelay {

SuppressionListSheet *showSuppressionList(QWidget *parent, ContactLibraryDocument &library, Announcer &announcer)
{
    ContactLibraryDocument *target = &library;
    auto *sheet =
        new SuppressionListSheet({.entries = library.suppressionEntries(),
                                  .suppress = [target](const QString &address) { target->suppress({address}); },
                                  .allow = [target](const QString &address) { target->allow({address}); },
                                  .announcer = announcer},
                                 parent ? parent->window() : nullptr);
    // The sheet is the connection's context object, so Qt drops the connection when the sheet is
    // destroyed and the captured pointer is not used after that. Changes to other parts of the
    // library are passed over.
    QObject::connect(&library, &ContactLibraryDocument::changed, sheet,
                     [sheet, target](const ContactLibraryChange &change) {
                         if (change.touches(ContactLibraryPart::suppression))
                             sheet->setEntries(target->suppressionEntries());
                     });
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    return sheet;
}

} // namespace kestrelay
