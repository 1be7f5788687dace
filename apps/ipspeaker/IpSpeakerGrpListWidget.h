#pragma once
// The group tab of the IP speaker app: the host's speaker groups as card rows
// (IpSpeakerGrpListDelegate) with the paired camera's snapshot as the row icon. The button bar
// adds, deletes and edits groups (a manager only); the row menu repeats Edit and Delete; a row's
// play button opens the group's preview.
//
// Rows come from "BORV.Vantory.IPSpeaker.Group" "Enum" (every group, one request; the page bar
// shows the total and its buttons reload the same list). The tab loads when it is made, on the
// "ipSpeakerGrpUpdate" push, on Refresh (the app window's tab click) and after every delete. A
// failed load keeps the rows. A save in the group editor reloads on its success reply as well
// (the push may be lost, or the client on the long-polling fallback), unless the push of the
// change came first and reloaded already; the first push after that reload loads nothing more
// when it comes while the reload is under way or tells nothing the rows do not show. "Delete" sends the selected ids as "grpIds"; a refusal is written
// to the journal and the reload that follows shows the server's state. The selection is kept by
// group id. Each group with a paired camera gets the camera's snapshot (one request per group at
// a time, outliving reloads; a reply above kMaxSnapshotBytes is cut off and dropped; one whose
// row has gone changes nothing). With no group, a hint stands in the list's place (with a link to
// Add for a manager).
//
// Add and Edit open the group editor (IpSpeakerGrpEditor), modal over the tab. GUI thread only.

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
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvMsgWidget;
class BorvMultiSelectListView;
class Destructible;
class IpSpeakerGrpEditor;
class IpSpeakerGrpListDelegate;
class QNetworkReply;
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
    IpSpeakerGrpEditor *GetLastEditor() const;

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
    void OpenEditor(const BorvIpSpeakerGrpInfo &group, bool editMode);
    void SlotSaveSuccess();

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    IpSpeakerGrpListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<IpSpeakerGrpEditor> m_lastEditor;

    QHash<int, QStandardItem *> m_itemById;
    QMap<int, BorvIpSpeakerGrpInfo> m_groupById;
    QHash<int, QNetworkReply *> m_snapshotReplies;
    int m_total = 0;
    int m_pendingSelect = 0;
    int m_loadCount = 0;
    int m_loadsInFlight = 0;
    // An editor's save is under way; a group push came since it was sent; the next push is
    // looked at before it reloads (the saved change's, which the reply's reload shows).
    bool m_saveSent = false;
    bool m_pushSinceSave = false;
    bool m_absorbPush = false;
    // That push, come while a load was under way: looked at when the load ends.
    Json::Value m_deferredPush;
    bool m_hasDeferredPush = false;
};
