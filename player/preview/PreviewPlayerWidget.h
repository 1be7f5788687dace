#pragma once
// The small app window (app 19, and through its subclasses the alert and action-rule previews,
// apps 34 and 12) that plays the live view of one item on its own: a camera, a camera on a PTZ
// patrol tour, a door, a POS device, an intercom camera, an I/O module, an IP speaker or speaker
// group, or a video-analytics task (PreviewPlayerParam). It holds one preview cell made by the
// view factory for the kind's view type; the cell and its player do the playing.
//
// Every caller goes through OpenPreviewerWin, which brings an open preview of the same item to
// the front instead of opening a second one, and otherwise asks the window manager for a new
// window (which refuses at the kind's instance limit, or closes the oldest alert or action-rule
// preview to make room), then Init, RetranslateUi and Play. A camera starts with the server's
// camera record ("BORV.Vantory.Camera" "GetInfo" v8); a failed request leaves the disconnected
// mask. Speaker-only and POS-only items play without it. The window follows its items' status
// (CamStatusMgr) and their changes on the server (cameras, POS devices, speakers, groups,
// analytics tasks), restarting the cell when the item changed. A door cell gets the door
// operations the server's record permits the user (none when the record names none).
//
// Patrol tour: a window opened with the patrol flag has a start/stop button in the corner of its
// cell; while checked, the window moves the camera to each preset of the patrol in turn
// ("BORV.Vantory.PTZ" "GoPreset"), one patrol stay time apart, and unchecks itself one stay time
// after the last. The timer runs on PreviewPatrolClock (replaceable for tests).
//
// Closing with manual recording running (and the right to use it) asks first; "stop" sends the
// stop request on the main dialog, whose failure is shown with the server's error text after the
// window has gone. Closing aborts the pending camera request, so a late reply never reaches a
// closed window. GUI thread only.

#include <QList>
#include <memory>

#include "desktop/BorvAppDefs.h"
#include "player/preview/PreviewPlayerParam.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

class BorvLiveviewView;
class CameraStatusInfo;
class Destructible;
class PreviewPatrolClock;
class QPushButton;
class ScreenBaseIf;
struct sMediaInfo;

namespace Json {
class Value;
}

class PreviewPlayerWidget : public BorvAppWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    PreviewPlayerWidget(int serverId, ScreenBaseIf *screen, BORV_APP app = APP_PREVIEW_PLAYER);
    ~PreviewPlayerWidget() override;

    // Shows the preview of an item: an open preview of the same item comes to the front (with the
    // new patrol when param carries one), else a new window plays it.
    static void OpenPreviewerWin(QWidget *parent, PreviewPlayerParam param);
    // An open preview of the same item, or null.
    static PreviewPlayerWidget *GetPreviewer(const PreviewPlayerParam &param);
    // The open windows of the registry a kind belongs to (alert kinds 2, 5, 8, 13; action rule
    // 11; the plain one for every other value), oldest first.
    static QList<PreviewPlayerWidget *> GetPreviewerList(PREVIEW_PLAYER_TYPE type);
    // The windows of that registry whose kind is type.
    static QList<PreviewPlayerWidget *> GetPreviewerListByType(PREVIEW_PLAYER_TYPE type);
    // The plain previews' limit: skin BORV_PLAYER / MAX_INSTANCE_CNT; at the limit none closes.
    static int GetMaxInstance();
    static bool CloseLastApp() { return false; }
    // The patrol timers' source for every window (null restores QObject's timers).
    static void SetPatrolClock(PreviewPatrolClock *clock);

    void Init(const PreviewPlayerParam &param);
    void Play();
    void Stop();

    void RegisterCamStatusClient();
    void UnregisterCamStatusClient();
    void UpdatePosInfo();
    void UpdateSpeakerInfo();
    void UpdateSpeakerGrpInfo();
    void BuildIpSpeakerMediaInfo(sMediaInfo &media);
    void BuildIpSpeakerGrpMediaInfo(sMediaInfo &media);
    bool IsManualRecording() const;

    // Patrol tour.
    void UpdatePatrolButton(int connStatus);
    void UpdatePatrolInfo(const PtzPatrolInfo &patrol);
    void ResetParameter();
    void ExecPreset();

    // What the window shows and holds (the cell is null when the view factory made no live cell).
    BorvLiveviewView *GetView() const;
    const PreviewPlayerParam &GetParam() const;
    QPushButton *GetPatrolButton() const;
    int GetCamRequestId() const;
    int GetPatrolInterval() const;
    int GetPresetCount() const;
    int GetPresetIndex() const;
    int GetPatrolTimerId() const;

    QString GetHelpIndex() override;
    void SetFocus(bool focus) override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}
    void RetranslateUi() override;
    // A desktop shortcut's launch: {"param": {"camId": n, "title": text}} previews that camera.
    void LaunchCustom(const Json::Value &launch) override;
    // The item shown, kept with the window's state for the next sign-in ("preview": kind and
    // ids) by a plain preview without a patrol tour; Restore plays it again from that record
    // (a record without it leaves the window as it is).
    void AppendAppParams(Json::Value &params) override;
    void Restore(const Json::Value &params) override;
    // The record AppendAppParams writes and the item Restore reads from it (false when the
    // record names no item a restored window can show).
    static Json::Value KeptItem(const PreviewPlayerParam &param);
    static bool ReadKeptItem(const Json::Value &kept, PreviewPlayerParam *param);
    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

public slots:
    void SlotClose() override;
    void SlotCheckClose() override;
    void SlotUpdatePatrolBtnPos();
    void SlotPatrolToggled(bool blChecked);
    void SlotUpdateCamInfo(QString strCamIdList);
    void SlotStopManualRecording();
    void SlotUpdateCamStatus(CameraStatusInfo Status);
    void SlotPanelWidthChanged(int WidthDiff);
    void SlotVAUpdateFromInfo(int TaskId, const Json::Value &jsonTask);
    void SlotVAUpdateFromData(bool blSuccess);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    class Private;

    void InitUi();
    void InitPatrolBtn();
    void ReadyToPlay(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void RestartPlay();
    void CheckAndClose();

    std::unique_ptr<Private> d;
};
