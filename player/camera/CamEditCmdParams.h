#pragma once
// What every camera edit command receives: the context it runs in and the camera model it
// edits. Travels in the wizard field "cmd_params" (meta type "CamEditCmdParams"). A plain value.

#include <QMetaType>
#include <QString>

// The editor a run of edit commands comes from (CamEditCmdParams::editorType).
enum CAM_EDITOR_TYPE : int
{
    CAM_EDITOR_QUICK = 0,         // the add wizard's quick editor
    CAM_EDITOR_EDIT = 1,          // the full editor editing a saved camera
    CAM_EDITOR_ADD = 2,           // the full editor in the add wizard
    CAM_EDITOR_MODEL_FILTER = 3,  // the batch wizard's model filter
    CAM_EDITOR_BATCH_ADD = 4,     // the full editor in the batch-add wizard
};

// Where a Load or Select command takes its values from.
enum CAMERA_EDIT_COMMAND_DATA_SOURCE : int
{
    CMD_SOURCE_CAP_INFO = 0,     // the capability record and the rule engine's defaults
    CMD_SOURCE_CAM_INFO = 1,     // the saved camera
    CMD_SOURCE_RULE_ENGINE = 2,  // the rule engine's current selection (audio commands only)
};

class CamEditCmdParams
{
public:
    virtual ~CamEditCmdParams() = default;

    // A CAM_EDITOR_TYPE: 1, 2 or 4 from the full camera editor according to its mode, 3 from
    // the model filter page of the add wizard, 4 from the batch-add wizard.
    int editorType = CAM_EDITOR_EDIT;
    int capSource = CMD_SOURCE_CAP_INFO;  // source of the capability data (0 or 1)
    int dpSource = CMD_SOURCE_CAP_INFO;   // source of the rule-engine data (0 or 1)
    // The batch selection handed down by the batch-add wizard.
    QString vendor;
    QString model;
    QString firmware;
    QString videoMode;
    QString channel;
    QString mountType;
    QString tvStandard;
};

Q_DECLARE_METATYPE(CamEditCmdParams)
