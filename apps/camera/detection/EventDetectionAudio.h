#pragma once
// The audio sub-page of the event detection tab: whether the camera's audio detection raises
// events ("Disable" or "By camera"), whether the camera keeps its own settings, the alarm level
// (where the camera lets the client set it) and whether an audio detection also raises a motion
// event; loaded from the tab's "AudioEnum" reply ("ADParam") and saved with
// "BORV.Vantory.Camera.Event" "ADParamSave". On its right it hosts the tab's detection player
// with the audio level bar; a footnote shows the model's audio detection hints.
//
// The page is dirty when the record its controls make (rebuilt from empty on every test: the
// level goes only while the keep box is unchecked, the source is the camera and the camera lets
// the level be set) differs from the stored record (the "ADParam" of the last load, updated by a
// successful save with what was sent); the level is compared as text, so "05" differs from a
// stored 5. The form, its warnings, Revert, the save and its reply, the player and the footnote
// are DetectionSourcePage's. GUI thread only.

#include <json/json.h>

#include <QSharedPointer>
#include <QString>

#include "apps/camera/detection/DetectionSourcePage.h"

class Destructible;
class EventDetectionPlayerWidget;
class EventDetectionTab;

class EventDetectionAudio : public DetectionSourcePage
{
    Q_OBJECT
public:
    EventDetectionAudio(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);

    void RequestADEnumDone(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    bool IsTriggerMotionChecked() const;
    // The record the controls make now: the ADParamSave parameters.
    Json::Value SaveParams() const override;
    bool IsDirty() override;

    // For the tab, the gallery and tests.
    const Json::Value &GetStoredRecord() const { return m_stored; }

protected:
    FieldLimits Limits() const override;
    QString StoredFieldText() const override;
    int PlayerSource() const override;
    void RevertControls() override { SetComboBox(); }
    void Sending(const Json::Value &params) override { m_sent = params; }
    // What was sent, not what the controls say by now.
    void Saved(const Json::Value &sent) override;

private:
    void SetComboBox();
    // The source the combo box shows for the stored record.
    int StoredSource() const;
    const Json::Value &Level() const;
    // Copies a sent record into the stored one after a successful save.
    void SaveStoreData(const Json::Value &sent);

    Json::Value m_stored;
    Json::Value m_sent;
};
