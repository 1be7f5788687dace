#pragma once
// The audio output of one live-view source (a camera, an IP speaker or a speaker group): the
// operator talks through the client's microphone to the device, or has the server play one of
// its audio patterns on it. The control keeps the pattern list of the source's server for the
// live view's source selector, asks the server whether the device's output is free before
// talking, starts and stops pattern play, shows the microphone level or the play progress on
// whatever it was bound to (the live view's panel, a cell's on-screen display, a level disc),
// and follows the microphone and the IP speakers' push updates. AudioIn captures and uploads
// the microphone; this class only starts and stops it.
//
// Contract: Install (start-up) makes CreateInstance give an AudioOutCtrl for sources with audio
// output and the null control otherwise. At most one AudioOut request is pending per control
// and at most one pattern-list request: a new one aborts the earlier, and every reply clears its
// slot first. The output state follows BorvBaseAudioOut's table; SigAudioDeviceStateChanged
// reports each device-state change (0 usable, 1 in use elsewhere, 2 no microphone, 3 error 402 or
// speaker abnormal, 4 other error).
//
// Threads: GUI thread only; replies arrive there and are dropped once the control is gone.

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <json/json.h>

#include "player/BorvBaseAudioOut.h"
#include "store/AudioSourceInfo.h"
#include "webapi/WebSocketUtils.h"

class AudioIn;
class Destructible;
class QAbstractButton;
class QAbstractSlider;
class QTimerEvent;

class AudioOutCtrl : public BorvBaseAudioOut
{
    Q_OBJECT
public:
    enum OutState
    {
        OUT_IDLE = 0,
        OUT_CHECKING = 1,
        OUT_TALKING = 2,
        OUT_PLAYING = 3,
        OUT_STOPPING = 4,
        OUT_STOPPING_RESTART = 5,
    };
    enum DevState
    {
        DEV_USABLE = 0,
        DEV_OCCUPIED = 1,
        DEV_NO_MIC = 2,
        DEV_ERROR_402 = 3,
        DEV_ERROR_OTHER = 4,
    };
    static constexpr int kMaxLevel = 30;
    static constexpr int kSpeakerDevType = 512;
    static constexpr int kMaxPatterns = 1000;

    using ItemList = QVector<QPair<QString, QVariant>>;

    // Makes AudioOutCtrl the factory of BorvBaseAudioOut::CreateInstance.
    static void Install();
    // The two entries every source list starts with: the microphone and the separator.
    static ItemList InitItemList();
    // The source list of a pattern-list reply: the two first entries, then at most
    // kMaxPatterns patterns (built-in ones by their translated names), keyed {id, length}.
    static ItemList ParsePatternList(const Json::Value &reply);
    // devId and devType of a talk or pattern start for `info` (through its speaker or not).
    static Json::Value StartDeviceParams(const sMediaInfo &info);
    // The play progress shown after `count` seconds of a pattern of `length` seconds (0..30).
    static int ProgressLevel(int count, int length);

    explicit AudioOutCtrl(QObject *parent);
    ~AudioOutCtrl() override;

    void SetInfo(const sMediaInfo &info, LiveViewAudioUIInfo &ui) override;
    void SetInfo(const sMediaInfo &info, BorvOsdPanel *osd) override;
    void SetInfoAndStartTalk(sMediaInfo &info, QWidget *levelWidget) override;
    void ChangeInfo(sMediaInfo &info) override;
    void StopPlaying() override;
    void DoAudioPulse(int level) override;
    void SetSrcMic(bool mic) override;
    void QueryAudioPattern() override;
    void StopAndReset() override;
    bool IsSameDevice(const sMediaInfo &info) const override;
    int GetAdoOutState() const override { return m_outState; }
    int GetAdoDevState() const override { return m_devState; }

    bool IsMicSelected() const { return m_micSelected; }
    int GetPendingReqId() const { return m_pendingReq; }
    AudioIn *GetAudioIn() const { return m_audioIn; }

public slots:
    void SlotToggleAudioOutBtn(bool blChecked);
    void SlotAudioSrcChanged(int Index);
    void SlotAudioPulse(int Volume);
    void SlotTwoWayAudioButtonClicked(bool checked);
    void SlotCheckAiDevice();
    void SlotUpdateAdoDeviceState(WEBSOCKET_MSG_CMD CmdType, Json::Value data);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void Bind(const sMediaInfo &info);
    void CheckAndStartPlayingMIC();
    void StartPlayingMIC();
    void StopPlayingMIC();
    void StartPlayingFile();
    void StopPlayingFile();
    bool UpdateAudioDeviceErrorState(const Json::Value &reply);
    void ResetItem();
    void KillProgressTimer();
    int SendAudioOut(const QString &method, const Json::Value &params,
                     void (AudioOutCtrl::*member)(bool, const Json::Value &, const Json::Value &,
                                                  QSharedPointer<Destructible>));
    void AbortPending();
    QAbstractButton *OsdMicButton() const;
    QAbstractSlider *OsdMicSlider() const;
    AudioSourceInfo CurrentKey(bool *ok) const;
    void SetTalkButtonLook(bool mic);

    void CheckMicOccupiedBack(bool success, const Json::Value &reply, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void StartPlayFileBack(bool success, const Json::Value &reply, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void StopPlayFileBack(bool success, const Json::Value &reply, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void OnQueryAudioPatternDone(bool success, const Json::Value &reply, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);

    QPointer<BorvTreeComboBox> m_srcCmb;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_levelBar;
    QPointer<QAbstractSlider> m_progressSlider;
    QPointer<QWidget> m_levelWidget;
    QPointer<BorvOsdPanel> m_osd;
    QMap<int, ItemList> m_patternLists;
    int m_outState = OUT_IDLE;
    int m_devState = DEV_USABLE;
    bool m_micSelected = false;
    bool m_panelMode = false;
    bool m_talkWidgetMode = false;
    bool m_osdMode = false;
    int m_progressTimer = 0;
    int m_patternLength = 0;
    int m_progressCount = 0;
    int m_curComboIdx = -1;
    int m_pendingReq = 0;
    int m_listReq = 0;
    AudioIn *m_audioIn = nullptr;
    int m_devTypeSent = 1;
};
