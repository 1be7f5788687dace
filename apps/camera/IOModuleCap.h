#pragma once
// What the I/O module commands ask of a camera editor's I/O module capability cache
// (AbstractCameraEdit::GetIOModuleCap): the I/O modules known on the camera's server and the
// names of their ports. The editor's cache implements it. GUI thread only.

#include <QMap>
#include <QStringList>

class IOModuleCap
{
public:
    virtual ~IOModuleCap() = default;

    // Whether any I/O module is known for the camera's server.
    virtual bool HasDevice() const = 0;
    // Module id to name, ascending by id.
    virtual QMap<int, QString> GetIdNameMap() const = 0;
    // The port names of a module; empty for an unknown id.
    virtual QStringList GetPortList(int id) const = 0;
};
