#pragma once
// The multicast group of the advanced live-view page (journal source "Command/CmdMulticast"):
// the group (editor 132, BorvFieldSet), the switch (133, BorvCheckBox), the group address (134)
// and the first video and audio ports (135, 137) with their read-only last ports (136, 138, the
// first + 5), BorvLineEdit. Select proposes a random group and two ports for a new camera (the
// switch off), and shows a saved camera's values, proposing new ones for a camera without a
// group (its switch kept); Enable enables the switch unless the live view comes from the camera
// itself (editor 130 at index 1), the three entries only while it is checked too; Show hides the
// group for MJPEG and MXPEG and otherwise shows it while the server's multicast service (add-on
// service 12) runs.
//
// Proposals: a group address 224.x.y.z to 238.x.y.z outside 224.0.0.0/24 (the local network
// control block), even ports from 10000 to 65528 whose six-port ranges do not overlap, drawn
// from QRandomGenerator::global(), so each start of the client proposes anew (tests set their own
// seeded generator).
//
//   editor.AddCommand(new CmdMulticastSelect(CMD_SOURCE_CAM_INFO));
//
// Each checks the editor and its fields first and changes them with their signals blocked (the
// streams of editors 26 and 27 held too). GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class QRandomGenerator;

class CmdMulticastBase : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdMulticastBase(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
                     CAMERA_EDIT_COMMAND_WRITE_PRIORITY write);

    static void GenMulticastIp(QString &address);
    // Video port first; the audio port is drawn again until the two ranges are disjoint.
    static void GenTwoMulticastPort(QString &videoPort, QString &audioPort);
    // The generator of the proposals; null gives back QRandomGenerator::global(). Tests only.
    static void SetRandomGenerator(QRandomGenerator *generator);

    static constexpr int kPortMin = 10000;
    static constexpr int kPortSteps = 27765;  // even ports 10000 to 65528
    static constexpr int kPortRange = 6;      // a port and the five above it

private:
    static QRandomGenerator *Generator();
};

class CmdMulticastSelect : public CmdMulticastBase
{
    Q_OBJECT
public:
    explicit CmdMulticastSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;
    // The address (cursor at 0), the first ports, and the last ports (first + 5; a text that is
    // no number counts as 0).
    void UpdateLineEditTexts(QString address, QString videoPort, QString audioPort);

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
};

class CmdMulticastEnable : public CmdMulticastBase
{
    Q_OBJECT
public:
    CmdMulticastEnable();
    void Execute() override;
};

class CmdMulticastShow : public CmdMulticastBase
{
    Q_OBJECT
public:
    CmdMulticastShow();
    void Execute() override;
};
