/*
 * Builds the request for each kind of alert preview and hands it to the shared opener, which
 * raises a matching window or has one created. The openers differ in the ids they fill, and those
 * ids decide which open window counts as the same item. The pop-out limit is one process-wide
 * number, kept as given and clamped on reading.
 */
#include "player/preview/AlertPreviewPlayerWidget.h"

#include <QtGlobal>

#include "core/VTRYJson.h"
#include "widget/window/BorvWindowDefs.h"

namespace AlertPreviewPlayerWidgetFile {
int g_popoutMaxCnt = 0;
constexpr int kMaxPopouts = 10;
}  // namespace AlertPreviewPlayerWidgetFile

AlertPreviewPlayerWidget::AlertPreviewPlayerWidget(int serverId, ScreenBaseIf *screen)
    : PreviewPlayerWidget(serverId, screen, APP_ALERT_PREVIEW_PLAYER)
{
    SetWindowFlag(WINDOW_FLAG_ALERT_POS, true);
}

int AlertPreviewPlayerWidget::GetMaxInstance()
{
    // A stored 25 reads as 10, and a stored -3 reads as 0.
    return qBound(0, AlertPreviewPlayerWidgetFile::g_popoutMaxCnt, AlertPreviewPlayerWidgetFile::kMaxPopouts);
}

void AlertPreviewPlayerWidget::SetPopoutMaxCnt(int count)
{
    AlertPreviewPlayerWidgetFile::g_popoutMaxCnt = count;
}

void AlertPreviewPlayerWidget::OpenAlertPreviewerWin(QWidget *parent, int camIdOnHost, const QString &title)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_ALERT;
    param.camIdOnHost = camIdOnHost;
    param.name = title;
    PreviewPlayerWidget::OpenPreviewerWin(parent, param);
}

void AlertPreviewPlayerWidget::OpenIOModuleAlertPreviewerWin(QWidget *parent, int camIdOnHost, int ioModuleId,
                                                             int diPortIdx, const QString &title)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_IOMODULE_ALERT;
    param.camIdOnHost = camIdOnHost;
    // Negative ids become 0 before the cast, because -1 as unsigned would turn into a huge id.
    param.ioModuleId = static_cast<unsigned>(qMax(0, ioModuleId));
    param.diPortIdx = static_cast<unsigned>(qMax(0, diPortIdx));
    param.name = title;
    PreviewPlayerWidget::OpenPreviewerWin(parent, param);
}

void AlertPreviewPlayerWidget::OpenPosAlertPreviewerWin(QWidget *parent, int serverId, int camIdOnHost,
                                                        int posIdOnHost, int posIdOnRec, const QString &title)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_POS_ALERT;
    param.camServerId = static_cast<unsigned>(qMax(0, serverId));
    param.posServerId = param.camServerId;
    param.camIdOnHost = camIdOnHost;
    param.posIdOnHost = posIdOnHost;
    param.posIdOnRec = static_cast<unsigned>(qMax(0, posIdOnRec));
    param.name = title;
    PreviewPlayerWidget::OpenPreviewerWin(parent, param);
}

void AlertPreviewPlayerWidget::OpenVAAlertPreviewerWin(QWidget *parent, const Json::Value &task)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_VA_ALERT;
    param.camIdOnHost = JsonIn(task, "camera_id", 0);
    // The window search matches analytics items by this id alone, and an id of 0 matches no open
    // window, so such a request asks for a new one.
    param.vaTaskId = JsonIn(task, "id", 0);
    param.name = QString::fromStdString(JsonIn(task, "name", ""));
    PreviewPlayerWidget::OpenPreviewerWin(parent, param);
}
