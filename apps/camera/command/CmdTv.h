#pragma once
// The TV standard field's commands (editor 7, a BorvComboBox of "NTSC" and "PAL"; journal source
// "Command/CmdTv"), for the models that have one ("hasTvStd"). Clear empties the box; Load lists
// the standards and makes the model's default current; Select makes current the default (the
// batch wizard's filter value in the batch-add editor) or the saved standard, by the run's
// capability data source; Show hides the row of a model without a TV standard.
//
//   editor.AddCommand(new CmdTvSelect);
//
// Each runs the framework checks first and restores the box's blocked state. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdTvClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTvClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdTvLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTvLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdTvSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTvSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo(const CamEditCmdParams &params, const QString &defaultStandard);
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};

class CmdTvShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTvShow();
    void Execute(const CamEditCmdParams &params) override;
};
