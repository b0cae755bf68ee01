/*
 * Lets a second start reach the instance already running over the same data folder. Both sides
 * compute the bus name with serviceName, so they agree on it without sharing any state. The
 * constructor exports the object and takes the name, and m_registered records that both succeeded;
 * the destructor gives them back only then.
 */
#include "platform/InstanceActivation.h"

#include "foundation/Logging.h"

#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr char instanceInterface[] = "io.kestrelay.Instance";

} // namespace

QString InstanceActivation::serviceName(const QString &dataFolder)
{
    // The same folder reached through another path (a trailing slash, a symbolic link) is the same
    // instance. A bus name element may not start with a digit, hence the letter.
    const QFileInfo info(dataFolder);
    // The canonical path is empty for a folder that does not exist; the cleaned absolute path then
    // stands in.
    const QString canonical =
        info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : info.canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return u"io.kestrelay.Instance.f"_s + QString::fromLatin1(hash);
}

bool InstanceActivation::activateRunning(QDBusConnection bus, const QString &dataFolder)
{
    if (!bus.isConnected())
        return false;
    const QString service = serviceName(dataFolder);
    QDBusConnectionInterface *names = bus.interface();
    // A failed query yields the default value false and counts as no instance.
    if (!names || !names->isServiceRegistered(service).value())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(service, QString::fromLatin1(objectPath),
                                                             QString::fromLatin1(instanceInterface), u"Activate"_s);
    // With the GUI's own loop running meanwhile, an instance in this very process can answer too.
    const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, answerTimeoutMilliseconds);
    // An error reply or a timeout has another type and reads as not activated.
    return reply.type() == QDBusMessage::ReplyMessage;
}

InstanceActivation::InstanceActivation(QDBusConnection bus, const QString &dataFolder, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_service(serviceName(dataFolder))
{
    if (!m_bus.isConnected())
        return;
    // The object goes up before the name: once the name is visible, a second start may call it.
    if (!m_bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportScriptableSlots)) {
        qCWarning(persistenceLogger()) << "Could not offer activation on the session bus";
        return;
    }
    if (!m_bus.registerService(m_service)) {
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
        qCWarning(persistenceLogger()) << "Could not take the instance name on the session bus";
        return;
    }
    m_registered = true;
}

InstanceActivation::~InstanceActivation()
{
    if (!m_registered)
        return;
    // The name goes first, so a later start finds no owner rather than one that cannot answer.
    m_bus.unregisterService(m_service);
    m_bus.unregisterObject(QString::fromLatin1(objectPath));
}

void InstanceActivation::Activate()
{
    emit activationRequested();
}

} // namespace kestrelay
