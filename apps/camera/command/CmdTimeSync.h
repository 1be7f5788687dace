#pragma once
// The time synchronisation commands of the general optimization page (journal source
// "Command/CmdTimeSync"): the time server choice (editor 154, a BorvWidgetCombo whose item data
// is its text, "disable" shown as "Disable") with its label (153), the forced synchronisation
// check box (155), its interval (156, SyncTimeComboBoxIf), the execute time (157) and "Sync Now"
// (158). Clear empties the choice and unchecks the box; Load offers "By camera settings", a
// separator and the model's servers and resets the interval; Select picks "By camera settings"
// (source 0) or the saved server, interval and, for a day or more, the last synchronisation's
// time of day (source 1); Enable enables the rows by the model and the saved interval; Show shows
// the forced rows while the recording server ("Vantory") is the time server of a model that
// can be forced, and the execute time for intervals of a day or more.
//
//   editor.AddCommand(new CmdTimeSyncSelect(CMD_SOURCE_CAM_INFO));
//
// Each runs the framework checks first and blocks the signals of the widgets it changes. GUI
// thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvCheckBox;
class BorvHourMinPicker;
class BorvWidgetCombo;
class SyncTimeComboBoxIf;

class CmdTimeSyncClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTimeSyncClear();
    void Execute() override;
};

class CmdTimeSyncLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTimeSyncLoad();
    void Execute() override;
};

class CmdTimeSyncSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdTimeSyncSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvWidgetCombo *m_server = nullptr;
    BorvCheckBox *m_force = nullptr;
    SyncTimeComboBoxIf *m_interval = nullptr;
    QWidget *m_intervalWidget = nullptr;
    BorvHourMinPicker *m_time = nullptr;
};

class CmdTimeSyncEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTimeSyncEnable();
    void Execute() override;
};

class CmdTimeSyncShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTimeSyncShow();
    void Execute() override;
};
