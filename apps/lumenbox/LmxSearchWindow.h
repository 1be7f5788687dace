#pragma once
// The "Search Results" window of the decoder-device information form: the server searches its
// local network for decoder devices ("BORV.Vantory.Lumenbox.Search" "Start"), the window asks
// for the records found so far every kPollMs ("InfoGet" with the number already received) and
// stops the search kStopMs after the start reply ("Stop"). Found devices fill a sortable table
// (rows in arrival order until a header is pressed) that the filter text narrows, regardless of
// case, on every column. A device that cannot be added (model refused, firmware too old, a server
// too old for it, already on the server, locked: the first that holds) is greyed and carries the
// reason as its rows' tooltip, and picking it says so and keeps the window open; OK or a double click on an addable one emits
// SigLmxSelected and closes the window.
//
// A failed start says the server's reason and leaves the window idle (Search enabled again). A
// failed poll asks again for the same records on the next tick; a search that ends with nothing
// found after a failed poll says that the search failed (in place of "No Lumenboxs were
// found."). Closing the window while a search runs tells the server to stop. At most one request
// is in flight (each new one aborts the previous). The controller may go first: requests then go
// to server 0 and no device counts as on the server. Deletes itself when closed; GUI thread only.
//
// The two timers are the window's own; tests read their state and run the slots they drive.

#include <QList>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "apps/lumenbox/LumenboxReader.h"
#include "widget/window/BorvWindow.h"

class BorvFilterTextBar;
class BorvMsgWidget;
class BorvHintPanel;
class BorvTable;
class Destructible;
class LumenboxController;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class LmxSearchWindow : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 3000;
    static constexpr int kStopMs = 20000;
    // The most records one search keeps (later ones are not listed).
    static constexpr int kMaxResults = 5000;

    enum COLUMN
    {
        COL_LOCK = 0,
        COL_NAME,
        COL_IP,
        COL_MAC,
        COL_VERSION,
        COL_MODEL,
        COL_COUNT,
    };
    // On the model cell: the server version the device asks for ("vtryMinVer"; empty for none).
    static constexpr int kServerMinVersionRole = Qt::UserRole + 1;

    explicit LmxSearchWindow(LumenboxController *controller);
    ~LmxSearchWindow() override;

    // Why the device cannot be added (empty when it can): the first refusal that holds of the
    // model, the firmware version, the MAC address already on the server and the lock.
    QString GetRowToolTip(const LMX_INFO &info) const;
    // The same for a controller (null: no MAC address is on the server).
    static QString RefusalOf(const LMX_INFO &info, const LumenboxController *controller);
    // True when the device can be added; otherwise says why in a message box.
    bool IsLmxAddable(const LMX_INFO &info);

    int GetReadOffset() const { return m_readOffset; }
    int GetPendingRequest() const { return m_pendingReq; }
    const QList<LMX_INFO> &GetResults() const { return m_results; }
    bool IsSearching() const { return m_searching; }
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvHintPanel *GetEmptyPanel() const { return m_empty; }
    bool IsEmptyPanelShown() const;
    QTimer *GetPollTimer() const { return m_pollTimer; }
    QTimer *GetStopTimer() const { return m_stopTimer; }
    // The message box last shown (a refusal or a failed start), while it is open.
    BorvMsgWidget *GetLastMessage() const;

    // The replies as the callbacks take them (public for the tests).
    void TakeStartReply(bool ok, const Json::Value &data);
    void TakePollReply(bool ok, const Json::Value &data);
    void TakeStopReply();

signals:
    void SigLmxSelected(const LMX_INFO &InfoLmx);

public slots:
    void SlotStartLmxSearch();
    void SlotStopLmxSearch();
    void SlotPollingSearchResult();
    void SlotLmxSelected();
    void SlotUpdateUi();
    void SlotFilterResult();

private:
    void InitUi();
    void InitTableView(QWidget *page);
    void InitBottomBar();
    void CheckEnableOkButton();
    void CheckShowEmptyPanel();
    void AddLmxInfoToList(const LMX_INFO &info);
    void AddRowToTable(const LMX_INFO &info);
    static QStandardItem *MakeItem(const QString &text, const QString &toolTip, QString sortKey);
    bool GetLmxInfoByIndex(const QModelIndex &sourceIndex, LMX_INFO &out) const;
    void Send(const char *method, const Json::Value &params,
              void (LmxSearchWindow::*callback)(bool, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>));
    void Abort();
    int CrvId() const;

    void StartSearchCallback(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void PollingSearchCallback(bool ok, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void StopSearchCallback(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    QPointer<LumenboxController> m_controller;
    int m_readOffset = 0;
    int m_pendingReq = 0;
    // From "Start" sent until the "Stop" reply (or a failed start).
    bool m_searching = false;
    bool m_pollFailed = false;
    QList<LMX_INFO> m_results;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_stopTimer = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    BorvTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvHintPanel *m_empty = nullptr;
    QStackedLayout *m_stack = nullptr;
    QPointer<BorvMsgWidget> m_message;
};
