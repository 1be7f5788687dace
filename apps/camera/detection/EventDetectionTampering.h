#pragma once
// The "Tampering" sub-page of the event detection tab: whether the server learns of a camera being
// covered, turned away or defocused ("Disable" or "By camera"), whether the camera keeps its own
// tampering settings or gets a trigger duration written to it (where the camera lets the client set
// one), and whether a tampering event also raises a motion event. Loaded from the tab's
// "TamperingEnum" reply ("TDParam") and saved with "BORV.Vantory.Camera.Event" "TDParamSave". On
// its right it hosts the tab's detection player with the tampering level bar; a footnote shows the
// model's tampering hints.
//
// The loaded parameters are the page's state: IsDirty compares the controls with them, a save that
// succeeds takes the sent values into them, a failed one leaves them (the page stays dirty). The
// duration goes out only for "By camera" with the camera's settings not kept and a camera that lets
// the duration be set. At most one save is in flight (a new one aborts it; destruction too). GUI
// thread only.

#include <json/json.h>

#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include "apps/camera/detection/DetectionSourceForm.h"
#include "store/sMediaInfo.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class Destructible;
class EventDetectionPlayerWidget;
class EventDetectionTab;

class EventDetectionTampering : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The kept "TDParam" of the last reply, read into types (missing or mistyped members take the
    // defaults: source -1, nothing kept, no trigger, a duration the camera does not let be set).
    struct Params
    {
        int source = -1;
        bool keep = false;
        bool triggerMotion = false;
        int duration = 0;
        bool durationCap = false;
        int durationMin = 0;
        int durationMax = 0;
    };

    EventDetectionTampering(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);
    ~EventDetectionTampering() override;

    void RequestTDEnumDone(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void ObtainPlayer();
    void SetComponentVisible(bool visible);
    bool IsTriggerMotionChecked() const;
    bool IsLegal();
    void Save();
    // The TDParamSave parameters of the current controls (what Save sends).
    Json::Value SaveParams() const;
    void UpdateFootnote();

    QString GetHelpIndex() override;
    void Reset() override {}
    bool IsDirty() override;
    void Revert() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}

    // For the tab, the gallery and tests.
    bool IsLoaded() const { return m_loaded; }
    int GetPendingSave() const { return m_pendingSave; }
    const Params &GetLoaded() const { return m_loadedParams; }
    const DetectionSourceForm &Form() const { return m_form; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }

public slots:
    void SlotSetMediaInfo(const sMediaInfo &MediaInfo) { m_mediaInfo = MediaInfo; }
    void SlotOriginChecked(bool blChecked);
    void SlotComboBoxIndexChanged();
    void SlotCheckDirty();

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetComboBox();
    void Validate();
    void TellPlayer();
    bool HoldsPlayer() const;

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;
    DetectionSourceForm m_form;
    Params m_loadedParams;
    sMediaInfo m_mediaInfo;
    bool m_loaded = false;
    int m_pendingSave = 0;
};
