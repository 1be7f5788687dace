#pragma once
// The cell that shows an e-map (a floor plan with device items placed on it) instead of a
// stream: view type 4 in a live-view layout and 12 in the e-map viewer window. Its player plays
// nothing; it hosts the e-map view (EmapViewWidget) under its on-screen display and shows its
// masks over it. The cell loads the map from the server, feeds the view with the statuses its
// owner forwards (cameras, I/O modules, doors, servers, add-on services), turns a press on a
// device item into that item's record for the live view (SigItemFocused), answers alert
// questions, routes the mouse from the on-screen display to the view, opens the e-map app for
// editing and shows a "no longer exists" page when the map cannot be shown.
//
// Traversal: the maps visited form a path, root first, with the shown map's index, like a
// browser history; a press on a sub-map item either walks forward inside the cell (cutting the
// maps after the shown one) or opens the sub-map in the e-map viewer window, as the server's
// e-map setting says. The back and next buttons at the cell's edges walk the path while the
// cell is focused or under the mouse. Every waiting press gets its setting answer, also when
// another cell's query superseded its own (it asks again once the running one is answered).
//
// At most one map request and one item request are pending; a newer one aborts the older, so
// a late reply is never applied. Device status subscription only for view type 4 and only while
// the root map is shown. GUI thread only.

#include <QList>
#include <QPointer>

#include <json/json.h>

#include "player/camera/IoModuleStatusInfo.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvAppsStatus.h"
#include "webapi/WebSocketUtils.h"

class BorvHintPanel;
class BorvPlayerLayoutPanel;
class Destructible;
class EmapViewWidget;
class QPushButton;
class QStackedLayout;

class BorvEmapView : public BorvLiveviewView
{
    Q_OBJECT
public:
    static constexpr int kTraverseBtnWidth = 40;
    static constexpr int kTraverseBtnHeight = 62;

    BorvEmapView(QWidget *parent, VIEW_TYPE type);
    ~BorvEmapView() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool PlayVideo(const sMediaInfo &info) override;
    void StopVideo() override;
    void SetFixedAspectRatio(bool set) override;
    void UpdateCamStatus(CameraStatusInfo status) override;
    void InitLayout() override;
    void PostInitialization() override;
    void UpdatePlayerFocus() override;
    // What alerting asks of every live cell.
    bool HasAlertItem(const ItemIdentifier &item) const override;
    void UpdateIoModuleStatus(IoModuleStatusInfo status) override;
    QSet<ItemIdentifier> GetIntersectedAlertItemSet(const QSet<ItemIdentifier> &items) override;

    bool PlayEmap(int serverId, int emapId);
    void UpdateDeviceItemStatus();
    ItemIdentifier GetSelectedItemIdentifier() const;
    // The audio-output control of the selected item, whose record the live view made its
    // current channel: made anew unless the cell's control is already that device's.
    void SetupAudioOutForSelItem(const sMediaInfo &info);
    // Tied to a live view's layout panel (the first ever given): for good, also once that
    // panel has gone.
    bool GetAlertCap() const { return m_alertCap; }
    void SetLvPanelPlayer(QWidget *panel);
    // The live view widget beside which the cell registers its devices' status (the live cell
    // keeps it with the channel's configuration); the status client is not registered without.
    void SetLiveviewWidget(QObject *liveview) { m_liveview = liveview; }
    void RegisterCamStatusClient();
    void UnregisterCamStatusClient();
    void CheckReregisterCamStatus(const QList<int> &serverIds);
    // The keys whose status the shown map's items need (speakers by their paired camera).
    QSet<ItemIdentifier> GetStatusItemSet() const;
    bool IsStatusClientRegistered() const { return m_statusRegistered; }
    // The page that stands for the map: a map the server does not load "no longer exists"; a map
    // whose image is missing, refused or undecodable says that its image cannot be shown.
    void ShowNotExist(bool imageRefused = false);
    bool IsNotExistShown() const;
    QString GetNotExistText() const;

    // ---- traversal ----
    void SetRootEmapId(int emapId);
    void OpenSubEmap(int emapId, const QString &name);
    void TraverseEmap(int emapId);
    void SetEmapTraverseBtnVisible(bool visible);
    void UpdateEmapTraverseBtnPos();
    const QList<int> &GetTraverseList() const { return m_TraverseList; }
    int GetTraverseIdx() const { return m_TraverseIdx; }
    int GetEmapId() const { return m_emapId; }
    int GetServerId() const { return m_serverId; }
    QPushButton *GetBackButton() const { return m_backBtn; }
    QPushButton *GetNextButton() const { return m_nextBtn; }
    EmapViewWidget *GetEmapViewer() const { return m_viewer; }
    bool IsWaitingForEmapSetting() const { return m_settingWait.active; }
    bool IsMapRequestPending() const { return m_mapReqId > 0; }

signals:
    void SigSetFocus(const ItemIdentifier &Identifier);
    void SigItemFocused(const Json::Value &jsonItem);
    void SigEmapDataLoadDone();
    void SigUpdateEmapName(QString strName);

public slots:
    virtual void SlotHighlightSelect(const ItemIdentifier &Identifier);
    void SlotItemFocused(const ItemIdentifier &Identifier);
    void SlotEmapEdit();
    void SlotPlayerBgColorChanged(int BgColor);
    void SlotCheckEmapUpdate(QString strEmapIdList);
    void SlotServerListUpdated(QList<int> ListUpdateId);
    void SlotServiceUpdated(ADDON_SERVICE Service, bool blEnabled);
    void SlotUpdateEmapName(QString strName);
    void SlotCheckOpenSubEmap(int EmapId, const QString &strName);
    void SlotEmapPrev();
    void SlotEmapNext();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);
    void SlotUpdateDoorStatus(const Json::Value &jsonData);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A sub-map press waiting for the server's e-map setting.
    struct SettingWait
    {
        bool active = false;
        bool superseded = false;
        int reqId = 0;
        int serverId = 0;
        int emapId = 0;
        QString name;
    };

    // Only a layout cell registers, beside its live view widget (logged when it has none).
    bool CanRegisterStatus() const;
    void InitEmapTraverse();
    void InitSignal();
    void AskEmapSetting();
    void SlotEmapSettingBack();
    void SlotReqAborted(int reqId);
    void CancelSettingWait();
    void LoadCamInfo(int deviceId, int serverId);
    void LoadIOModuleInfo(int deviceId, int serverId);
    void LoadDataCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void LoadCamInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void LoadIOModuleInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

    int m_emapId = 0;
    int m_serverId = 0;
    int m_mapReqId = 0;
    int m_itemReqId = 0;
    int m_bgColor = 0;
    EmapViewWidget *m_viewer = nullptr;
    BorvHintPanel *m_notExistPanel = nullptr;
    QStackedLayout *m_pageStack = nullptr;
    QList<int> m_TraverseList;
    int m_TraverseIdx = 0;
    QPushButton *m_backBtn = nullptr;
    QPushButton *m_nextBtn = nullptr;
    // The live view may close before a viewer tied to its panel: guarded.
    QPointer<BorvPlayerLayoutPanel> m_layoutPanel;
    bool m_alertCap = false;
    QPointer<QObject> m_liveview;
    bool m_statusRegistered = false;
    SettingWait m_settingWait;
};
