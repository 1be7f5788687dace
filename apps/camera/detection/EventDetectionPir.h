#pragma once
// The PIR sub-page of the event detection tab: whether the camera's passive infrared sensor raises
// events ("Disable" or "By camera"), whether the camera keeps its own PIR settings, the
// sensitivity (where the camera lets the client set it) and whether a PIR detection also raises a
// motion event; loaded from the tab's "PirEnum" reply ("PDParam") and saved with
// "BORV.Vantory.Camera.Event" "PDParamSave". On its right it hosts the tab's detection player with
// the PIR level bar; a footnote shows the model's PIR hints.
//
// The controls' committed states are the page's state: IsDirty asks the controls. A hidden
// sensitivity field sends its committed value; a typed one goes out only from the shown, legal
// field. At most one save is in flight (a new one aborts it; destruction too). GUI thread only.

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

class EventDetectionPir : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    EventDetectionPir(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);
    ~EventDetectionPir() override;

    void RequestPirEnumDone(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void ObtainPlayer();
    void SetComponentVisible(bool visible);
    bool IsTriggerMotionChecked() const;
    bool IsLegal();
    void Save();
    // The PDParamSave parameters of the current controls.
    Json::Value SaveParams() const;
    void UpdateFootnote();

    QString GetHelpIndex() override;
    void Reset() override {}
    bool IsDirty() override;
    void Revert() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    // For the tab, the gallery and tests.
    bool IsLoaded() const { return m_loaded; }
    int GetPendingSave() const { return m_pendingSave; }
    bool HasSensitivityCap() const { return m_sensCap; }
    const DetectionSourceForm &Form() const { return m_form; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }

public slots:
    void SlotSetMediaInfo(const sMediaInfo &MediaInfo) { m_mediaInfo = MediaInfo; }
    void SlotComboBoxIndexChanged();
    void SlotOriginChecked(bool blChecked);
    void SlotCheckDirty();

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Validate();
    void TellPlayer();
    bool HoldsPlayer() const;

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;
    DetectionSourceForm m_form;
    int m_sensMin = 0;
    int m_sensMax = 0;
    bool m_sensCap = false;
    sMediaInfo m_mediaInfo;
    bool m_loaded = false;
    int m_pendingSave = 0;
};
