#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kestrelay::test {

// Builds small .xlsx files for tests and benchmarks: a ZIP archive (written with libzip) of the
// parts a spreadsheet program writes, each part given as its XML text so a test can shape
// exactly the case it needs.
class XlsxFixtureWriter
{
public:
    // A one-sheet workbook: content types, package and workbook relationships, a workbook with
    // one sheet named "Blad1", the worksheet with the given <sheetData> content, and shared
    // strings and styles parts when given.
    static XlsxFixtureWriter workbook(const QByteArray &sheetData, std::optional<QByteArray> sharedStrings = {},
                                      std::optional<QByteArray> styles = {});

    // Adds or replaces a part.
    void setPart(const QString &name, QByteArray xml);
    void removePart(const QString &name);
    // A part whose content is produced while the archive is written, `size` bytes of `fill`
    // between `prefix` and `suffix`, without ever holding it in memory.
    void setGeneratedPart(const QString &name, QByteArray prefix, qint64 size, char fill, QByteArray suffix = {});
    // Makes the archive claim `bytes` as the part's inflated size, in its local header and in the
    // central directory, whatever the part really inflates to: a damaged or hostile archive.
    void declareInflatedSize(const QString &name, quint32 bytes);

    bool writeTo(const QString &path) const;

private:
    struct Part
    {
        QString name;
        QByteArray xml;
        qint64 generatedSize = 0;
        char fill = ' ';
        QByteArray suffix = {};
    };
    QList<Part> m_parts;
    QList<std::pair<QString, quint32>> m_declaredSizes;
};

// <worksheet> around the given <sheetData> content.
QByteArray worksheetXml(const QByteArray &sheetData);
// <sst> with one plain <si><t> item per text (XML-escaped).
QByteArray sharedStringsXml(const QList<QString> &items);
// The text escaped for XML content and attribute values.
QByteArray xmlEscaped(const QString &text);

} // namespace kestrelay::test
