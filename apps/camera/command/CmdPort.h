#pragma once
// The port field's commands (editor 2, a BorvLineEdit; journal source "Command/CmdPort"),
// reading the brand key of editor 3. Clear empties the port; Select writes the model's default
// port (capability data source of the run) or the saved port (saved camera), the empty text for
// the cloud brand "Netatmo"; Enable disables and empties the port for "Netatmo"; Show hides it
// for a user-defined camera ("User").
//
//   editor.AddCommand(new CmdPortSelect);
//
// Each checks the camera editor, the data it reads and its fields first and changes nothing when
// one fails. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class BorvComboBox;
class BorvLineEdit;

class CmdPortClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPortClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdPortSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPortSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvLineEdit *m_port = nullptr;
    QString m_brand;
};

class CmdPortEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPortEnable();
    void Execute() override;
};

class CmdPortShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPortShow();
    void Execute() override;
};
