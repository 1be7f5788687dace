#pragma once
// The capability renewal of a saved camera on the camera editor's device page (journal source
// "WebApi/CapRenewer"). RenewCap asks the recording server to detect the camera's capability
// values again ("BORV.Vantory.CameraCap" "RenewCap" v2, the password sent encrypted) and reports
// whether they differ from those in use (SigCapRenewed: "Isdiff", false when missing or on a
// failure); UpdateCap makes the server take them ("ChangeCap" v1 on the signed-in server,
// SigCapUpdated). Errors come back as the server's texts, empty on success.
//
//   connect(renewer, &CapRenewer::SigCapRenewed, page, &DeviceEdit::SlotCapRenewed);
//   renewer->RenewCap(page->GetCapRefreshParams());
//
// Renewal and change share one pending request: either aborts whichever is pending, so only the
// newest answer arrives; the destructor aborts it too. The password never reaches the journal.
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
