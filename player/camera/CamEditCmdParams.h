#pragma once
// What every camera edit command receives: the context it runs in and the camera model it
// edits. Travels in the wizard field "cmd_params" (meta type "CamEditCmdParams"). A plain value.

#include <QMetaType>
#include <QString>

class CamEditCmdParams
{
public:
    virtual ~CamEditCmdParams() = default;

    // 1, 2 or 4 from the full camera editor according to its mode, 3 from the model filter
    // page of the add wizard, 4 from the batch-add wizard.
    int editorType = 1;
    int capSource = 0;  // source of the capability data (0 or 1)
    int dpSource = 0;   // source of the device-pack data (0 or 1)
    QString vendor;
    QString model;
    QString firmware;
    QString videoMode;
    QString channel;
    QString mountType;
    QString tvStandard;
};

Q_DECLARE_METATYPE(CamEditCmdParams)
