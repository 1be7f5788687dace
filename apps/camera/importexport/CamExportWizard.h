#pragma once
// The camera export wizard: saves the configuration of chosen cameras as a named camera
// configuration file in a shared folder of the server ("BORV.Vantory.Camera.Export" "Save" with
// the name, the folder and the camera ids). Pages: 0 name and folder (the name is checked with
// the server), 1 the cameras. Finish refuses a folder without free space. A success closes the
// wizard and tells the window it was modal over; a failure shows the server's error and keeps the
// wizard with the user's choices. The window deletes itself when closed. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include "widget/window/BorvWizard.h"

class Destructible;
namespace Json {
class Value;
}

class CamExportWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PageId : int
    {
        PAGE_FOLDER = 0,
        PAGE_CAMERA = 1,
    };

    CamExportWizard();
    ~CamExportWizard() override;

    void ExportCam();
    void ExportCamCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    int GetPendingReqId() const { return m_reqId; }

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    int m_reqId = -1;
};
