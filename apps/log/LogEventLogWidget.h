#pragma once
// The event log tab of the log centre: the events the server recorded for cameras, I/O modules
// and analytics tasks as a paged table (50 rows) beside the category tree, by day, by level or,
// on a central-management host, by recording server first. A filter (LogEventLogFilter) with its
// condition bar, downloads as HTML or Excel files, clearing, push updates ("eventlogUpdate") and
// the description link of a row, which opens the recording player at the event.
//
// Contract: the first show activates the list (counts, then the selected entry's first page).
// Request parameters are the filter's committed ones, the base parameters of the store and the
// selected entry's part ("from"/"to" a day's overlap, "level", "crvId"); a push reloads the counts
// and, when its record falls into the selected entry (or asks for a refresh), the page silently,
// keeping the selected row by key ("<crvId>_<id>"). A refused clear shows "The operation
// failed." and keeps the list; a refused download check shows the server's error and queues
// nothing.
//
// Playing: a click on a description starts one chain (pairing or analytics lookup, then the
// camera's recordings); the event time travels with each request of the chain (its owner), and a
// new click aborts the chain still pending, so only the last click plays. Pending requests are
// aborted when the list goes. GUI thread only.

#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvLoadingMask;
class BorvMenuButton;
class BorvTable;
class BorvTickButton;
class Destructible;
class LogEventLogDelegate;
class LogEventLogFilter;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QStandardItemModel;

class LogEventLogWidget : public QWidget,
                          public BorvCategoryDelegate,
                          public BorvWsUpdateDelegate,
                          public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The event rows one page asks the server for.
    static constexpr int kPageSize = 50;
    enum COLUMN : int
    {
        COL_CATEGORY = 0,
        COL_ITEM = 1,
        COL_TIME = 2,
        COL_SERVER = 3,
        COL_DESC = 4,
    };
    // The event's data on the description cell.
    enum ROLE : int
    {
        ROLE_DEVICE_TYPE = Qt::UserRole,
        ROLE_DEVICE_ID = Qt::UserRole + 1,
        ROLE_SERVER_ID = Qt::UserRole + 2,
        ROLE_PORT = Qt::UserRole + 3,
        ROLE_START_TIME = Qt::UserRole + 4,
        ROLE_KEY = Qt::UserRole + 5,
        ROLE_PAIRED_CAM = Qt::UserRole + 6,
    };
    enum DEVICE_TYPE : int
    {
        DEVICE_CAMERA = 1,
        DEVICE_IOMODULE = 16,
        DEVICE_QVA_TASK = 1024,
    };

    explicit LogEventLogWidget(QWidget *parent);
    ~LogEventLogWidget() override;

    void Activate();
    void Deactivate() {}
    bool IsActivated() const { return m_activated; }
    void SetAsDefaultUi();
    void SetCategoryType(const QString &type);
    QString GetCategoryType() const { return m_categType; }
    void UpdateFilterDevList();
    void RetranslateUi();
    QString GetHelpIndex() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;

    bool IsInEntry(const Json::Value &record, const Json::Value &entry) const;
    void SilentRefresh();

    // ---- The rules without widgets ----
    static Json::Value CategRule(const QString &categType);
    static bool IsRecordInEntry(const Json::Value &record, const Json::Value &entry, const QString &categType);
    // Whether an "eventlogUpdate" push asks for a reload of the entry's page (a record of the
    // entry or a "refresh" element).
    static bool PushTouchesEntry(const Json::Value &data, const Json::Value &entry, const QString &categType);
    // The record's row key, "<crvId>_<id>".
    static QString RowKey(const Json::Value &record);
    // The five cells of a record (missing members give empty texts and 0).
    static QList<QStandardItem *> MakeRow(const Json::Value &record, bool timeOnly);
    static QString DeviceTypeText(int deviceType);
    // The expected size of a download of count events.
    static qint64 DownloadSize(int count);

    // ---- Playing an event's recording ----
    static bool IsValidRecording(int eventTime, const Json::Value &recording);
    static int GetOffsetSec(int eventTime, int startTime, int stopTime);
    // What a recordings reply gives for an event: the index of the recording to play, -1 with
    // a deleted recording met first, -2 without any.
    static int PickRecording(const Json::Value &reply, int eventTime);
    // The pairing of a port in a "GetCamPairing" reply: false without one (or a reply that is no
    // array); camId, ownerCrvId and enabled are its members (0, 0, false when missing).
    static bool FindPairing(const Json::Value &reply, int port, int &camId, int &ownerCrvId, bool &enabled);
    void ParseAndPlay(const Json::Value &reply, int eventTime, int type, int crvId);
    void LoadCamRecBack(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible> owner);
    void LoadIoModuleRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void LoadQvaRecBack(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible> owner);
    bool IsPlayPending() const { return m_playReqId > 0; }

    // The parts, for the window and the tests.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvTable *GetTable() const { return m_table; }
    LogEventLogFilter *GetFilter() const { return m_filter; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    const Json::Value &GetPageParams() const { return m_pageParams; }
    const Json::Value &GetDownloadParams() const { return m_downloadParams; }
    int GetDownloadCount() const { return m_downloadCount; }
    QString GetDownloadFileType() const { return m_downloadType; }
    int GetEntryTotal() const { return m_entryTotal; }
    bool IsFiltered() const { return m_filtered; }
    // Controls by name ("clearMenu", "clearCategory", "clearAll", "clearFilteredCategory",
    // "clearFiltered", the same for "download", "filter", "modeMenu", "date", "level", "server").
    QWidget *GetControl(const QString &name) const;

signals:
    void SigMaskAll();
    void SigUnmaskAll();

public slots:
    void SlotBeforeLoad(const BorvWebApiStore *store);
    void SlotLogLoad(const BorvWebApiStore *store, const RecordPtrList &records);
    void SlotLogLoadCallback(const RecordPtrList &records, bool success);
    void OnBeforeCategoryLoad();
    void OnCategoryLoad();
    void SlotModeDate();
    void SlotModeType();
    void SlotModeServer();
    void SlotChangeCurrentCateg(bool toServerLevel);
    void SlotSetFilterParam(int serverId);
    void SlotUpdateCondition();
    void SlotClearCondition();
    void SlotRefresh();
    void SlotPageBtnClicked(PAGEBAR_BUTTON button);
    void SlotDateChanged();
    void SlotServerUpdated(bool success);
    void SlotShowMsgClearAll();
    void SlotShowMsgClearCateg();
    void SlotShowMsgClearFilterdCateg();
    void SlotShowMsgClearFilterdAll();
    void SlotDownloadAll();
    void SlotDownloadCateg();
    void SlotDownloadFilterdAll();
    void SlotConfirmDownload(const QString &type);
    void SlotPrePlayEvent(const QModelIndex &index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitLogStore();
    void InitUi();
    void UpdateTable();
    Json::Value GetFilterParams(const Json::Value &entry, int page);
    Json::Value FilteredParamsWithoutEntry();
    void UpdateConditionBar();
    void UpdateButtonStatus();
    void UpdateMenu();
    void AskClear(const QString &text, bool clearAll, bool pageParams);
    void ClearLog(const Json::Value &params);
    void ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible>);
    void PreDownload(const Json::Value &params, int count);
    void CheckDownloadBack(bool ok, const Json::Value &reply, const Json::Value &params,
                           QSharedPointer<Destructible>);
    // Starts the next request of the play chain (aborting the pending one).
    void LoadCamRecordings(int crvId, int cameraId, int eventTime);
    void SetPlayReq(int reqId);
    void NoRecording();

    QStandardItemModel *m_model = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvTable *m_table = nullptr;
    LogEventLogDelegate *m_delegate = nullptr;
    LogEventLogFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvLoadingMask *m_loadingMask = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvMenuButton *m_clearMenu = nullptr;
    QPushButton *m_clearCategory = nullptr;
    QPushButton *m_clearAll = nullptr;
    QPushButton *m_clearFilteredCategory = nullptr;
    QPushButton *m_clearFiltered = nullptr;
    BorvMenuButton *m_downloadMenu = nullptr;
    QPushButton *m_downloadCategory = nullptr;
    QPushButton *m_downloadAll = nullptr;
    QPushButton *m_downloadFilteredCategory = nullptr;
    QPushButton *m_downloadFiltered = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    BorvMenuButton *m_modeMenu = nullptr;
    BorvTickButton *m_dateItem = nullptr;
    BorvTickButton *m_levelItem = nullptr;
    BorvTickButton *m_serverItem = nullptr;
    QString m_categType = QStringLiteral("date");
    Json::Value m_pageParams = Json::Value(Json::objectValue);
    int m_entryTotal = 0;
    Json::Value m_downloadParams = Json::Value(Json::objectValue);
    int m_downloadCount = 0;
    QString m_downloadType;
    QString m_reselectKey;
    bool m_activated = false;
    bool m_silent = false;
    int m_busy = 0;
    bool m_filtered = false;
    int m_clearReqId = 0;
    int m_checkReqId = 0;
    int m_playReqId = 0;
};
