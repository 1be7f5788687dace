#pragma once
// The e-map viewer window (app 27): one e-map of one server in an e-map cell of its own
// (BorvEmapView, view type 12), with the live state of the devices placed on the map and on the
// maps nested in it.
//
// Every caller goes through OpenPreviewerWin: an open viewer of the same map of the same server,
// tied to a live-view panel in both cases or in neither, comes to the front as it is (not
// reloaded, its name kept); otherwise the window manager makes a new one on the screen under
// the pointer (at most GetMaxInstance() over all servers together: the sixth is refused with
// the window manager's message, and null comes back), which Init loads. The live view's e-map
// cells reach it through the player's EmapPreviewOpener, which InstallOpener sets up: a cell of
// a layout ties its layout panel to the viewer (SetLvPanelPlayer), whose alerts the viewer then
// shows and whose layout change closes it. A desktop shortcut opens it through the window
// manager with {"param": {"emapId": n, "title": text}} (LaunchCustom).
//
// Loading: the server's e-map setting is asked first ("BORV.Vantory.Emap" "GetSetting"); its
// answer, whatever it is, sets the fixed aspect ratio and plays the map. The devices of the map
// and of its nested maps are registered with the camera status manager once, at Init. Closing
// destroys the window (no pool). GUI thread only.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

#include "player/camera/CameraStatusInfo.h"
#include "player/camera/IoModuleStatusInfo.h"
#include "store/ItemIdentifier.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

class BorvEmapView;
class BorvPlayerLayoutPanel;
class ScreenBaseIf;

class EmapPreviewWidget : public BorvAppWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    EmapPreviewWidget(int serverId, ScreenBaseIf *screen);
    ~EmapPreviewWidget() override;

    // Raises the open viewer of (server, map, tied to a panel or not), else opens a new one and
    // loads the map; null when no window could be made.
    static EmapPreviewWidget *OpenPreviewerWin(QWidget *parent, int serverId, int emapId, const QString &name,
                                               bool alertCap);
    // The first open viewer of that server showing that map with that alert capability, or null.
    static EmapPreviewWidget *GetPreviewer(int serverId, int emapId, bool alertCap);
    // The open viewers by server id, in the order they were made (a server whose viewers all
    // closed keeps its empty list).
    static QMap<int, QList<EmapPreviewWidget *>> GetPreviewerMap();
    static int GetMaxInstance() { return 5; }
    static bool CloseLastApp() { return false; }
    // Installs the opener the player's cells go through (EmapPreviewOpener).
    static void InstallOpener();

    void Init(int emapId, const QString &name);
    void SetEmapId(int emapId) { m_emapId = emapId; }
    int GetEmapId() const { return m_emapId; }
    QString GetEmapName() const { return m_emapName; }
    // Ties the viewer to a live view's layout panel; only the first panel ever given counts.
    void SetLvPanelPlayer(BorvPlayerLayoutPanel *panel);
    bool GetAlertCap() const;
    BorvEmapView *GetView() const { return m_view; }
    void LoadEmapData();
    void RegisterCamStatusClient();
    void UnregisterCamStatusClient();
    // The devices registered with the camera status manager at Init.
    QSet<ItemIdentifier> GetRegisteredItems() const { return m_registered; }

    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}
    void RetranslateUi() override;
    void LaunchCustom(const Json::Value &launch) override;
    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

public slots:
    void SlotUpdateCamStatus(CameraStatusInfo CamStatus);
    void SlotUpdateIoModuleStatus(IoModuleStatusInfo IoModuleStats);
    void SlotUpdateAlertDetectType(const QMap<ItemIdentifier, QString> &AlertDetectTypeMap);
    void SlotUpdateItemAlerting(const QSet<ItemIdentifier> &AlertingSet, bool blIndicatorPaintable, bool);
    void SlotUpdateEmapName(QString strName);

private:
    void InitUi();
    void SettingAnswered();

    int m_emapId = 0;
    QString m_emapName;
    BorvEmapView *m_view = nullptr;
    QSet<ItemIdentifier> m_registered;
    QMetaObject::Connection m_settingWait;
};
