#pragma once
// The speaker tab of the IP speaker app: the IP speakers of the host and its recording servers
// as card rows (IpSpeakerListDelegate) in a category frame whose tree groups them by status
// ("ipspeaker_status": all, normal, disabled, disconnected, others, with the server's counts).
// The button bar adds, deletes, edits, enables and disables speakers; the row menu repeats the
// enabled ones; a normal row's play button opens the speaker's preview and its expand button
// shows the model and audio format.
//
// "BORV.Vantory.IPSpeaker" "Enum" carries no category filter: every speaker comes back and the
// rows are those of the current entry. A load with the same entry and as many records as rows
// fills the rows in place by speaker id; any other rebuilds them: the first kFillStepRows rows go
// in at once, the others kFillStepRows per turn of the event loop (another entry's first rows are
// shown at once; the same entry's shown rows stay on the screen until the new ones are all in,
// and the scroll place comes back). The selection is kept by id, chosen as its rows go in unless
// the user chooses rows meanwhile; a newer load's rows replace those still going in.
// Each normal speaker with a paired camera gets the camera's snapshot (at most one request per
// speaker at a time, sent a few per turn of the event loop after the rows are in, at most
// kSnapshotsRunning asked or being read at once; a reply above kMaxSnapshotBytes is cut off and
// dropped; a picture is read at the row's size on a pool thread and one whose row has gone is
// dropped). An "ipSpeakerUpdate" push, a page change and every command refresh the
// frame. "Enable", "Disable" and "Delete" send the chosen ids as "ipSpeakerIds"; a refusal is
// written to the journal and the list shows the server's state after the refreshes. A failed
// "Enum" keeps the rows and says so. The vendor and model list ("EnumVendorModel") is read once
// for the speaker editor. With no speaker at all, a hint stands in the frame's place (with a
// link to Add for a user who may add).
//
// Button rules are IpSpeakerRules::ButtonRule. Passwords stay in the rows' password role for the
// editor data object; the journal gets records without them. Add opens the "Add Speaker Wizard"
// (IpSpeakerAddWizard), Edit the speaker's edit window (IpSpeakerListEditorWin), both modal; a
// save there refreshes the frame. GUI thread only.

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include <json/json.h>

#include "apps/ipspeaker/IpSpeakerRules.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvHintPanel;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectListView;
class Destructible;
class IpSpeakerListDelegate;
class QImage;
class QNetworkReply;
class QPushButton;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class RowsByTurns;

class IpSpeakerListWidget : public QWidget, public BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxSnapshotBytes = 4 * 1024 * 1024;
    // Snapshot requests sent per turn of the event loop.
    static constexpr int kSnapshotsPerStep = 32;
    // Snapshots asked or being read at once: the next go out as these end, so that a turn of the
    // event loop takes only a few replies.
    static constexpr int kSnapshotsRunning = 8;
    // Rows made and put in per turn of the event loop when the rows are made anew.
    static constexpr int kFillStepRows = 500;

    explicit IpSpeakerListWidget(QWidget *parent);
    ~IpSpeakerListWidget() override;

    // Selects the speaker with this id, first switching the tree to `entry` (a decimal status
    // entry) when another entry is current; the row is then selected after that load.
    void ManualSelect(int id, const QString &entry);
    QList<QPair<QString, QString>> GetEnumVendorModelList() const { return m_vendorModels; }
    QSet<QString> GetEnumVendorSet() const { return m_vendors; }
    QString GetHelpIndex() override;
    // The hint shown when there is no speaker: with a link to Add for a user who may add.
    static QString HintTextFor(bool mayAdd);
    // The editor's data object of the first selected row; null when nothing is selected.
    Json::Value GetCurRowPageJsonData() const;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &params) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;

    // The parts, for the app window, the tests and the gallery.
    BorvCategory *GetCategory() const { return m_category; }
    BorvWebApiStore *GetStore() const { return m_store.data(); }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    IpSpeakerListDelegate *GetDelegate() const { return m_delegate; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    bool IsHintShown() const;
    QString GetHintText() const;
    // The row of a speaker id; invalid when it has none.
    QModelIndex IndexOfId(int id) const;
    bool SelectSpeaker(int id);
    QList<int> GetSelectedIds() const;
    int GetLoadedEntry() const { return m_loadedEntry; }
    int GetPendingSelection() const { return m_pendingSelect; }
    // Whether rows of the last load are still to go in.
    bool IsFilling() const;
    // The snapshot requests running and those waiting to be sent.
    int GetSnapshotRequestCount() const { return GetSnapshotsRunning() + m_snapshotQueue.size(); }
    // The snapshot requests running and the pictures being read.
    int GetSnapshotsRunning() const { return m_snapshotReplies.size() + m_snapshotDecoding.size(); }
    // The message last opened by the tab (delete question, edit message, load failure).
    BorvMsgWidget *GetLastMessage() const;
    // The window last opened for Add (the add wizard) or Edit (the edit window).
    BorvBaseWindow *GetLastEditor() const;
    // Whether the last "Enum" failed.
    bool IsLoadFailed() const { return m_loadFailed; }

signals:
    void SigMaskAll();
    void SigUnmaskAll();

public slots:
    void SlotAdd();
    void SlotLoad(const BorvWebApiStore *store, RecordPtrList Records);
    void SlotExpandBtnClicked(QModelIndex Index);
    void DoSendWebApi(QString strMethod);
    void SlotUpdateBtnStatus();
    void SlotEdit();
    void SlotEnable();
    void SlotDisable();
    void SlotDelete();
    void SlotPlay(QModelIndex Index);
    void SlotLoadSnapshot();

private:
    struct SnapshotAsk {
        int id = 0;
        int crvId = 0;
        int cameraId = 0;
    };
    // The next waiting snapshot requests of rows still listed, at most kSnapshotsPerStep and as
    // many as keep kSnapshotsRunning running.
    void SlotSnapshotStep();
    // A picture read on the pool, into its speaker's row if the row is still listed.
    void SetSnapshot(int id, const QImage &image);
    void InitButtonBar();
    void InitListArea();
    void InitContextMenu();
    void RetranslateUi();
    void SendVendorModel();
    void VendorModelBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void CommandBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    // Empties the model and puts the records' rows in: the first kFillStepRows at once, the
    // others kFillStepRows per turn of the event loop (SlotFillStep). With hold, the view keeps
    // showing the rows it showed until the last row is in, and then comes back to its scroll
    // place. The selection saved before (or a pending one) is chosen as its rows go in, unless
    // the user chooses rows meanwhile.
    void RebuildModel(const RecordPtrList &records, bool hold = false);
    // The next kFillStepRows rows of the fill into the model; after the last, the end of the load.
    void SlotFillStep();
    void StopFill();
    void FinishFill();
    // The page's count, note and empty style, the hint and the buttons, for the rows in now.
    void ShowRows();
    void ShowRefused();
    // Fills an item from a record; false (nothing set) when the record is not in the loaded entry.
    bool SetItemData(QStandardItem *item, const Json::Value &record);
    void UpdateHint();
    void SlotWebsocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data);
    QList<IpSpeakerRules::Row> SelectedRows() const;
    QModelIndexList SelectedIndexes() const;
    void ShowMessage(BorvMsgWidget *box);

    QSharedPointer<BorvWebApiStore> m_store;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    IpSpeakerListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<BorvBaseWindow> m_lastEditor;

    QHash<int, QStandardItem *> m_itemById;
    // The fill of a rebuild: its records, the next one to read, the ids chosen before it (chosen
    // again as their rows go in), whether the view is held and the scroll place to come back to.
    RecordPtrList m_fillRecords;
    QSet<int> m_fillChosen;
    bool m_fillHeld = false;
    int m_fillScroll = 0;
    bool m_choosing = false;
    std::unique_ptr<RowsByTurns> m_turns;
    ListReplyCut m_fillCut;
    QHash<int, QNetworkReply *> m_snapshotReplies;
    QList<SnapshotAsk> m_snapshotQueue;
    QSet<int> m_snapshotQueued;
    QSet<int> m_snapshotDecoding;
    QTimer *m_snapshotTimer = nullptr;
    QList<QPair<QString, QString>> m_vendorModels;
    QSet<QString> m_vendors;
    int m_loadedEntry = 0;
    int m_pendingSelect = 0;
    Json::Value m_wizardRecord;
    bool m_everLoaded = false;
    bool m_loadFailed = false;
    // The list is asked beside the counts; its reply, when it comes first, waits for them (the
    // entry they choose filters the rows, their total decides the hint).
    bool m_countsIn = false;
    bool m_listWaits = false;
    RecordPtrList m_waitingRecords;
    // The last load's reply was larger than the client reads: no row is shown, and the note says so.
    bool m_loadRefused = false;
};
