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
// field. The form, its warnings, Revert, the save and its reply, the player and the footnote are
// DetectionSourcePage's. GUI thread only.

#include <json/json.h>

#include <QSharedPointer>

#include "apps/camera/detection/DetectionSourcePage.h"

class Destructible;
class EventDetectionPlayerWidget;
class EventDetectionTab;

class EventDetectionPir : public DetectionSourcePage
{
    Q_OBJECT
public:
    EventDetectionPir(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);

    void RequestPirEnumDone(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    bool IsTriggerMotionChecked() const;
    // The PDParamSave parameters of the current controls.
    Json::Value SaveParams() const override;
    bool IsDirty() override;
    void CommitChange() override;

    // For the tab, the gallery and tests.
    bool HasSensitivityCap() const { return m_sensCap; }

protected:
    FieldLimits Limits() const override { return {m_sensCap, m_sensMin, m_sensMax}; }
    QString StoredFieldText() const override;
    int PlayerSource() const override { return m_form.CurrentSource(); }
    void RevertControls() override;
    void Saved(const Json::Value &) override { CommitChange(); }

private:
    int m_sensMin = 0;
    int m_sensMax = 0;
    bool m_sensCap = false;
};
