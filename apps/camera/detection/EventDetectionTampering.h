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
// succeeds takes the sent values into them, a failed one leaves them (the page stays dirty; a
// camera that is disconnected is said so). The duration goes out only for "By camera" with the
// camera's settings not kept and a camera that lets the duration be set. The form, its warnings,
// Revert, the save and its reply, the player and the footnote are DetectionSourcePage's. GUI
// thread only.

#include <json/json.h>

#include <QSharedPointer>

#include "apps/camera/detection/DetectionSourcePage.h"

class Destructible;
class EventDetectionPlayerWidget;
class EventDetectionTab;

class EventDetectionTampering : public DetectionSourcePage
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

    void RequestTDEnumDone(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    bool IsTriggerMotionChecked() const;
    // The TDParamSave parameters of the current controls (what Save sends).
    Json::Value SaveParams() const override;
    bool IsDirty() override;

    // For the tab, the gallery and tests.
    const Params &GetLoaded() const { return m_loadedParams; }

protected:
    FieldLimits Limits() const override;
    QString StoredFieldText() const override { return QString::number(m_loadedParams.duration); }
    int PlayerSource() const override { return m_loadedParams.source; }
    void RevertControls() override { SetComboBox(); }
    // The sent values become the loaded ones.
    void Saved(const Json::Value &sent) override;
    QString SaveErrorText(const Json::Value &data) const override;

private:
    void SetComboBox();

    Params m_loadedParams;
};
