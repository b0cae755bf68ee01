#pragma once

#include "contacts/XlsxArchive.h"
#include "contacts/XmlMarkupGuard.h"

#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

namespace kestrelay {

// One XML part of an .xlsx file streamed from the archive. Elements and attributes are matched
// by local name, so transitional and strict files read alike. A document type declaration ends
// the part as a failure: nothing in a workbook needs one, and entity declarations are how a
// small file expands into a huge one. Markup no spreadsheet has (see XmlMarkupGuard) fails the
// part as well, before the XML reader spends minutes or gigabytes on it.
class XlsxXmlPart
{
public:
    explicit XlsxXmlPart(std::unique_ptr<XlsxPartDevice> device);

    // The next token; false at the end of the document, on malformed XML, on a DTD and when the
    // part's byte budget runs out.
    bool readNext();
    QXmlStreamReader &xml() { return m_xml; }

    // Malformed XML, a DTD, a damaged part, or a part past its byte budget: all the same to the
    // caller, a file that cannot be read.
    bool failed() const;

    // The value of the attribute with this local name, or a null view.
    QStringView attribute(QStringView localName) const;

    // At the start of <si> or <is>: its plain text, else its rich-text runs joined (phonetic
    // runs left out); nothing when it holds neither. Reads past the element's end. A text
    // longer than `maxLength` fails the part.
    std::optional<QString> readRichText(qsizetype maxLength);
    // At the start of an element holding only text (<v>, <t>); fails the part past `maxLength`.
    QString readText(qsizetype maxLength);

private:
    std::unique_ptr<XlsxPartDevice> m_device;
    XmlMarkupGuard m_guard;
    QXmlStreamReader m_xml;
    bool m_refused = false;
};

} // namespace kestrelay
