#pragma once
// Starts sim/lan_responder.py, the loopback stand-in for storage servers answering the LAN
// search, on a port the system picks, and gives that port to this process's searches through the
// local setting (RelaySettings::kLanPortKey): the searches and responders of other test programs
// running at once keep to their own ports. Test GUI thread.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class LanResponder
{
public:
    LanResponder() = default;
    ~LanResponder();
    // Starts the responder with its answers (a JSON list, as the script reads them) and sets the
    // search port to its own; false when it did not report a port.
    bool Start(const QByteArray &answersJson);
    void Stop();
    int Port() const { return m_port; }
    // Waits up to waitMs for a query to have arrived; the queries heard so far (each the text
    // after "QUERY "), in order.
    QStringList WaitForQueries(int waitMs);

private:
    void ReadLines();

    QTemporaryDir m_dir;
    QProcess *m_process = nullptr;
    int m_port = 0;
    QStringList m_queries;
};
