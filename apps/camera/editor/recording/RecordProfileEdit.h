#pragma once
// The Recording tab's record profile page of the camera editor: the stream profile recorded in
// each schedule recording mode (continuous 54, motion detection 55, customize 1 and 2: 56, 57),
// and advanced continuous recording: keep the profile (59) or switch (58) on the events chosen in
// RecordEventMenu (60) to a profile (61) for at least a minimum duration (62).
//
// Contract (the editor's page frame, without a lock): nothing is built before the first show,
// ExportState or an explicit InitUi; the build ends with SigUiInited, into which the editor runs
// the fill commands and SaveOriginalState. GetEditor answers null before the build (silently) and
// for an index outside 54 to 62 (logged). Built with "Balanced" everywhere, neither radio button
// checked and every event chosen; the event button and the switch profile start disabled and
// follow the switch radio button. State keys: "continuousProfile", "motionDetectionProfile",
// "customize1Profile", "customize2Profile", "switchProfile", "advContMinDuration" (item data,
// int), "blEnableAdvnaceRecord" (bool, spelled so) and "eventDetect" (the menu's event text). The
// events, switch profile and duration count for dirty only while switching is on.
//
// The camera's applications and vendor are read from the editor's saved camera when built; a
// parent that is no camera editor is logged and leaves the menu without applications.
// GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvComboBox;
class BorvFieldSet;
class BorvRadioButton;
class BorvTriggerButton;
class QLabel;
class RecordEventMenu;

class RecordProfileEdit : public BorvScrollArea, public BorvRevertable, public BorvStateSaver, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // edit: the editor the page belongs to (parent's when none is given).
    explicit RecordProfileEdit(QWidget *parent, AbstractCameraEdit *edit = nullptr);

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }
    // The frame's spelling, for the status helper.
    void InitUI() { InitUi(); }
    bool IsUIInited() const { return m_uiInited; }
    void RetranslateUi();

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> params = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> params = {});

    QString GetHelpIndex() override;
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() { return false; }

    RecordEventMenu *GetEventMenu() const { return m_eventMenu; }
    BorvTriggerButton *GetTriggerButton() const { return m_trigger; }

signals:
    void SigUiInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);

public slots:
    void SlotFieldSetSizeChanged();
    void SlotUpdateAdvanceRecordEnable();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitScheduleRecord();
    void InitAdvanceRecord();

    AbstractCameraEdit *m_edit = nullptr;
    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    BorvFieldSet *m_scheduleSet = nullptr;
    QLabel *m_profileIcons[4] = {};
    QLabel *m_profileLabels[4] = {};
    BorvComboBox *m_profiles[4] = {};
    BorvFieldSet *m_advanceSet = nullptr;
    BorvRadioButton *m_keep = nullptr;
    BorvRadioButton *m_switch = nullptr;
    QLabel *m_eventLabel = nullptr;
    BorvTriggerButton *m_trigger = nullptr;
    RecordEventMenu *m_eventMenu = nullptr;
    QLabel *m_switchProfileLabel = nullptr;
    BorvComboBox *m_switchProfile = nullptr;
    QLabel *m_minDurationLabel = nullptr;
    BorvComboBox *m_minDuration = nullptr;
};
