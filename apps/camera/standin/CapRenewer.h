#pragma once
// STAND-IN: the capability renewal of the device page, replaced by the probes' issue's
// CapRenewer (same name and members). RenewCap asks the recording server to detect the camera's
// capability values again ("BORV.Vantory.CameraCap" "RenewCap" v2, "password" encrypted) and
// reports whether they differ from those in use (SigCapRenewed); UpdateCap makes the server take
// them ("ChangeCap" v1 on the signed-in server, SigCapUpdated). Either request aborts the one
// pending. Errors come back as texts, empty on success; the password never reaches the journal.
// GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include <json/forwards.h>

class CapRefreshParams;
class Destructible;

class CapRenewer : public QObject
{
    Q_OBJECT
public:
    explicit CapRenewer(QObject *parent);
    ~CapRenewer() override;

    void RenewCap(const CapRefreshParams &params);
    void UpdateCap(const CapRefreshParams &params);
    int PendingRequest() const { return m_requestId; }

    void RenewCapBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void ChangeCapBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);

signals:
    void SigCapRenewed(const bool &blCapNeedUpdate, const QString &strErrorMessage);
    void SigCapUpdated(const QString &strErrorMessage);

private:
    void Abort();

    int m_requestId = 0;
};
