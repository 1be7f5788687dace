#pragma once
// The live-view sources of the advanced live-view page and the live-view profiles of the
// live-view page (journal source "Command/CmdLiveviewSource"). The sources (editors 130 desktop
// and 131 mobile, BorvComboBox, the stored value is the item's position) hold "From Vantory"
// (data false) and "From camera" (data: the model streams once only, so choosing it warns); the
// video source group (129) is offered only while some camera of the source list takes its live
// view from the camera or a save of this session switched one back. The profiles (117, 118)
// select by item data among the page's "High quality", "Balanced" and "Low bandwidth".
//
//   editor.AddCommand(new CmdLiveviewSourceClear);
//   editor.AddCommand(new CmdLiveviewSourceLoad);
//   editor.AddCommand(new CmdLiveviewSourceSelect);
//
// Select commands take the data source from the run's parameters: 0 the defaults (from the
// recording server, "Balanced"), 1 the saved camera (a source outside the items gives index 0, a
// profile no item carries "Balanced"). Each checks the editor and its fields first and changes
// the boxes with their signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdLiveviewSourceClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewSourceClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdLiveviewSourceLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewSourceLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdLiveviewSourceSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewSourceSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_live = nullptr;
    BorvComboBox *m_mobile = nullptr;
};

class CmdLiveviewSourceShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewSourceShow();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdLiveviewProfileSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewProfileSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_live = nullptr;
    BorvComboBox *m_mobile = nullptr;
};
