#pragma once
// What the audio, PIR and tampering sub-pages of the event detection tab share
// (EventDetectionAudio, EventDetectionPir, EventDetectionTampering): the form (DetectionSourceForm:
// the detection source, "Disable" or "By camera", the keep-settings box, the page's one number
// field and the box that makes a detection raise motion events too), which shows the camera's
// rows only for "By camera", the number field only where the camera lets it be set, and "--" in a
// disabled field while the camera keeps its own settings; the field's check and the page's
// warnings while the page is shown ("Some of your settings are invalid. Please enter them
// again.", "Please save the settings to obtain the newest status.", or none), said again after a
// Revert and after every load but the first; Revert, which does nothing before the first load;
// the save through
// "BORV.Vantory.Camera.Event" (EventDetectionSave: at most one in flight, a new one aborting it,
// destruction too) and its reply ("Setting applied.", the change announced, or the server's
// error, the page staying dirty); the tab's detection player in the right column, told the
// page's detection and source, its level bar stopped for a save and restarted after the reply;
// the footnote of the model's hints. Each page gives its record, what counts as a change, what a
// save sends and what a successful save keeps. GUI thread only.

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

class DetectionSourcePage : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    ~DetectionSourcePage() override;

    void SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void ObtainPlayer();
    void SetComponentVisible(bool visible);
    // Asked of the field now: a value typed without leaving the field counts too.
    bool IsLegal();
    void Save();
    // The save parameters of the current controls (what Save sends).
    virtual Json::Value SaveParams() const = 0;
    void UpdateFootnote();

    QString GetHelpIndex() override;
    void Reset() override {}
    void Revert() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}

    // For the tab, the gallery and tests.
    bool IsLoaded() const { return m_loaded; }
    int GetPendingSave() const { return m_pendingSave; }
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
    // What sets one page apart from the others.
    struct Description
    {
        // The number field's label and the detection's name in the trigger-motion text.
        QString fieldLabel;
        QString detection;
        // The detection mode the player is told.
        int playerMode;
        const char *saveMethod;
        const char *footnoteKey;
        const char *helpTopic;
        // Logged with the enumerate reply, and when it failed.
        const char *replyLine;
        const char *failedLine;
        // Whether the dirty check is the source box's first receiver (it then runs before the
        // rows follow the new source).
        bool checkBeforeSourceChange;
        // Whether a kept setting shows "--" also in a field the camera does not let be set (else
        // only in the shown field).
        bool dashesHiddenField;
    };
    // The number field's capability and range.
    struct FieldLimits
    {
        bool cap = false;
        int min = 0;
        int max = 0;
    };

    DetectionSourcePage(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player,
                        const Description &description);

    // An enumerate reply arrived: the pending save forgotten, the reply logged; false (and the
    // failure logged) when it failed.
    bool Answered(bool success, const Json::Value &data);
    // The controls from a record: keep (its rule runs), the sources with source chosen, the rows
    // of that source, the trigger box (its signals blocked with blockTrigger).
    void FillControls(bool keep, int source, bool triggerMotion, bool blockTrigger);
    // After the page filled its controls from a reply: the warnings of a page loaded before,
    // loaded, and the player told while the page holds it.
    void Loaded();
    virtual FieldLimits Limits() const = 0;
    // What the number field shows while the camera's settings are not kept.
    virtual QString StoredFieldText() const = 0;
    // The source the player is told.
    virtual int PlayerSource() const = 0;
    // Revert's part: the controls back to the page's state.
    virtual void RevertControls() = 0;
    // The parameters every save carries: the camera, keep, source and the trigger-motion box.
    Json::Value CommonSaveParams(int source) const;
    // Whether what a save would send differs from the page's values: keep, source or trigger box;
    // else, while not kept, the number under numberKey, as typed (a leading zero counts), where
    // the save sends one. False before the first load.
    bool SendsAChange(bool keep, int source, bool triggerMotion, const char *numberKey) const;
    // Save's parameters on their way.
    virtual void Sending(const Json::Value &params) { Q_UNUSED(params); }
    // A successful save of sent.
    virtual void Saved(const Json::Value &sent) = 0;
    // The text of a refused save: the server's error.
    virtual QString SaveErrorText(const Json::Value &data) const;

    void Validate();
    void TellPlayer();
    bool HoldsPlayer() const;
    void showEvent(QShowEvent *event) override;

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;
    DetectionSourceForm m_form;
    sMediaInfo m_mediaInfo;
    bool m_loaded = false;
    // The page's hint (invalid input, or save for the newest status) is in the window's status
    // line: a revert after the page was left takes it away.
    bool m_hintShown = false;
    int m_pendingSave = 0;

private:
    const Description m_description;
};
