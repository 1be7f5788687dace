#include "apps/camera/editor/CamEditRules.h"

#include "apps/camera/editor/FullCameraEdit.h"
#include "player/camera/CamEditCmdParams.h"

int CamEditRules::EditorType(int mode)
{
    return mode == FullCameraEdit::MODE_EDIT        ? CAM_EDITOR_EDIT
           : mode == FullCameraEdit::MODE_BATCH_ADD ? CAM_EDITOR_BATCH_ADD
                                                    : CAM_EDITOR_ADD;
}

bool CamEditRules::IsValidMode(int mode)
{
    return mode >= FullCameraEdit::MODE_ADD && mode <= FullCameraEdit::MODE_BATCH_ADD;
}

int CamEditRules::DefaultSource(int mode)
{
    switch (mode) {
        case FullCameraEdit::MODE_ADD:
        case FullCameraEdit::MODE_BATCH_ADD:
            return CMD_SOURCE_CAP_INFO;
        case FullCameraEdit::MODE_EDIT:
            return CMD_SOURCE_CAM_INFO;
        default:
            return -1;
    }
}

int CamEditRules::FillSource(int capSource)
{
    return capSource == CMD_SOURCE_CAM_INFO ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
}

bool CamEditRules::IsCapRefreshDue(int mode, bool upnpCurrent, bool leavingPage, bool refreshing)
{
    const bool due = leavingPage ? !upnpCurrent : upnpCurrent;
    switch (mode) {
        case FullCameraEdit::MODE_ADD:
            return due;
        case FullCameraEdit::MODE_EDIT:
            return due || refreshing;
        default:
            return false;
    }
}

CamEditRules::Fill CamEditRules::EdgeFill(int mode, bool hasCap, bool saved, int capSource)
{
    Fill fill;
    fill.ready = hasCap && (mode != FullCameraEdit::MODE_EDIT || saved);
    fill.source = saved && capSource == CMD_SOURCE_CAM_INFO ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    return fill;
}

CamEditRules::ScheduleFill CamEditRules::ScheduleFillOf(int mode, bool saved, int capSource)
{
    ScheduleFill fill;
    fill.ready = mode != FullCameraEdit::MODE_EDIT || saved;
    const bool newModel = capSource != CMD_SOURCE_CAM_INFO;
    fill.source = saved && !newModel ? CMD_SOURCE_CAM_INFO : CMD_SOURCE_CAP_INFO;
    fill.keepGrid = saved && newModel;
    return fill;
}

CamEditRules::STATUS_ACTION CamEditRules::StatusAction(int type, bool postSaveRefresh)
{
    if (type == STATUS_SUCCESS || type == STATUS_WARNING)
        return static_cast<STATUS_ACTION>(type);
    if (postSaveRefresh)
        return STATUS_KEEP;
    return type == STATUS_LOADING ? STATUS_LOADING : STATUS_CLEAR;
}

CamEditRules::OfferedTabs CamEditRules::OfferedTabsOf(bool capReady, bool edgeStorage, int deviceType,
                                                      bool camParams)
{
    OfferedTabs tabs;
    if (!capReady)
        return tabs;
    tabs.edge = edgeStorage;
    tabs.intercom = (deviceType & kIntercomDeviceType) != 0;
    tabs.optimization = camParams;
    return tabs;
}

int CamEditRules::StreamNumberOf(const QString &text)
{
    for (int number = 1; number <= 6; ++number) {
        if (text.contains(QString::number(number)))
            return number;
    }
    return -1;
}
