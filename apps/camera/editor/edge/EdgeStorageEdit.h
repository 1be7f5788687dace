#pragma once
// The "Camera Storage" page of the camera editor's Edge recording tab: recording onto the
// camera's own storage card. The switch (editor 73), the mode (74, EdgeModeMenu on a trigger
// button), the days (75, EdgeDayMenu), the start and stop times (76, 77, paired 15-minute fields;
// the stop field's "24:00" shows as "23:59" and is kept and saved as "24:00"), and in the
// "Recording" field set the stream profile (80, data 0 to 2), the pre- and post-recording
// seconds (81, 82) and the clip length in minutes (83), followed by the card panel with "Format
// Camera Storage" (78) and "Check Camera Storage" (79).
//
// The page decides nothing about the camera: the edge storage commands fill, select, enable and
// show its fields. Toggling the switch or choosing a mode queues the enable command alone
// (CmdEdgeStorageEnable), which decides "Same as camera" by the mode menu's value, never by the
// button's text; switching edge recording on also checks the card. A check runs CheckStorage and
// shows its text in the panel (the panel is busy meanwhile); a format asks first, shows the
// editor's progress overlay (SigShowFormatProcess) and ends with a message box of the result.
// Both requests report a failure result when they cannot be sent, so the page always returns to
// idle.
//
// State keys, which the edge save writes as members of the same names: edgeStgEnabled (bool),
// edgeStgRecMode, edgeStgRecDays, edgeRecordProfile (int), edgeStgRecStartTime,
// edgeStgRecStopTime, edgeStgPreRecTime, edgeStgPostRecTime, edgeStgRecTime (texts). Revert
// imports the original state with the signals on. Never locked.
//
// Built lazily (first show or ExportState). GUI thread only.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvCheckBox;
class BorvComboBox;
class BorvWrapLabel;
class BorvFieldSet;
class BorvPairTimeField;
class BorvSyncPanel;
class BorvTriggerButton;
class CamBaseEditWindow;
class CheckStorage;
class EdgeDayMenu;
class EdgeModeMenu;
class FormatStorage;
class QGridLayout;
class QLabel;
class QVBoxLayout;

class EdgeStorageEdit : public BorvScrollArea,
                        public BorvRevertable,
                        public BorvLockable,
                        public BorvStateSaver,
                        public BorvHelpIndexable
{
    Q_OBJECT
public:
    // parent: the widget that holds the page (the window when none is given).
    explicit EdgeStorageEdit(CamBaseEditWindow *window, QWidget *parent = nullptr);

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});

    QString GetHelpIndex() override;
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override { return false; }
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;

    // The parts the tests and the gallery look at.
    EdgeModeMenu *GetModeMenu() const { return m_modeMenu; }
    EdgeDayMenu *GetDayMenu() const { return m_dayMenu; }
    BorvSyncPanel *GetStoragePanel() const { return m_panel; }
    CheckStorage *GetStorageChecker() const { return m_checker; }
    FormatStorage *GetStorageFormatter() const { return m_formatter; }

signals:
    void SigUiInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);
    void SigShowFormatProcess(const QString &strProgressText);
    void SigHideFormatProcess();

public slots:
    void SlotEnableEdgeToggled(const bool &enabled);
    void SlotEdgeRecordModeChanged(const QString &mode);
    void SlotUpdateEdgeEnable();
    void SlotCheckStorageClicked();
    void SlotEdgeCheckDone(const QString &strMessage, const QString &strColor);
    void SlotFormatStorageClicked();
    void SlotFormatStorage();
    void SlotCancelFormat();
    void SlotEdgeFormatDone(const QString &strMessage);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitEdgeFrequency();
    void InitEdgeRecordTimeCell();
    void InitEdgeRecord();
    void InitCheckFormatPanel(QWidget *content, QGridLayout *grid, int row);
    void InitFieldStyle(QGridLayout *grid, QWidget *content);
    void InitFieldSet(BorvFieldSet *set, QWidget *content);
    BorvWrapLabel *NewLabel(QWidget *parent, StrTable::StringID id);
    AbstractCameraEdit *Edit() const;

    CamBaseEditWindow *m_window;
    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;

    QWidget *m_frequency = nullptr;
    QGridLayout *m_frequencyGrid = nullptr;
    BorvCheckBox *m_enable = nullptr;
    BorvWrapLabel *m_modeLabel = nullptr;
    BorvTriggerButton *m_modeButton = nullptr;
    EdgeModeMenu *m_modeMenu = nullptr;
    BorvWrapLabel *m_daysLabel = nullptr;
    BorvTriggerButton *m_daysButton = nullptr;
    EdgeDayMenu *m_dayMenu = nullptr;
    BorvWrapLabel *m_timeLabel = nullptr;
    QWidget *m_timeCell = nullptr;
    BorvPairTimeField *m_start = nullptr;
    QLabel *m_dash = nullptr;
    BorvPairTimeField *m_stop = nullptr;

    BorvFieldSet *m_recordSet = nullptr;
    QWidget *m_recordContent = nullptr;
    QGridLayout *m_recordGrid = nullptr;
    BorvWrapLabel *m_profileLabel = nullptr;
    BorvComboBox *m_profile = nullptr;
    BorvWrapLabel *m_preLabel = nullptr;
    BorvComboBox *m_pre = nullptr;
    BorvWrapLabel *m_postLabel = nullptr;
    BorvComboBox *m_post = nullptr;
    BorvWrapLabel *m_clipLabel = nullptr;
    BorvComboBox *m_clip = nullptr;
    BorvSyncPanel *m_panel = nullptr;

    CheckStorage *m_checker = nullptr;
    FormatStorage *m_formatter = nullptr;
};
