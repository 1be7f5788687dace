#pragma once
// The dynamic stream settings of the live-view page (journal source
// "Command/CmdLiveviewAdvance"): never switch (radio 119), adjust to the display size (120), or
// switch on events (121) chosen in the event menu (122, LiveviewEventMenu) to a profile (124) for
// at least a minimum duration (126). Load shows the events the model and camera have (audio,
// tampering, doorbell and door access by the model, digital input by its inputs, the external
// input while the I/O port page's switch 186 is on, PIR where the camera's PIR mask covers its
// saved video format and does not depend on motion detection, REX for an intercom with inputs,
// door lock and unlock for an intercom, the applications when it has any); Select sets the
// defaults (automatic, every event, "Balanced", 10 seconds) or the saved camera's settings;
// Enable enables the event button, the profile and the duration while radio 121 is checked, and
// touches nothing else, so a duration the user just picked stays.
//
//   editor.AddCommand(new CmdLiveviewAdvanceSelect);
//
// Select takes the data source from the run's parameters. Each checks the editor and its fields
// first and changes them with their signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;
class LiveviewEventMenu;
class QRadioButton;

class CmdLiveviewAdvanceLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewAdvanceLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdLiveviewAdvanceSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewAdvanceSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    QRadioButton *m_off = nullptr;
    QRadioButton *m_auto = nullptr;
    QRadioButton *m_event = nullptr;
    LiveviewEventMenu *m_menu = nullptr;
    BorvComboBox *m_profile = nullptr;
    BorvComboBox *m_duration = nullptr;
};

class CmdLiveviewAdvanceEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewAdvanceEnable();
    void Execute(const CamEditCmdParams &params) override;
};
