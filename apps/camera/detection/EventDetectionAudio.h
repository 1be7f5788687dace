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
// stored 5. At most one save is in flight (a new one aborts it; destruction too). GUI thread only.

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

class EventDetectionAudio : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    EventDetectionAudio(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);
    ~EventDetectionAudio() override;

    void RequestADEnumDone(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void ObtainPlayer();
    void SetComponentVisible(bool visible);
    bool IsTriggerMotionChecked() const;
    bool IsLegal();
    void Save();
    // The record the controls make now: the ADParamSave parameters.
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
    const Json::Value &GetStoredRecord() const { return m_stored; }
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
    void SetComboBox();
    void Validate();
    void TellPlayer();
    bool HoldsPlayer() const;
    // The source the combo box shows for the stored record.
    int StoredSource() const;
    const Json::Value &Level() const;
    QString StoredLevelText() const;
    // Copies a sent record into the stored one after a successful save.
    void SaveStoreData(const Json::Value &sent);

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;
    DetectionSourceForm m_form;
    Json::Value m_stored;
    Json::Value m_sent;
    sMediaInfo m_mediaInfo;
    bool m_loaded = false;
    int m_pendingSave = 0;
};
