#pragma once
// STAND-IN: the I/O module capability cache of a camera editor, with the members the I/O module
// commands use: the I/O modules of one server from the source list (BorvSrcList, by id on that
// server) and the names of their digital input ports in port order. The I/O tab's IOModuleCap
// replaces it with the same members. Load reads the store again and emits SigUpdated. GUI
// thread only.

#include <QMap>
#include <QObject>
#include <QStringList>

class IOModuleCap : public QObject
{
    Q_OBJECT
public:
    explicit IOModuleCap(QObject *parent = nullptr);

    // The modules of the server (0 the host) as the global source list holds them.
    void Load(int crvId);
    // Replaces the modules (id on the server to name and port names); emits SigUpdated.
    void SetModules(const QMap<int, QString> &names, const QMap<int, QStringList> &ports);

    bool HasDevice() const { return !m_names.isEmpty(); }
    // Module id to name, ascending by id.
    QMap<int, QString> GetIdNameMap() const { return m_names; }
    // Empty for an unknown id.
    QStringList GetPortList(int id) const { return m_ports.value(id); }

signals:
    void SigUpdated();

private:
    QMap<int, QString> m_names;
    QMap<int, QStringList> m_ports;
};
