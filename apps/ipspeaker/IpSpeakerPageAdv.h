#pragma once
// The speaker's advanced settings, in three field sets: "Audio Output Setting" (keep the
// speaker's own settings, checked at first, or a gain: a choice of the model's gains, or a number
// of its range), "Paired Camera" (a camera of the speaker's server as its video source, and the
// live view's audio source, offered only while a camera is chosen) and "Time Synchronization"
// (the model's network time servers, "disable" shown as "Disable"). Which gain control shows and
// which time servers are offered follow the model's capabilities (UpdateCap); for an existing
// speaker the imported gain and time server are chosen again whenever they come. A paired camera
// that is not among the server's cameras shows "Unknown" and locks the page.
// Export writes "isPairedCamEnabled", "isKeepOutputSetting", "timeServer", "audioOutGain" ("0"
// when the speaker keeps its settings), "pairedCamId" (0 without a paired camera) and
// "liveviewAudioSource" ("--" without a paired camera). Shown by the edit window (edit flag true)
// and the add wizard, whose server choice picks the cameras offered. GUI thread only.

#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class IpSpeakerPageMgr;

class IpSpeakerPageAdv : public QWidget, public BorvRevertableGroup, public BorvLockable
{
    Q_OBJECT
public:
    // The live view's audio source choices ("liveviewAudioSource").
    static constexpr int kSourceSpeaker = 0;
    static constexpr int kSourceCamera = 1;

    IpSpeakerPageAdv(QWidget *parent, IpSpeakerPageMgr *mgr, int ownerCrvId, bool editWindow);

    Json::Value Export() const;
    void Import(const Json::Value &data);
    void UpdateCap(const Json::Value &cap);
    void ResetToDefault();
    bool IsLegal() const;
    void Validate();
    bool IsLocked() override;
    bool IsDirty() override;
    void CommitChange() override;
    // Refills the cameras of another server and unpairs; the same server changes nothing.
    void UpdateCamCmbContent(int serverId);
    // The gain set on the page: the gain chosen while the model lists gains, else the number.
    QString GetGain() const;
    int GetServerId() const { return m_serverId; }
    bool IsGainListInUse() const { return m_gainListInUse; }
    bool IsGainRangeInUse() const { return m_gainRangeInUse; }

    BorvCheckBox *GetPairBox() const { return m_pair; }
    BorvComboBox *GetCameraCombo() const { return m_camera; }
    BorvComboBox *GetAudioSourceCombo() const { return m_source; }
    BorvCheckBox *GetKeepBox() const { return m_keep; }
    BorvComboBox *GetGainCombo() const { return m_gainList; }
    BorvLineEdit *GetGainEdit() const { return m_gainRange; }
    BorvComboBox *GetTimeServerCombo() const { return m_timeServer; }

public slots:
    void SlotUpdatePairedCameraCmbStatus(bool blEnabled);
    void SlotUpdateAudioOutputItemStatus(bool blKeep);

private:
    void InitPairedCamCmbContent();

    bool m_editWindow = false;
    int m_serverId = 0;
    QString m_storedGain;
    QString m_storedTimeServer;
    bool m_gainListInUse = false;
    bool m_gainRangeInUse = false;
    BorvFieldSet *m_outputSet = nullptr;
    BorvCheckBox *m_keep = nullptr;
    BorvElideLabel *m_gainListLabel = nullptr;
    BorvComboBox *m_gainList = nullptr;
    BorvElideLabel *m_gainRangeLabel = nullptr;
    BorvLineEdit *m_gainRange = nullptr;
    BorvCheckBox *m_pair = nullptr;
    BorvComboBox *m_camera = nullptr;
    BorvComboBox *m_source = nullptr;
    BorvComboBox *m_timeServer = nullptr;
};
