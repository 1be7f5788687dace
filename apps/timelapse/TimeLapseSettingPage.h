#pragma once
// The settings page of a time-lapse task: how often the result is cut into a new file
// (1 to 240 minutes), the time compression ratio (60 to 100000), the frame rate of the result,
// and, optionally, a smaller ratio (60 up to the normal ratio) or the original speed while
// chosen events are detected. Two live texts explain the numbers: how much real time one file
// covers and how far apart in real time its frames are.
//
// Contract: built with the presets (6, 240, 30 fps, custom 60); Import overwrites and commits
// them; a text that is no number exports as 0. The detection field offers "All events" and the
// detections the general page's camera supports (motion only for a camera the source list does
// not know); the wizard rebuilds it each time its step is entered. The page is locked while the
// truncation or ratio entry is illegal, or, while it counts, the custom entry. ApplyOneTimeUi
// disables all seven inputs of a saved one-time task. GUI thread only.

#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class BorvMultiSelectField;
class BorvWrapLabel;
class TimeLapsePageMgr;

class TimeLapseSettingPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    TimeLapseSettingPage(QWidget *parent, TimeLapsePageMgr *mgr);

    void Import(const Json::Value &task);
    Json::Value Export() const;
    void InitDetectModeMsf();
    QString GetFrameIntervalText(float ratio) const;
    // The time-scale sentence for d minutes and ratio g at the chosen frame rate.
    QString GetTimeScaleText(int minutes, int ratio) const;
    void UpdateFrameIntervalVisibility();
    void ApplyOneTimeUi();
    // The chosen frame rate in frames per second (10 when none).
    int FrameRate() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvLineEdit *GetTruncateEdit() const { return m_truncateEdit; }
    BorvLineEdit *GetRatioEdit() const { return m_ratioEdit; }
    BorvComboBox *GetFpsCombo() const { return m_fpsCombo; }
    BorvWrapLabel *GetTimeScaleLabel() const { return m_timeScaleLabel; }
    BorvCheckBox *GetReduceCheck() const { return m_reduceCheck; }
    BorvMultiSelectField *GetDetectField() const { return m_detectField; }
    BorvComboBox *GetOptionCombo() const { return m_optionCombo; }
    BorvLineEdit *GetCustomEdit() const { return m_customEdit; }
    BorvInfoIcon *GetCustomIcon() const { return m_customIcon; }
    BorvElideLabel *GetIntervalLabel() const { return m_intervalLabel; }

public slots:
    void SlotUpdateTimeScaleText();
    void SlotUpdateAdvFrameIntervalText();
    void SlotUpdateReduceTimeFactor();
    void SlotUpdateReducedTypeCmbVisibility();
    void SlotUpdateReduceCompressFactor();

private:
    void InitUi();
    void InitSignal();
    bool CustomCounts() const;

    TimeLapsePageMgr *m_mgr = nullptr;
    BorvFieldSet *m_recordingSet = nullptr;
    BorvFieldSet *m_advancedSet = nullptr;
    BorvLineEdit *m_truncateEdit = nullptr;
    BorvLineEdit *m_ratioEdit = nullptr;
    BorvComboBox *m_fpsCombo = nullptr;
    BorvWrapLabel *m_timeScaleLabel = nullptr;
    BorvCheckBox *m_reduceCheck = nullptr;
    BorvMultiSelectField *m_detectField = nullptr;
    BorvComboBox *m_optionCombo = nullptr;
    BorvElideLabel *m_customLabel = nullptr;
    BorvLineEdit *m_customEdit = nullptr;
    BorvInfoIcon *m_customIcon = nullptr;
    BorvElideLabel *m_intervalLabel = nullptr;
};
