#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace kestrelay {

namespace pasteboardType {
inline const QString plainText = QStringLiteral("public.utf8-plain-text");
inline const QString rtf = QStringLiteral("public.rtf");
inline const QString html = QStringLiteral("public.html");
} // namespace pasteboardType

// One item on the pasteboard: its data under each type, in the order the item lists its types.
struct PasteboardItem
{
    QList<std::pair<QString, QByteArray>> values;

    bool operator==(const PasteboardItem &) const = default;
};

// The general pasteboard shared by applications: several items of typed data and a change count
// that grows with every change of owner (every clearContents()). A type may be listed whose data
// cannot be produced any more; data() then gives nothing. Callable from any thread.
class Pasteboard
{
public:
    virtual ~Pasteboard() = default;

    virtual qint64 changeCount() const = 0;
    virtual qsizetype itemCount() const = 0;
    virtual QStringList types(qsizetype item) const = 0;
    virtual std::optional<QByteArray> data(qsizetype item, const QString &type) const = 0;
    // Empties the pasteboard and takes ownership: the change count grows by one.
    virtual void clearContents() = 0;
    // Adds items after a clearContents(); false when the pasteboard refused them.
    [[nodiscard]] virtual bool writeItems(const QList<PasteboardItem> &items) = 0;

    // The plain text of the first item that has one, as the pasteboard's text readers see it.
    std::optional<QString> string() const;
};

// The pasteboard of this process, shared by the application and the local mail client.
// Tests can make it refuse writes and list types whose data has gone.
class ProcessPasteboard : public Pasteboard
{
public:
    qint64 changeCount() const override;
    qsizetype itemCount() const override;
    QStringList types(qsizetype item) const override;
    std::optional<QByteArray> data(qsizetype item, const QString &type) const override;
    void clearContents() override;
    bool writeItems(const QList<PasteboardItem> &items) override;

    // Replaces the contents as another application would: clear, then write.
    void setItems(const QList<PasteboardItem> &items);
    QList<PasteboardItem> items() const;
    // A type listed on an item whose data can no longer be produced.
    void addUnavailableType(qsizetype item, const QString &type);
    void setRefusesWrites(bool refuses);

private:
    struct StoredItem
    {
        PasteboardItem item;
        QStringList unavailableTypes;
    };
    mutable QMutex m_mutex;
    QList<StoredItem> m_items;
    qint64 m_changeCount = 0;
    bool m_refusesWrites = false;
};

} // namespace kestrelay
