#pragma once
// The live broadcast app (app 57, "YoutubeLive") of one recording server: edits the server's
// setting for streaming one camera to the live-streaming service (RTMP path, stream key,
// camera, stream profile), switches the broadcast on and off and shows whether the server's
// stream is transmitting ("BORV.Vantory.YoutubeLive" v1: Load, Save, CloseLive,
// GetConnectStatus, sent to the window's server).
//
// Contract:
// - The window knows the saved setting (what the server holds as far as it knows): the base of
//   the dirty test and of Reset. Save sends only a legal, changed setting; switching on saves an
//   unchanged legal setting at once and refuses an unsaved one; switching off closes the live
//   stream. A failed Save or CloseLive shows the server's error and puts the switch back.
// - The stream key travels only inside the encrypted parameters and is never written to the
//   journal; the field masks it.
// - One poll timer: while the switch is on, the connection state is asked 10 seconds after every
//   successful load, save and status reply; a new start restarts the one timer, so polls never
//   run side by side. The server's pushed live broadcast event sets the state at once.
// - A camera is usable when its video is H.264 or H.264+ and its status normal (1 or 13); the
//   warning line tells why not, with a link to the camera list for a camera out of order.
// GUI thread only; replies arrive there while the window exists.

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "webapi/Destructible.h"
#include "webapi/WebSocketUtils.h"
#include "widget/window/BorvAppWindow.h"

class BorvBottomBar;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class QLabel;
class QPushButton;
class QTimer;
class SwitchButton;

class LiveBroadcastWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    // Camera check results.
    enum CAM_CHECK : int
    {
        CAM_NONE = 0,
        CAM_USABLE = 1,
        CAM_BAD_VIDEO = 2,
        CAM_ABNORMAL = 3,
    };
    static const int kPollMs = 10000;

    LiveBroadcastWidget(int serverId, ScreenBaseIf *screen);
    ~LiveBroadcastWidget() override;


    void RetranslateUi() override;
    bool IsDirty() override;
    QString GetHelpIndex() override { return QString(); }
    void Activate() override {}

    void Load();
    void LoadBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SlotSaveBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SlotCloseLive();
    void SlotCloseLiveBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void SlotGetConnectStatusBack(bool success, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);
    void CommitData();
    bool IsSettingDirty() const;
    void Validate();
    bool IsLegal();
    void PollingConnStatus();
    int ValidateCam(int camId) const;
    void UpdateCameraValid();
    void ReloadCamList();
    void UpdateCamCmbEmptyStr();
    void UpdateLiveStatusUI();
    // The stream profile item text of one "stm_info" entry.
    static QString StreamProfileText(int type, const QString &resolution, int fps);

    // The "Load" reply as the window takes it; a missing or mistyped member reads as its
    // default (camera 0, profile 3, empty texts, off, not connected).
    struct LiveSetting
    {
        int camIdOnRec = 0;
        int streamProfile = 3;
        QString rtmpPath;
        QString key;
        bool liveOn = false;
        bool connect = false;
    };
    static LiveSetting ReadSetting(const Json::Value &data);
    // The profile list of a camera's "stm_info" entries: (type, item text) in their order, the
    // low-bandwidth ones (type 2) only with a third stream, at most kMaxStreamProfiles items (a
    // camera streams a few profiles; a longer list is a broken record, of which the first are
    // offered). Anything but an array is no entry.
    static QList<QPair<int, QString>> StreamProfiles(const Json::Value &streamInfo, bool thirdStream);
    static constexpr int kMaxStreamProfiles = 16;

    // For tests and galleries.
    SwitchButton *GetLiveSwitch() const { return m_LiveSwitch; }
    QLabel *GetStatusIcon() const { return m_StatusIcon; }
    BorvLineEdit *GetRtmpPathEdit() const { return m_RtmpPathEdit; }
    BorvLineEdit *GetKeyEdit() const { return m_KeyEdit; }
    BorvComboBox *GetCameraCombo() const { return m_CameraCombo; }
    BorvComboBox *GetStmProfileCombo() const { return m_StmProfileCombo; }
    QPushButton *GetPreviewBtn() const { return m_PreviewBtn; }
    QLabel *GetWarningLabel() const { return m_WarningLabel; }
    BorvElideLabel *GetDescLabel() const { return m_DescLabel; }
    BorvBottomBar *GetBottomBar() const { return m_BottomBar; }
    QTimer *GetPollTimer() const { return m_pPollTimer; }
    bool IsRtmpConnected() const { return m_RtmpConnected; }
    // Which of the three status pictures shows: STATUS_ICON_NORMAL, _ON or _ABNORMAL's key.
    int GetStatusIconKey() const { return m_StatusIconKey; }
    static QString DashboardUrl();

public slots:
    void SlotSave();
    void SlotReset();
    void SlotUpdateStatusIcon();
    void SlotSwitchChanged(bool blChecked);
    void SlotRevertSwitch();
    void SelectStreamProfile(int StmType = 3);
    void SlotOpenCamApp();
    void SlotPreview();
    void SlotUpdateLiveStatusUI(bool blRtmpConnected);
    void SlotGetConnectStatus();
    void SlotUpdateCamInfo();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildUi();
    int CurCamId() const;
    int CurProfile() const;
    void ShowError(const Json::Value &data, bool revertSwitch);

    BorvFieldSet *m_StatusSet = nullptr;
    BorvFieldSet *m_SettingSet = nullptr;
    BorvFieldSet *m_SourceSet = nullptr;
    QLabel *m_StatusIcon = nullptr;
    BorvElideLabel *m_LiveLabel = nullptr;
    SwitchButton *m_LiveSwitch = nullptr;
    BorvElideLabel *m_DescLabel = nullptr;
    QLabel *m_RtmpPathLabel = nullptr;
    QLabel *m_KeyLabel = nullptr;
    BorvLineEdit *m_RtmpPathEdit = nullptr;
    BorvLineEdit *m_KeyEdit = nullptr;
    QLabel *m_H264Label = nullptr;
    QLabel *m_CameraLabel = nullptr;
    QLabel *m_ProfileLabel = nullptr;
    BorvComboBox *m_CameraCombo = nullptr;
    QPushButton *m_PreviewBtn = nullptr;
    BorvComboBox *m_StmProfileCombo = nullptr;
    QLabel *m_WarningLabel = nullptr;
    BorvBottomBar *m_BottomBar = nullptr;
    QTimer *m_pPollTimer = nullptr;
    int m_StatusIconKey = -1;

    bool m_RtmpConnected = true;
    bool m_SavedLiveOn = false;
    int m_SavedCamId = 0;
    int m_SavedStmProfile = 3;
    QString m_SavedRtmpPath;
    QString m_SavedKey;
};
