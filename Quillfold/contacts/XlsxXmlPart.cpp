/*
 * Feeds an XML reader from one archive part through a chain in which the device supplies bytes,
 * the markup guard stands in between and the Qt reader parses what comes through. Callers loop on
 * readNext(), which answers false at a normal end as well as on trouble, so failed() has to be
 * asked afterwards to tell the two apart. A text over its limit is raised as a reader error and
 * shows up in that same check.
 */
#include "contacts/XlsxXmlPart.h"

#include "contacts/ContactFileLimits.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

// Device, guard and reader must stay declared in this order, because each is built with a pointer
// to the one before it.
XlsxXmlPart::XlsxXmlPart(std::unique_ptr<XlsxPartDevice> device)
    : m_device(std::move(device))
    , m_guard(m_device.get(),
              {contactFileLimits::maxXmlTagBytes, contactFileLimits::maxXmlAttributesPerTag,
               contactFileLimits::maxXmlTextRunBytes, contactFileLimits::maxXmlDepth})
    , m_xml(&m_guard)
{}

bool XlsxXmlPart::readNext()
{
    if (m_refused)
        return false;
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    if (token == QXmlStreamReader::DTD) {
        m_refused = true;
        return false;
    }
    return token != QXmlStreamReader::Invalid && token != QXmlStreamReader::EndDocument;
}

bool XlsxXmlPart::failed() const
{
    return m_refused || m_xml.hasError() || m_device->failed() || m_guard.refused();
}

QStringView XlsxXmlPart::attribute(QStringView localName) const
{
    // Const, so that walking the shared list never copies it.
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == localName)
            return attribute.value();
    }
    return {};
}

QString XlsxXmlPart::readText(qsizetype maxLength)
{
    QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (text.size() > maxLength) {
        m_xml.raiseError(u"text too long"_s);
        return QString();
    }
    return text;
}

std::optional<QString> XlsxXmlPart::readRichText(qsizetype maxLength)
{
    std::optional<QString> plain;
    std::optional<QString> runs;
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        if (name == u"t" && !plain) {
            plain = readText(maxLength);
        } else if (name == u"r") {
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != u"t") {
                    m_xml.skipCurrentElement();
                    continue;
                }
                // Joined in place and checked at each piece: an item may hold millions of them.
                QString &joined = runs ? *runs : runs.emplace();
                // The limit covers the joined text: with 100 allowed and 70 already joined, this
                // piece may hold 30.
                joined += readText(maxLength - joined.size());
            }
        } else {
            // Phonetic runs (<rPh>) and their properties are readings, not the text.
            m_xml.skipCurrentElement();
        }
    }
    if (m_xml.hasError())
        return std::nullopt;
    // An empty <t> still counts as plain text and wins over the runs.
    return plain ? plain : runs;
}

} // namespace kestrelay
