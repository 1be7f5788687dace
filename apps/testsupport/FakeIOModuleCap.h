#pragma once
// FAKE until the I/O tab's I/O module cache lands (the editors then hand out theirs and this
// goes): IOModuleCap over modules a test sets, or over the I/O modules of one server in the
// global source list (by id on that server, the names of their digital inputs in port order).
// GUI thread only.

#include <QMap>
#include <QStringList>

#include "apps/camera/IOModuleCap.h"

class FakeIOModuleCap : public IOModuleCap
{
public:
    // The modules of the server (0 the host) as the global source list holds them.
    void Load(int crvId);
    // Module id on the server to name, and to port names.
    void SetModules(const QMap<int, QString> &names, const QMap<int, QStringList> &ports);

    bool HasDevice() const override { return !m_names.isEmpty(); }
    QMap<int, QString> GetIdNameMap() const override { return m_names; }
    QStringList GetPortList(int id) const override { return m_ports.value(id); }

private:
    QMap<int, QString> m_names;
    QMap<int, QStringList> m_ports;
};
