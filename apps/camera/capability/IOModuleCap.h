#pragma once
// The camera editor's cache of the I/O modules of one recording server and the names of their
// digital input ports (type 3), by the module's id on that server; ports of other types are left
// out, port names keep the module's port order. It asks no server: Refresh copies what the global
// source list holds for the server and then emits SigRefresh (also when nothing changed). The
// content is a snapshot until the next Refresh. The external digital input page and the I/O
// module commands read it (AbstractCameraEdit::GetIOModuleCap). GUI thread only.

#include <QMap>
#include <QObject>
#include <QStringList>

class IOModuleCap : public QObject
{
    Q_OBJECT
public:
    explicit IOModuleCap(QObject *parent = nullptr);

    // The server whose modules are cached (0 the signed-in server); takes effect at Refresh.
    void SetCrvId(int crvId) { m_crvId = crvId; }
    int GetCrvId() const { return m_crvId; }
    void Refresh();

    // Whether any I/O module is known for the server (one without inputs counts).
    bool HasDevice() const { return !m_names.isEmpty(); }
    // Module id to name, ascending by id.
    QMap<int, QString> GetIdNameMap() const { return m_names; }
    // The digital input names of a module in port order; empty for an unknown id.
    QStringList GetPortList(int id) const { return m_ports.value(id); }

signals:
    void SigRefresh();

private:
    int m_crvId = 0;
    QMap<int, QString> m_names;
    QMap<int, QStringList> m_ports;
};
