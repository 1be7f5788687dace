#pragma once
// The "I/O Port" window (app type 24) of one camera: the camera editor's digital-input and
// digital-output pages as the tabs "Digital Input" and "Digital Output" over a bottom bar with
// Close and Save; a tab shows only when the camera has such ports. The window reads the port
// counts and capabilities from a camera record of its own (CamInfo, "BORV.Vantory.Camera"
// "GetInfo" v8); the pages load, validate and save the ports themselves and report their status
// to the window.
//
// Contract: one window per camera: OpenIoApp only switches an open window to the asked tab and
// shows it (nothing reloads), else asks the window manager for a new one on the screen under the
// cursor; no limit and no pool, so a closed window is destroyed. Loading shows "Loading..." and
// masks the window until the record's reply; a failed one shows its text in a message box and
// leaves the window without tabs. Save goes to the current page only. The window is fixed-size,
// never maximised and not restored at the next sign-in; its title and tab texts are set once and
// do not follow a later change of language. GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QString>

#include "apps/io_port/DeviceIoTab.h"
#include "widget/window/BorvAppWindow.h"

namespace Json {
class Value;
}

class BorvBottomBar;
class QChildEvent;
class BorvTabWidget;
class CamInfo;
class DIEdit;
class DOEdit;

class CamDigitalIoApp : public BorvAppWindow
{
    Q_OBJECT
public:
    CamDigitalIoApp(int serverId, ScreenBaseIf *screen);
    ~CamDigitalIoApp() override;

    static CamDigitalIoApp *OpenIoApp(QWidget *anchor, int camId, const QString &camName, DEVICE_IO_TAB tab);
    // For a camera-list row: id and name from the row; a new window opens on its first tab.
    static CamDigitalIoApp *OpenIoApp(QWidget *anchor, const QModelIndex &index);
    static CamDigitalIoApp *GetIoApp(int camId);
    static QList<CamDigitalIoApp *> GetIoAppList() { return m_IoAppList; }
    static int GetMaxInstance() { return 2147483647; }
    static bool CloseLastApp() { return false; }

    void SetCamData(const QString &camName, int camId, DEVICE_IO_TAB tab);
    void FetchCamInfo();
    void SetDefTab(DEVICE_IO_TAB tab);
    int GetCamId() const { return m_camId; }
    // Rebuilds the tabs from a camera description (the camera list's row roles).
    void UpdateTab(const QModelIndex &index);

    // The port members of a camera record ("GetInfo"); a missing or mistyped member reads as
    // its default (no ports, none settable, device type 1).
    struct CamPorts
    {
        int id = 0;
        int camIdOnRec = 0;
        int ownerCrvId = 0;
        int diNum = 0;
        bool multiDI = false;
        int doNum = 0;
        bool setDICap = false;
        bool setDOCap = false;
        int deviceType = 1;
    };
    static CamPorts ReadCamPorts(const Json::Value &camera);

    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}

    BorvTabWidget *GetTabs() const { return m_tabs; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    DIEdit *GetDIPage() const { return m_diPage; }
    DOEdit *GetDOPage() const { return m_doPage; }
    CamInfo *GetCamInfo() const { return m_camInfo; }

public slots:
    void SlotSave();
    void SlotSetStatusWidget(int Type, QString strText, int Mask, int Interval);
    void SlotCamInfoBeforeRefresh();
    void SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg);

protected:
    void childEvent(QChildEvent *event) override;

private:
    void InitUi();

    static QList<CamDigitalIoApp *> m_IoAppList;

    // Set once the constructor has built the window: children added after it take the label rule.
    bool m_built = false;
    int m_camId = 0;
    DEVICE_IO_TAB m_defTab = DEVICE_IO_TAB_FIRST;
    BorvTabWidget *m_tabs = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    DIEdit *m_diPage = nullptr;
    DOEdit *m_doPage = nullptr;
    CamInfo *m_camInfo = nullptr;
};
