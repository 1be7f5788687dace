#pragma once
// The "Two Way Audio" window (app type 23) of one camera: it shows the camera's audio-output
// gain settings as the server reports them ("BORV.Vantory.AudioOut" "EnumSetting": a list of
// gains, a numeric range, or neither), lets the operator keep the camera's own settings or pick
// a gain, saves them ("SaveSetting"), and meanwhile talks to the camera through the client's
// microphone so that the output can be tested; a round indicator pulses with the level.
//
// Contract: one window per camera (StartTwoWayAudio brings an open one forward). Loading masks
// the window until the reply; a failed or malformed reply changes no gain row and starts no
// talk. OK sends only when something changed (else closes); a saved window closes; every close
// stops the audio output, which ends the microphone upload. The status row names what the
// output's device state means. GUI thread only.

#include <QList>
#include <QString>
#include <json/json.h>

#include "widget/window/BorvAppWindow.h"

class BorvBaseAudioOut;
class BorvBottomBar;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvInfoIcon;
class BorvLineEdit;
class Destructible;
class MagnitudeIndicator;
class QLabel;

class AudioApp : public BorvAppWindow
{
    Q_OBJECT
public:
    AudioApp(int id, ScreenBaseIf *screen);
    ~AudioApp() override;

    static void StartTwoWayAudio(QWidget *parent, int crvId, int camIdOnHost, int camId, const QString &camName);
    static AudioApp *GetAudioApp(int camIdOnHost);
    static QList<AudioApp *> GetAudioAppList() { return m_AudioAppList; }
    static int GetMaxInstance();

    void SetCamData(int crvId, int camIdOnHost, int camId, const QString &camName);
    int GetCamIdOnHost() const { return m_camIdOnHost; }
    void StopTalk();
    // The gain the window would save: the list's text, the range field's text, or empty.
    QString GetCurrentGain() const;
    bool IsGainListMode() const { return m_gainListMode; }
    bool IsGainRangeMode() const { return m_gainRangeMode; }
    QString GetStatusText() const;

    BorvBaseAudioOut *GetAudioOut() const { return m_audioOut; }
    BorvCheckBox *GetKeepCheckBox() const { return m_keepChk; }
    BorvComboBox *GetGainComboBox() const { return m_gainCmb; }
    BorvLineEdit *GetGainLineEdit() const { return m_gainEdit; }
    QWidget *GetGainListRow() const { return m_gainListRow; }
    QWidget *GetGainRangeRow() const { return m_gainRangeRow; }
    QWidget *GetContentWidget() const { return m_content; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    MagnitudeIndicator *GetIndicator() const { return m_indicator; }
    QString GetGainCaption() const;

    void RetranslateUi() override;
    bool IsDirty() override;
    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}

    // The reply handlers ("EnumSetting", "SaveSetting"); public for the gallery, which shows the
    // window's states from replies of its own.
    void EnumSettingDone(bool success, const Json::Value &reply, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SaveSettingDone(bool success, const Json::Value &reply, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

public slots:
    void SlotSave();
    void SlotKeepSetting(bool blKeep);
    void SlotGainRangeChanged();
    void SlotUpdateAudioDeviceState();
    void SlotClose() override;

private:
    void InitUi();
    void EnumSetting();
    void StartTalk();

    static QList<AudioApp *> m_AudioAppList;

    BorvBottomBar *m_bottomBar = nullptr;
    BorvElideLabel *m_gainListLabel = nullptr;
    BorvElideLabel *m_gainRangeLabel = nullptr;
    BorvInfoIcon *m_infoIcon = nullptr;
    BorvElideLabel *m_statusLabel = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_statusRow = nullptr;
    QWidget *m_gainListRow = nullptr;
    QWidget *m_gainRangeRow = nullptr;
    MagnitudeIndicator *m_indicator = nullptr;
    BorvCheckBox *m_keepChk = nullptr;
    BorvComboBox *m_gainCmb = nullptr;
    BorvLineEdit *m_gainEdit = nullptr;
    bool m_gainListMode = false;
    bool m_gainRangeMode = false;
    bool m_loadedKeep = false;
    bool m_https = false;
    int m_crvId = 0;
    int m_camIdOnHost = 0;
    int m_camId = 0;
    QString m_camName;
    QString m_serverAddress;
    int m_port = 0;
    QString m_loadedGain;
    QString m_rangeToolTip;
    QString m_gainUnit;
    int m_enumReq = 0;
    int m_saveReq = 0;
    BorvBaseAudioOut *m_audioOut = nullptr;
};
