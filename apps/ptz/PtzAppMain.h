#pragma once
// The PTZ app (app 22): the window of one pan-tilt-zoom camera. It fetches the camera's
// description once ("BORV.Vantory.Camera" "GetInfo" v8 on the host), plays the camera's live
// video without sound in its one PTZ cell and shows the pages "Preset Position" and "Patrol"
// (cameras with presets only) and "Advanced" over a bottom bar with Close and Save.
//
// Contract:
// - One window per camera: OpenPtzApp shows the camera's window again when it has one, else asks
//   the window manager for a new one on the screen under the cursor; there is no limit on the
//   number of windows and no pool, so a closed window is destroyed.
// - The pages talk to the window by signals only: status texts and the loading mask, the video
//   cell moved into the shown page's holder, whether PTZ control on the video takes input, and
//   the camera moved to a preset. Save saves the current page only.
// - The cell follows this camera's status alone; should there be no cell, playing, focus, status
//   and preset moves do nothing.
// GUI thread only; replies arrive there while the window exists.

#include <QList>
#include <QPointer>
#include <QSharedPointer>

#include "player/camera/CameraStatusInfo.h"
#include "store/PtzPresetInfo.h"
#include "store/sMediaInfo.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

class BorvBaseView;
class BorvBottomBar;
class BorvComboBox;
class BorvPlayer;
class BorvTabWidget;
class Destructible;
class PtzAppAdvanced;
class PtzAppPatrol;
class PtzAppPreset;
namespace Json {
class Value;
}

class PtzAppMain : public BorvAppWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    PtzAppMain(int serverId, ScreenBaseIf *screen);
    ~PtzAppMain() override;

    static void OpenPtzApp(QWidget *anchor, int camId, const QString &camName);
    static PtzAppMain *GetPtzApp(int camId);
    static int GetMaxInstance() { return 2147483647; }
    static bool CloseLastApp() { return false; }
    static const QList<PtzAppMain *> &GetPtzAppList() { return m_PtzAppList; }
    // Speeds 1 (Slow) to 5 (Fast), at most 5 rows visible.
    static void GenSpeedCmbItem(BorvComboBox *box);

    void SetCamData(int camId, const QString &camName);
    int GetCamId() const { return m_camId; }
    QString GetCamName() const { return m_camName; }
    const sMediaInfo *GetCamMediaInfo() const { return &m_mediaInfo; }
    BorvPlayer *GetPlayer() const;

    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void RetranslateUi() override;
    void Abort() override {}
    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

    void LoadCamInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

    // For tests and galleries.
    BorvTabWidget *GetTabs() const { return m_tabs; }
    BorvBaseView *GetView() const { return m_view; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    PtzAppPreset *GetPresetPage() const { return m_preset; }
    PtzAppPatrol *GetPatrolPage() const { return m_patrol; }
    PtzAppAdvanced *GetAdvancedPage() const { return m_advanced; }
    bool IsOsdEnabled() const { return m_osdEnabled; }
    // Takes a camera description as the camera-info reply would (galleries, unit tests).
    void ApplyCamInfo(const Json::Value &data);

public slots:
    void SlotClose() override;
    void SlotTabChanged();
    void SlotUpdatePlayerHolder(QWidget *pWidget);
    void SlotSetViewFocus(bool blFocus);
    void SlotSetOsdEnabled(bool blEnabled);
    void SlotExecPreset(const PtzPresetInfo &Info);
    void SlotSave();
    // Type 0 loading, 1 success, 2 warning, else cleared; mask 1 masks, 2 unmasks.
    void SlotSetStatusWidget(int Type, const QString &strText, int Mask, int Interval);
    void SlotUpdateCamStatus(CameraStatusInfo Status);

private:
    void BuildTabs(const Json::Value &camera);
    void PlayVideo();
    void UnregisterCamStatus();

    static QList<PtzAppMain *> m_PtzAppList;

    int m_camId = -1;
    QString m_camName;
    sMediaInfo m_mediaInfo;
    bool m_osdEnabled = false;
    int m_infoReq = 0;
    BorvTabWidget *m_tabs = nullptr;
    BorvBaseView *m_view = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    PtzAppPreset *m_preset = nullptr;
    PtzAppPatrol *m_patrol = nullptr;
    PtzAppAdvanced *m_advanced = nullptr;
};
