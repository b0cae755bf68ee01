#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <stdexcept>

namespace kestrelay {

// The embedded interface table of a language ("sv", "en") for the life of the object, then none
// again. Tests run without a table, so Swedish source texts show as written, plural forms too;
// a test of the forms a count takes installs the table for the language it reads.
class InterfaceTable
{
public:
    explicit InterfaceTable(const QString &language)
    {
        if (!m_table.load(QStringLiteral(":/i18n/kestrelay_%1.qm").arg(language)))
            throw std::runtime_error("no embedded interface table for " + language.toStdString());
        QCoreApplication::installTranslator(&m_table);
    }
    ~InterfaceTable() { QCoreApplication::removeTranslator(&m_table); }
    InterfaceTable(const InterfaceTable &) = delete;
    InterfaceTable &operator=(const InterfaceTable &) = delete;

private:
    QTranslator m_table;
};

} // namespace kestrelay
