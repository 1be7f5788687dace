#pragma once
// The group tab of the IP speaker app: the host's speaker groups as card rows
// (IpSpeakerGrpListDelegate) with the paired camera's snapshot as the row icon. The button bar
// adds, deletes and edits groups (a manager only); the row menu repeats Edit and Delete; a row's
// play button opens the group's preview.
//
// Rows come from "BORV.Vantory.IPSpeaker.Group" "Enum" (every group, one request; the page bar
// shows the total and its buttons reload the same list). The tab loads when it is made, on the
// "ipSpeakerGrpUpdate" push, on Refresh (the app window's tab click) and after every delete. A
// failed load keeps the rows. "Delete" sends the selected ids as "grpIds"; a refusal is written
// to the journal and the reload that follows shows the server's state. The selection is kept by
// group id. Each group with a paired camera gets the camera's snapshot (one request per group at
// a time, outliving reloads; a reply above kMaxSnapshotBytes is cut off and dropped; one whose
// row has gone changes nothing). With no group, a hint stands in the list's place (with a link to
// Add for a manager).
//
// Add and Edit open stand-ins until the group editor lands (apps/ipspeaker/standin/). GUI thread
// only.

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "store/BorvIpSpeakerGrpInfo.h"
#include "webapi/WebSocketUtils.h"
#include "widget/BorvHelpIndexable.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvMsgWidget;
class BorvMultiSelectListView;
class Destructible;
class IpSpeakerGrpListDelegate;
class QNetworkReply;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;

class IpSpeakerGrpListWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxSnapshotBytes = 4 * 1024 * 1024;
    static constexpr int kPageSize = 50;

    explicit IpSpeakerGrpListWidget(QWidget *parent);
    ~IpSpeakerGrpListWidget() override;

    // Reloads the list (the app window's group tab click).
    void Refresh();
    // Selects the group now when its row exists; otherwise after the next load.
    void ManualSelect(int groupId);
    QString GetHelpIndex() override;
    // The record of the first selected row; an empty group when nothing is selected.
    BorvIpSpeakerGrpInfo GetCurInfo() const;

    // The parts, for the app window, the tests and the gallery.
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    IpSpeakerGrpListDelegate *GetDelegate() const { return m_delegate; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    bool IsHintShown() const;
    QString GetHintText() const;
    int GetTotal() const { return m_total; }
    QModelIndex IndexOfId(int id) const;
    QList<int> GetSelectedIds() const;
    int GetPendingSelection() const { return m_pendingSelect; }
    int GetSnapshotRequestCount() const { return m_snapshotReplies.size(); }
    int GetLoadCount() const { return m_loadCount; }
    BorvMsgWidget *GetLastMessage() const { return m_lastMsg.data(); }
    BorvBaseWindow *GetLastStandIn() const { return m_lastStandIn.data(); }

signals:
    void SigMaskAll();
    void SigUnmaskAll();

public slots:
    void SlotLoadList();
    void SlotAdd();
    void SlotDelete();
    void SlotEdit();
    void SlotUpdateBtnStatus();
    void SlotPlay(QModelIndex Index);
    void SlotLoadSnapshot();

private:
    void InitUi();
    void RetranslateUi();
    void LoadListBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void DeleteBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void DoSendDeleteWebApi();
    void RequestSnapshot(const BorvIpSpeakerGrpInfo &group);
    void SlotWebsocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data);
    void UpdateEmptyStyle();

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    IpSpeakerGrpListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    QWidget *m_listPage = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<BorvBaseWindow> m_lastStandIn;

    QHash<int, QStandardItem *> m_itemById;
    QMap<int, BorvIpSpeakerGrpInfo> m_groupById;
    QHash<int, QNetworkReply *> m_snapshotReplies;
    int m_total = 0;
    int m_pendingSelect = 0;
    int m_loadCount = 0;
};
