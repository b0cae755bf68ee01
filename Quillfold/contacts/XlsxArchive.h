#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

struct zip;
struct zip_file;

namespace kestrelay {

// The ZIP container of an .xlsx file, opened from bytes already in memory (the file is read
// once). Parts are found by name ignoring case, as Office does, and are inflated only as far as
// a byte budget and their own declared size allow: a few kilobytes of a hostile archive can
// inflate to gigabytes. Not thread-safe; each parse task opens its own.
class XlsxArchive
{
public:
    // Nothing when the bytes are not a readable ZIP archive.
    static std::unique_ptr<XlsxArchive> open(QByteArray bytes);
    ~XlsxArchive();
    XlsxArchive(const XlsxArchive &) = delete;
    XlsxArchive &operator=(const XlsxArchive &) = delete;

    // A part name with or without its leading "/".
    bool hasPart(QStringView name) const;
    // The part's inflated bytes as a sequential device, ending early (see XlsxPartDevice) once
    // `maxInflatedBytes` have been read, or more than the archive declares for the part. Nothing
    // when the part is missing or cannot be opened, for example when it is encrypted or
    // compressed with a method libzip lacks.
    std::unique_ptr<class XlsxPartDevice> openPart(QStringView name, qint64 maxInflatedBytes) const;

private:
    XlsxArchive(QByteArray bytes, struct zip *archive);

    QByteArray m_bytes;
    struct zip *m_archive = nullptr;
    QHash<QString, quint64> m_indexByFoldedName;
};

// A part being inflated. Past its budget, past the size the archive declares for it, or on a
// damaged stream, it reports the end of data and remembers why, so an XML reader sees a
// premature end and the caller asks failed(). A part that inflates to more than its declared
// size is damaged, and nothing past that size is ever inflated: the declared size, not the much
// larger budget, bounds the work a lying archive can cause.
class XlsxPartDevice : public QIODevice
{
public:
    XlsxPartDevice(struct zip_file *file, qint64 maxInflatedBytes, std::optional<qint64> declaredBytes);
    ~XlsxPartDevice() override;

    bool isSequential() const override { return true; }
    // Whether reading stopped at the budget, beyond the declared size or on a damaged stream.
    bool failed() const { return m_overBudget || m_damaged; }
    bool overBudget() const { return m_overBudget; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    friend class XlsxArchive;

    struct zip_file *m_file;
    qint64 m_budget;
    std::optional<qint64> m_declared;
    qint64 m_inflated = 0;
    bool m_overBudget = false;
    bool m_damaged = false;
};

} // namespace kestrelay
