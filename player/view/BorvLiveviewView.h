#pragma once
// The cell that shows one live item of a layout or of a preview window: a camera, a point-of-sale
// device with its paired camera, an IP speaker or speaker group with its paired camera (and,
// through the door and intercom cells derived from it, doors and intercoms). On top of the base
// cell it decides whether its item can be played at all and which mask shows when it cannot,
// names the key under which its item is known to the status and alert machinery and the keys
// whose status concerns it, shows the indicators of its on-screen strip and info bar, shows
// alerts (indicator and frame), owns the talk-back control of its item, and offers editing and
// the instant playback of the last 24 hours.
//
// Order: CreateView constructs it and calls PostInitialization (indicators); the live view then
// calls SetLiveviewWidget, SetChannelConf and PlayVideo; status updates, alert updates and the
// display's signals arrive while it plays; StopVideo returns it to idle (indicators hidden, focus
// not shown, saved audio settings forgotten).
//
// Status echo: the status stream sends back the (mute, volume) pairs the cell saved; a pair found
// among the saved ones is replaced by the player's current audio settings and that pair and every
// older one are forgotten, so a setting saved later is never undone by the echo of an earlier one.
//
// Alerts: callers pass the alerting set (UpdateItemAlerting), then the blink phase and whether
// frames are wanted (SetItemAlertPaintable), and the items' detect-type flag texts
// (UpdateAlertDetectType). Flag 4 of the camera's text makes the cell watch the client-side
// analytics of its video; a rising analytics alarm emits SigAnalyticsTrigger then SigAnlysAlert,
// a falling one SigAnlysAlert with flag 4 cleared. GUI thread only.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>

#include "player/view/BorvBaseView.h"
#include "store/ImageAnalysisInfo.h"
#include "store/ItemIdentifier.h"
#include "store/OsdButtonType.h"

class AlertIndicator;
class AudioIndicator;
class BitrateIndicator;
class BorvBaseAudioOut;
class BorvFocusWidget;
class BorvOsdIndicatorPanel;
class GpuIndicator;
class IoModuleStatusInfo;
class JoystickIndicator;
class PauseIndicator;
class RecordIndicator;
struct LayoutChnConf;
struct sDetectResult;

namespace Json {
class Value;
}
class Destructible;

class BorvLiveviewView : public BorvBaseView
{
    Q_OBJECT
public:
    // The flag of a detect-type text that marks an alert raised by the client-side analytics.
    static constexpr int kAnlysAlertFlag = 4;
    static constexpr int kDetectTypeLength = 80;
    // Instant playback covers the last day.
    static constexpr int kInstantPlaybackSec = 86400;

    BorvLiveviewView(QWidget *parent, VIEW_TYPE type);
    ~BorvLiveviewView() override;

    virtual bool HasAlertItem(const ItemIdentifier &item) const;
    virtual void UpdateIoModuleStatus(IoModuleStatusInfo status);
    virtual QSet<ItemIdentifier> GetIntersectedAlertItemSet(const QSet<ItemIdentifier> &items);
    virtual void InitIndicatorPanel();

    void RetranslateUi() override;
    bool PlayVideo(const sMediaInfo &info) override;
    void StopVideo() override;
    void UpdateCamStatus(CameraStatusInfo status) override;
    void PostInitialization() override;
    void UpdatePlayerFocus() override;

    // The channel shown (owned by the live view); its media description is copied.
    void SetChannelConf(LayoutChnConf *conf);
    LayoutChnConf *GetChannelConf() const { return m_chnConf; }
    // The live view window that holds the cell.
    void SetLiveviewWidget(QWidget *liveview) { m_liveview = liveview; }
    QWidget *GetLiveviewWidget() const { return m_liveview; }
    const sMediaInfo &GetCellMediaInfo() const { return m_mediaInfo; }

    bool IsItemPlayable() const;
    MASK_HINT_TYPE GetMaskHint() const;
    // Invokable: the layout panel finds live-view cells by it.
    Q_INVOKABLE ItemIdentifier GetItemIdentifier() const;
    ItemIdentifier GetCamItemIdentifier() const;
    QSet<ItemIdentifier> GetUpdateItemSet() const;
    BorvBaseAudioOut *GetAudioOut() const { return m_audioOut; }
    void CreateAudioOutInstance(const sMediaInfo &info);
    int GetSpeakerPairedCamStatus(CameraStatusInfo &status) const;
    const QList<QPair<bool, int>> &GetSavedAudioSettings() const { return m_savedAudio; }

    // Indicators (null where the view type has none).
    void InitAlertIndicator();
    AlertIndicator *GetAlertIndicator() const { return m_alertIndicator; }
    BorvFocusWidget *GetAlertFrame() const;
    AudioIndicator *GetAudioIndicator() const { return m_audioIndicator; }
    RecordIndicator *GetRecordIndicator() const { return m_recordIndicator; }
    PauseIndicator *GetPauseIndicator() const { return m_pauseIndicator; }
    JoystickIndicator *GetJoystickIndicator() const { return m_joystickIndicator; }
    BitrateIndicator *GetBitrateIndicator() const { return m_bitrateIndicator; }
    GpuIndicator *GetGpuIndicator() const { return m_gpuIndicator; }
    BorvOsdIndicatorPanel *GetIndicatorPanel() const { return m_indicatorPanel; }
    Q_INVOKABLE void ShowJoyStickIndicator(bool show);

    // Alerting.
    QSet<ItemIdentifier> UpdateItemAlerting(const QSet<ItemIdentifier> &alerting);
    void SetItemAlertPaintable(bool paintable, bool frameEnabled);
    void UpdateAlertDetectType(const QMap<ItemIdentifier, QString> &types, const ImageAnalysisInfo &info);
    void SetAnalysisInfo(const ImageAnalysisInfo &info, bool watch);
    void ClearAnalysisInfo();
    void EnableAnlysSimulationMode(bool on);
    QString GetAlertDetectType() const { return m_alertDetectType; }
    bool IsWatchingAnalysis() const { return bool(m_anlysConnection); }
    int GetInstantPlaybackRequest() const { return m_playbackReq; }

signals:
    // The change of the side panel's width in pixels, positive when it grew (door and intercom).
    void SigLogPanelWidthChanged(int WidthDiff);
    void SigAnalyticsTrigger(int CrvId, int CamId);
    void SigAnlysAlert(ItemIdentifier Item, QString strAlertDetectType);

public slots:
    void SlotUpdateIndicatorSize(OSD_ITEM_SIZE ItemSize);
    void SlotPause(bool blPause);
    void SlotCamEdit();
    void SlotSpeakerEdit();
    void SlotPlayback();
    void SlotUpdateAlertFrameVisibility();
    void SlotAudioSaved();
    void SlotUpdateDevState(int PrevOutState);
    void SlotUpdateAnlysAlerting(ImageAnalysisInfo AnlysInfo, sDetectResult DetResult);

protected:
    void InitInfoBarIcons();
    void InitAudioIndicator();
    void InitRecordIndicator();
    void InitBitrateIndicator();
    void SetupInfoBarIcons();
    void ResetInfoBarIcons();
    void ShowFocusOnce();

private:
    void InitSignal();
    void AddCommonIndicators();
    // Brings up the app (a BORV_APP) on the cell's screen, opening it when none is open.
    void OpenApp(int app);
    void LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    // The message for the control's device state, empty when none is due.
    QString AudioDeviceMessage(int prevOutState) const;

    LayoutChnConf *m_chnConf = nullptr;
    QPointer<QWidget> m_liveview;
    sMediaInfo m_mediaInfo;
    BorvOsdIndicatorPanel *m_indicatorPanel = nullptr;
    PauseIndicator *m_pauseIndicator = nullptr;
    BitrateIndicator *m_bitrateIndicator = nullptr;
    AlertIndicator *m_alertIndicator = nullptr;
    QPointer<BorvFocusWidget> m_alertFrame;
    bool m_lastAnlysAlarm = false;
    QString m_alertDetectType;
    AudioIndicator *m_audioIndicator = nullptr;
    RecordIndicator *m_recordIndicator = nullptr;
    JoystickIndicator *m_joystickIndicator = nullptr;
    GpuIndicator *m_gpuIndicator = nullptr;
    QList<QPair<bool, int>> m_savedAudio;
    BorvBaseAudioOut *m_audioOut = nullptr;
    bool m_alertFrameEnabled = false;
    bool m_focusShown = false;
    int m_playbackReq = 0;
    QMetaObject::Connection m_anlysConnection;
    QMetaObject::Connection m_frameConnection;
};
