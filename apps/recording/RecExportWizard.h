#pragma once
// The recording export wizard: creates an export task on the signed-in server, a copy of the
// recordings of chosen cameras over a chosen period, written as a named archive into a shared
// folder of a destination server. Pages, always in this order: 0 the destination (ExportDestPage:
// name, source, destination server, folder), 1 the cameras (ExportCamPage), 2 the period
// (ExportPeriodPage). Pages are made when first reached and live until the wizard closes, so
// going back keeps every entry.
//
// Contract: Finish on the period page first checks the Windows file service of the servers
// involved ("BORV.Vantory.CMS" "BatCheckSambaService") unless only the signed-in server takes
// part, asking before it is switched on; then sends "BORV.Vantory.Recording.Export" "Save" with
// the keys the pages add. A success closes the wizard and then emits SigRefresh once; error 407
// (central management turned off elsewhere) closes it silently; any other failure shows the
// server's error and keeps the wizard on the period page. While a request runs the wizard is
// masked; a new request aborts the one in flight; destroying the wizard aborts it. The wizard
// deletes itself when closed. GUI thread only.

#include <QSharedPointer>

#include "widget/window/BorvWizard.h"

class Destructible;
class ExportCamPage;
class ExportDestPage;
class ExportPeriodPage;
namespace Json {
class Value;
}

class RecExportWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PageId : int
    {
        PAGE_DEST = 0,
        PAGE_CAMERA = 1,
        PAGE_PERIOD = 2,
    };

    RecExportWizard();
    ~RecExportWizard() override;

    // The parameters of "Save" as the three pages fill them.
    Json::Value MakeSubmitParams() const;
    int GetPendingReqId() const { return m_reqId; }
    ExportDestPage *GetDestPage() const { return m_destPage; }
    ExportCamPage *GetCamPage() const { return m_camPage; }
    ExportPeriodPage *GetPeriodPage() const { return m_periodPage; }

    void CheckSamBaCallBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void SubmitCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

signals:
    void SigRefresh();

public slots:
    void SlotSubmit();

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    void Abort();

    ExportDestPage *m_destPage = nullptr;
    ExportCamPage *m_camPage = nullptr;
    ExportPeriodPage *m_periodPage = nullptr;
    int m_reqId = 0;
};
