#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kestrelay {

// A DNS server of the test's own: dnsmasq on 127.0.0.1 at a free port, answering the TXT
// records it is given and nothing else (no upstream, no hosts file, no configuration file).
// Runs as whoever runs the test. Stopped when the object goes.
class LoopbackDnsServer
{
public:
    struct TxtRecord
    {
        QString name;
        QStringList strings; // the quoted strings of one record
    };

    explicit LoopbackDnsServer(QList<TxtRecord> records);
    ~LoopbackDnsServer();

    // Starts dnsmasq and returns once it has said it started. False, with the reason in
    // error(), when it could not be started.
    bool start();
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }

    // A loopback port with nothing listening on it, for UDP or TCP, at the time of asking.
    static quint16 freeLoopbackPort();

private:
    bool startAt(quint16 port);

    QList<TxtRecord> m_records;
    QProcess m_process;
    QString m_error;
    quint16 m_port = 0;
};

} // namespace kestrelay
