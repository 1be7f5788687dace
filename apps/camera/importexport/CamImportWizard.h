#pragma once
// The camera import wizard: brings cameras back from a camera configuration file in a shared
// folder of the server. Pages: 0 the folder and file, 1 the receiving recording server (only on a
// central-management host), 2 the cameras with their quotas. Finish sends the ticked records
// ("BORV.Vantory.Camera.Import" "Save"); a success emits SigImportDone at once and tells the user
// (OK closes the wizard); a failure shows the server's error and keeps the wizard with the
// user's choices, except error 407 (central management turned off elsewhere), whose OK closes it.
// The window deletes itself when closed. GUI thread only.

#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class Destructible;
class ImportCamSelector;

class CamImportWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PageId : int
    {
        PAGE_ARCHIVE = 0,
        PAGE_SERVER = 1,
        PAGE_CAMERA = 2,
    };

    CamImportWizard();
    ~CamImportWizard() override;

    void Submit();
    void SubmitCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    int GetPendingReqId() const { return m_reqId; }

signals:
    void SigImportDone();

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    Json::Value m_params;
    int m_reqId = -1;
};
