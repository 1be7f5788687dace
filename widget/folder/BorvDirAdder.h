#pragma once
// Sends the file manager's "create" ("BORV.Trovedock.CreateFolder" v2) for one new folder and
// parses the reply into the created entries. At most one request is in flight: a new one aborts
// the waiting for the pending one, and so does destroying the adder. GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include "widget/folder/DirData.h"

namespace Json {
class Value;
}
class Destructible;

class BorvDirAdder : public QObject
{
    Q_OBJECT
public:
    explicit BorvDirAdder(QObject *parent);
    ~BorvDirAdder() override;

    void AddDir(QString folderPath, QString name, int serverId);
    int GetReqId() const { return m_reqId; }
    bool IsAdding() const { return m_reqId != 0; }

    // The "folders" of a reply; empty (logged) when the reply has none.
    static QList<DirData> ParseDirData(const Json::Value &data);
    void AddBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);

signals:
    void SigDirAdded(QList<DirData> DirList);
    void SigDirAddFailed(QString strErrorMsg);

private:
    int m_reqId = 0;
};
