/*
 * Asks the chooser for a path and only then makes the template's bytes and hands them to
 * writeFileAtomically. A returned path therefore means that the write reported no failure.
 */
#include "views/import/ContactTemplateSave.h"

#include "contacts/ContactCsvTemplate.h"
#include "foundation/Localization.h"
#include "platform/AtomicFileWrite.h"
#include "views/components/FileChooser.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kestrelay {

std::optional<QString> saveContactCSVTemplate(FileChooser &chooser)
{
    FileChooser::Request request;
    request.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara CSV-mall"));
    request.message = uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Mallen innehåller rätt kolumnrubriker och en exempelrad som du kan ersätta."));
    request.prompt = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara mall"));
    request.proposedFileName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay kontaktmall.csv"));
    request.nameFilters = {u"CSV (*.csv)"_s};
    request.defaultSuffix = u"csv"_s;
    request.canCreateFolders = true;
    // The desktop when the user has one; else the dialog's own choice.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // writableLocation can name a folder that does not exist, so a path that is not empty is not
    // enough.
    if (!desktop.isEmpty() && QDir(desktop).exists())
        request.startFolder = desktop;

    const std::optional<QString> path = chooser.saveFile(request);
    // An empty path counts as cancelled, so the write below has a name to work with.
    if (!path || path->isEmpty())
        return std::nullopt;
    const QByteArray bytes = contactCsvTemplateBytes(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Namn;Epost")));
    // A value here is the description of a failure; none means the file was written.
    if (const std::optional<QString> failure = writeFileAtomically(*path, bytes))
        throw ContactTemplateSaveError(*failure);
    return path;
}

} // namespace kestrelay
