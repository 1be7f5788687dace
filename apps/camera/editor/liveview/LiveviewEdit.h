#pragma once
// The live view page of the camera editor (the "Live View Settings" group's "Streaming" tab):
// the stream profile the live view (117) and the mobile viewer (118) ask for by default, and the
// dynamic stream settings: never change the profile (119), adjust it to the cell's display size
// (120), or switch on detected events (121, with the event menu 122 below its trigger button) to
// a chosen profile (123, 124) for at least a minimum duration (125, 126).
//
// The page decides nothing about the camera: the live view commands fill, select and enable its
// widgets by index. Built with the defaults: "Balanced" for both profiles, automatic adjusting,
// every event, switch to "Balanced", 10 seconds. A toggle of the event choice or a change of the
// chosen events runs CmdLiveviewAdvanceEnable through the editor's executor, which enables the
// dependent fields. State keys: camLiveProfile, camMobileProfile (indices), disableAdvLive,
// advLiveTrigAuto, customProfile (the radios), advLiveTrigEvt (the menu's 80-character text),
// advLiveTrigSingle, advanceLiveProfile (the switch profile's data) and advLiveMinDuration (the
// duration's data while enabled, else the original state's). The event, switch profile and
// duration count for dirty only while the event choice is selected.
//
// Built lazily (on first show, ExportState, IsLocked or the editor's need); the camera's
// applications and vendor are read from the editor's saved camera when built. GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvRadioButton;
class BorvTriggerButton;
class LiveviewEventMenu;
class QGridLayout;
class QVBoxLayout;

class LiveviewEdit : public BorvScrollArea,
                     public BorvRevertable,
                     public BorvLockable,
                     public BorvStateSaver,
                     public BorvHelpIndexable
{
    Q_OBJECT
public:
    LiveviewEdit(AbstractCameraEdit *owner, QWidget *parent);

    void InitUI();
    bool IsUIInited() const { return m_uiInited; }
    bool IsLegal() const { return true; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});

    QString GetHelpIndex() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override;
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;

    LiveviewEventMenu *GetEventMenu() const { return m_eventMenu; }
    BorvTriggerButton *GetEventTriggerButton() const { return m_eventTrigger; }

signals:
    void SigUIInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);
    void SigEnsureVideoEditInited();

public slots:
    void SlotUpdateEnable();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitStreamProfileSettings();
    void InitAdvanceLiveviewSettings();
    BorvElideLabel *MakeLabel(const QString &text, QWidget *parent);

    AbstractCameraEdit *m_owner;
    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    BorvFieldSet *m_streamSet = nullptr;
    BorvElideLabel *m_liveProfileLabel = nullptr;
    BorvComboBox *m_liveProfile = nullptr;
    BorvElideLabel *m_mobileProfileLabel = nullptr;
    BorvComboBox *m_mobileProfile = nullptr;
    BorvFieldSet *m_dynamicSet = nullptr;
    BorvRadioButton *m_noDynamic = nullptr;
    BorvRadioButton *m_autoProfile = nullptr;
    BorvRadioButton *m_customProfile = nullptr;
    BorvTriggerButton *m_eventTrigger = nullptr;
    LiveviewEventMenu *m_eventMenu = nullptr;
    BorvElideLabel *m_switchProfileLabel = nullptr;
    BorvComboBox *m_switchProfile = nullptr;
    BorvElideLabel *m_minDurationLabel = nullptr;
    BorvComboBox *m_minDuration = nullptr;
    BorvInfoIcon *m_minDurationInfo = nullptr;
};
