#pragma once
// STAND-IN: the least form of the speaker advanced page, until the speaker editor's own pages
// land (they replace this file and keep its calls). Fields: a paired camera (off, or one camera
// of the speaker's server) with the live view's audio source, the speaker's own output setting
// kept or an output gain (0 to the model's bound), and a time server (only for a model that
// takes one). Export writes "isPairedCamEnabled", "isKeepOutputSetting", "timeServer",
// "audioOutGain" ("0" when the output setting is kept), "pairedCamId" (0 without a paired camera)
// and "liveviewAudioSource" ("--" without a paired camera). GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvComboBox;
class BorvLineEdit;
class IpSpeakerPageMgr;

class IpSpeakerPageAdv : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kDefaultGain = 5;

    IpSpeakerPageAdv(QWidget *parent, IpSpeakerPageMgr *mgr, int ownerCrvId, bool editWindow);

    Json::Value Export() const;
    void Import(const Json::Value &data);
    void UpdateCap(const Json::Value &cap);
    void ResetToDefault();
    bool IsLegal() const;
    void Validate();

    BorvCheckBox *GetPairBox() const { return m_pair; }
    BorvComboBox *GetCameraCombo() const { return m_camera; }
    BorvComboBox *GetAudioSourceCombo() const { return m_source; }
    BorvCheckBox *GetKeepBox() const { return m_keep; }
    BorvLineEdit *GetGainEdit() const { return m_gain; }
    BorvLineEdit *GetTimeServerEdit() const { return m_timeServer; }

private:
    void UpdateEnabled();

    int m_ownerCrvId = 0;
    int m_gainMax = 10;
    BorvCheckBox *m_pair = nullptr;
    BorvComboBox *m_camera = nullptr;
    BorvComboBox *m_source = nullptr;
    BorvCheckBox *m_keep = nullptr;
    BorvLineEdit *m_gain = nullptr;
    BorvLineEdit *m_timeServer = nullptr;
};
