#pragma once
// The RTSP settings of the device advanced page (journal source "Command/CmdRtspProtocol"): the
// transport protocol (editor 95), the keep-alive method (96) and the streaming information
// source (97, "RTSP" or "Streaming"), BorvComboBox items of texts. Clear empties the three boxes;
// Load lists the model's protocols and keep-alive methods and the two sources; Select makes
// current the model's defaults (data source 0; the source box is left) or the saved protocol,
// keep-alive method (0 for a value outside 0 to 2) and source (1); Enable enables them only while
// the current video format (editor 10) streams over RTSP, the source box only for the H.264 and
// H.265 formats.
//
//   editor.AddCommand(new CmdRtspProtocolSelect(CMD_SOURCE_CAM_INFO));
//
// Clear, Load and Select test the editor and the boxes themselves (alarm lines) and block the
// boxes' signals while changing them; Enable runs the framework checks. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdRtspProtocolClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRtspProtocolClear();
    void Execute() override;
};

class CmdRtspProtocolLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRtspProtocolLoad();
    void Execute() override;
};

class CmdRtspProtocolSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdRtspProtocolSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_protocol = nullptr;
    BorvComboBox *m_keepAlive = nullptr;
    BorvComboBox *m_streamInfo = nullptr;
};

class CmdRtspProtocolEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRtspProtocolEnable();
    void Execute() override;
};
