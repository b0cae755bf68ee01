#include "contacts/XlsxArchive.h"

#include <zip.h>

#include <algorithm>
#include <limits>

namespace kestrelay {

namespace {

QString foldedPartName(QStringView name)
{
    if (name.startsWith(u'/'))
        name = name.sliced(1);
    return name.toString().toLower();
}

} // namespace

std::unique_ptr<XlsxArchive> XlsxArchive::open(QByteArray bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    // The source only borrows the bytes (freep = 0); the archive object keeps them alive.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return nullptr;
    }
    return std::unique_ptr<XlsxArchive>(new XlsxArchive(std::move(bytes), archive));
}

XlsxArchive::XlsxArchive(QByteArray bytes, zip_t *archive)
    : m_bytes(std::move(bytes))
    , m_archive(archive)
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(m_archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            continue;
        // The first entry of a name wins, as it would when looking the name up in the archive.
        const QString folded = foldedPartName(QString::fromUtf8(name));
        if (!m_indexByFoldedName.contains(folded))
            m_indexByFoldedName.insert(folded, zip_uint64_t(i));
    }
}

XlsxArchive::~XlsxArchive()
{
    zip_discard(m_archive);
}

bool XlsxArchive::hasPart(QStringView name) const
{
    return m_indexByFoldedName.contains(foldedPartName(name));
}

std::unique_ptr<XlsxPartDevice> XlsxArchive::openPart(QStringView name, qint64 maxInflatedBytes) const
{
    const auto found = m_indexByFoldedName.constFind(foldedPartName(name));
    if (found == m_indexByFoldedName.constEnd())
        return nullptr;
    zip_file_t *file = zip_fopen_index(m_archive, *found, 0);
    if (!file)
        return nullptr;
    // A part that says it inflates past the budget is refused before inflating a byte; one that
    // lies about its size is stopped by the count in readData one byte past what it declared.
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::optional<qint64> declared;
    if (zip_stat_index(m_archive, *found, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        declared = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
    auto device = std::make_unique<XlsxPartDevice>(file, maxInflatedBytes, declared);
    if (declared && *declared > maxInflatedBytes)
        device->m_overBudget = true;
    device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return device;
}

XlsxPartDevice::XlsxPartDevice(zip_file_t *file, qint64 maxInflatedBytes, std::optional<qint64> declaredBytes)
    : m_file(file)
    , m_budget(maxInflatedBytes)
    , m_declared(declaredBytes)
{}

XlsxPartDevice::~XlsxPartDevice()
{
    zip_fclose(m_file);
}

qint64 XlsxPartDevice::readData(char *data, qint64 maxSize)
{
    if (failed() || maxSize <= 0)
        return 0;
    // Never ask for more than one byte past the budget or the declared size, whichever is less:
    // that one byte is enough to tell that the part goes on.
    const qint64 limit = m_declared ? std::min(m_budget, *m_declared) : m_budget;
    const qint64 wanted = std::min(maxSize, limit - m_inflated + 1);
    const zip_int64_t read = zip_fread(m_file, data, zip_uint64_t(wanted));
    if (read < 0) {
        m_damaged = true;
        return 0;
    }
    m_inflated += read;
    if (m_declared && m_inflated > *m_declared) {
        m_damaged = true;
        return 0;
    }
    if (m_inflated > m_budget) {
        m_overBudget = true;
        return 0;
    }
    return read;
}

} // namespace kestrelay
