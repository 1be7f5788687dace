/*
 * Keeps one process-wide list of launch requests and opens an app window for each. A request is
 * recorded before a window is tried, so the list also holds launches that opened nothing.
 */
#include "apps/camera/standin/CamSubAppStandIn.h"

#include <json/json.h>

#include "core/JournalSender.h"
#include "desktop/WindowMgr.h"
#include "widget/BorvAppWindow.h"
#include "widget/WindowLookups.h"

namespace CamSubAppStandInFile {

QList<CamSubAppStandIn::Request> &Log()
{
    static QList<CamSubAppStandIn::Request> requests;
    return requests;
}

}  // namespace CamSubAppStandInFile

void CamSubAppStandIn::Open(QWidget *parent, const Request &request)
{
    CamSubAppStandInFile::Log() << request;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Open app [%d] for camera [%d] on server [%d]", int(request.type),
             request.camId, request.serverId);
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return;
    }
    auto *window = qobject_cast<BorvAppWindow *>(windows->CreateApp(FindScreen(parent), request.type, request.serverId, parent));
    // The cast also gives null for a window that is not a BorvAppWindow; the launch parameters are
    // then not delivered.
    if (!window) {
        return;
    }
    Json::Value launch(Json::objectValue);
    // The first write through "param" creates the nested object, and the next two add to it.
    launch["param"]["camId"] = request.camId;
    launch["param"]["camIdOnRecServer"] = request.camIdOnRec;
    launch["param"]["title"] = request.name.toStdString();
    BorvAppWindow::LaunchShortcutApp(window, launch);
}

QList<CamSubAppStandIn::Request> CamSubAppStandIn::Requests()
{
    return CamSubAppStandInFile::Log();
}

void CamSubAppStandIn::ClearRequests()
{
    CamSubAppStandInFile::Log().clear();
}
