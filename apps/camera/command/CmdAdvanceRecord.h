#pragma once
// The advanced continuous recording fields of the recording profile page: whether recording
// switches to another stream profile while chosen events are detected (the radio buttons 58 and
// 59), which events (the recording event menu 60), which profile (61: "High quality",
// "Balanced", "Low bandwidth" with the data 0 to 2) and for how long at least (62: 10 to 30
// seconds with the number as data).
//
// Load shows the events the camera can raise (motion always; audio, tampering, digital input,
// doorbell from the capability; the external input while its switch 186 is checked, which also
// unchecks it otherwise; PIR when the saved camera's PIR covers its video format and depends on
// nothing; the intercom's entries; the camera's applications). Select takes the defaults of a
// new camera (no switching, "Balanced", motion, audio, tampering and digital input, 10 seconds)
// or the saved camera's values from the run's data source; a saved duration the list lacks shows
// its first item. Enable enables the event, profile and duration fields only while switching is
// chosen.
//
// The event menu is reached through LiveviewEventMenu, the base the recording event menu shares
// with the live view page's. Each checks the editor (Load also the capability) and its fields,
// and changes them with their signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;
class BorvRadioButton;
class LiveviewEventMenu;

class CmdAdvanceRecordLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdAdvanceRecordLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdAdvanceRecordSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdAdvanceRecordSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvRadioButton *m_disable = nullptr;
    BorvRadioButton *m_enable = nullptr;
    LiveviewEventMenu *m_events = nullptr;
    BorvComboBox *m_profile = nullptr;
    BorvComboBox *m_duration = nullptr;
};

class CmdAdvanceRecordEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdAdvanceRecordEnable();
    void Execute(const CamEditCmdParams &params) override;

private:
    AbstractCameraEdit *m_edit = nullptr;
    BorvRadioButton *m_enable = nullptr;
    LiveviewEventMenu *m_events = nullptr;
    BorvComboBox *m_profile = nullptr;
    BorvComboBox *m_duration = nullptr;
};
