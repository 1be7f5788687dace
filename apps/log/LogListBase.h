#pragma once
// The frame both lists of the log centre stand on: the system log (LogListWidget) and the event
// log (LogEventLogWidget). Each is a paged table (50 rows) beside the category tree, by day, by
// level or, on a central-management host, by recording server first, with a filter
// (LogFilterBase) and its condition bar, "Clear" and "Download" menus, push updates and a
// grouping menu. The base holds the tool bar, the category frame and its page, the store, the
// request parameters, the masking, the grouping, the push handling, the silent refresh that
// keeps the selected row, clearing and downloading; a subclass gives its requests, its rows,
// its filter, its table and the texts of its columns.
//
// Contract: the first show activates the list (counts, then the selected entry's first page).
// Request parameters are the filter's committed ones, the store's base parameters and the
// selected entry's part ("from"/"to" a day's overlap, "level", "crvId"). A push reloads the
// counts and, when its record falls into the selected entry (or asks for a refresh), the page
// silently, keeping the selected row by key ("<crvId>_<id>"); with no entry selected the page
// holds every record, so any new one reloads it. A refused clear shows "The operation failed."
// and keeps the list; a refused download check shows the server's error and queues nothing.
// Pending requests are aborted when the list goes. GUI thread only.

#include <QString>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"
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
class QAbstractItemDelegate;
class Destructible;
class LogFilterBase;
class QPushButton;
class QShowEvent;
class QStandardItemModel;

class LogListBase : public QWidget,
                    public BorvCategoryDelegate,
                    public BorvWsUpdateDelegate,
                    public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The rows one page asks the server for.
    static constexpr int kPageSize = 50;

    // What tells the two lists apart in the frame.
    struct Setup
    {
        const char *listMethod;
        int listVersion;
        const char *clearMethod;
        int clearVersion;
        const char *checkMethod;  // whether a download can start
        const char *countMethod;
        const char *records;  // the reply's member of the records
        WEBSOCKET_MSG_CMD pushCmd;
        const char *pushMember;  // the push data's member of the new records
        const char *timeMember;  // a record's time
        bool levels;             // whether a record's "type" places it in a level entry
        const char *helpTopic;
        int keyColumn;  // where a row keeps its key
        int keyRole;
        int downloadFileType;
        const char *downloadName;  // the file's name without ".html" or ".zip"
        bool timezoneOffset;       // whether a download says the client's zone
        // The slots of the menus' rows.
        const char *clearCategorySlot, *clearAllSlot, *clearFilteredCategorySlot, *clearFilteredSlot;
        const char *downloadCategorySlot, *downloadAllSlot, *downloadFilteredCategorySlot,
            *downloadFilteredSlot;
    };
    ~LogListBase() override;

    void Activate();
    void Deactivate() {}
    bool IsActivated() const { return m_activated; }
    void SetAsDefaultUi();
    // "date" and "log_type" switch the grouping; other values are ignored.
    void SetCategoryType(const QString &type);
    QString GetCategoryType() const { return m_categType; }
    virtual void RetranslateUi();
    QString GetHelpIndex() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;

    bool IsInEntry(const Json::Value &record, const Json::Value &entry) const;
    void SilentRefresh();

    // ---- The rules without widgets ----
    // The rule of the count reply: the servers' counts, or the days' (and, with levels, the
    // levels') counts.
    static Json::Value CategRuleOf(const QString &categType, bool levels);
    static Json::Value EmptyCateg();
    static CompareFn CompareFor(const QString &categType);
    // Merges the selected entry's part into params (nothing for an entry of the wrong form or
    // the "all" entry).
    static void GetParamsFromEntry(const Json::Value &entry, Json::Value &params);
    // Whether a record lies in the entry: every record lies in the "all" entry and in none at
    // all (an entry that is no object, or has no "entry": the page then holds the whole
    // result); else by its day (timeMember in [from_start, from_end)), its level ("type",
    // with levels) or its server ("crvId", 0 when missing). A record that is no object lies
    // nowhere.
    static bool IsRecordInEntryOf(const Json::Value &record, const Json::Value &entry,
                                  const QString &categType, const char *timeMember, bool levels);
    // Whether a push asks for a reload of the entry's page (a record of the entry, or a
    // "refresh" element, in the data's member); outside tells whether it held a record of
    // another entry.
    static bool PushTouchesEntryOf(const Json::Value &data, const char *member, const Json::Value &entry,
                                   const QString &categType, const char *timeMember, bool levels,
                                   bool &outside);
    // The record's row key, "<crvId>_<id>".
    static QString RowKey(const Json::Value &record);
    // The expected size of a download of count entries.
    static qint64 DownloadSize(int count);

    // The parts, for the window, the shortcuts and the tests.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    const Json::Value &GetDownloadParams() const { return m_downloadParams; }
    int GetDownloadCount() const { return m_downloadCount; }
    QString GetDownloadFileType() const { return m_downloadType; }
    int GetEntryTotal() const { return m_entryTotal; }
    bool IsFiltered() const { return m_filtered; }
    // Controls by name ("clearMenu", "clearCategory", "clearAll", "clearFilteredCategory",
    // "clearFiltered", the same for "download", "filter", "modeMenu", "date", "level", "server");
    // a menu's row asked for is made with its menu.
    QWidget *GetControl(const QString &name) const;

signals:
    void SigMaskAll();
    void SigUnmaskAll();

public slots:
    void SlotBeforeLoad(const BorvWebApiStore *store);
    virtual void SlotLogLoad(const BorvWebApiStore *store, const RecordPtrList &records) = 0;
    void SlotLogLoadCallback(const RecordPtrList &records, bool success);
    void OnBeforeCategoryLoad();
    void OnCategoryLoad();
    void SlotModeDate();
    void SlotModeType();
    void SlotModeServer();
    void SlotChangeCurrentCateg(bool toServerLevel);
    virtual void SlotSetFilterParam(int serverId) = 0;
    void SlotUpdateCondition();
    virtual void SlotClearCondition() = 0;
    void SlotRefresh();
    void SlotPageBtnClicked(PAGEBAR_BUTTON button);
    void SlotDateChanged();
    void SlotConfirmDownload(const QString &type);

protected:
    LogListBase(QWidget *parent, const Setup &setup);
    void showEvent(QShowEvent *event) override;

    // The store of the list's pages, with these base parameters (JSON text) and required record
    // members.
    void InitLogStore(const char *base, const std::set<std::string> &fields);
    // The tool bar, the condition bar, the category frame with its page and the layout. With
    // lateRows the rows of the menus past the category ones and the grouping ticks are made with
    // their menu, when it is first opened or asked for; else at once.
    void InitFrame(bool lateRows);
    void InitLoadingMask();
    // The table, when a list makes it only once rows come (or it is asked for).
    virtual void MakeTable() {}
    // A grid table over the model, as the page's grid, painted by the delegate made for it.
    void NewTable(const std::function<QAbstractItemDelegate *(BorvTable *)> &delegateOf);

    // The filter once made (null before), and made now.
    virtual LogFilterBase *FilterMade() const = 0;
    virtual LogFilterBase *FilterBuilt() = 0;
    virtual Json::Value CommittedFilterParams() const;
    virtual QStringList HeaderTexts(bool timeOnly) const = 0;
    // What a list adds to activation, to an applied condition on a central-management host, and
    // to a push whose record lies outside the selected entry.
    virtual void OnActivate() {}
    virtual void OnConditionOnHost() {}
    virtual void OnPushOutside(const Json::Value &entry) { Q_UNUSED(entry); }
    // Which rows the menus show: the filtered ones or the plain ones.
    virtual void UpdateButtonStatus();
    // Which grouping ticks show: "Server" in category "server", else "Date" and "Level".
    void UpdateMenu();
    // The rows of the menus as the last load left them.
    void ShowMenuRows();

    Json::Value GetFilterParams(const Json::Value &entry, int page);
    Json::Value FilteredParamsWithoutEntry();
    void UpdateTable();
    // The start of a page's load: column timeColumn's header for the times the rows show (time
    // only while one day is chosen), and no rows; whether times show alone.
    bool BeginPage(int timeColumn);
    // The end of a page's load: the row to make current, the entry total shown, the empty hint,
    // the category rows, the condition bar and the menus.
    void ShowPage(int selectRow);
    void UpdateConditionBar();
    bool IsTimeOnly() const;

    void AskClear(const QString &text, bool clearAll, const Json::Value *entryParams);
    void AskClearAll();
    void AskClearCategory(bool filtered, const Json::Value &entryParams);
    void AskClearFiltered();
    void SendClear(const Json::Value &params);
    // Keeps what a download takes and opens the file-type choice.
    void PrepareDownload(const Json::Value &params, int count);

    Setup m_setup;
    QStandardItemModel *m_model = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvTable *m_table = nullptr;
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
    int m_entryTotal = 0;
    Json::Value m_downloadParams = Json::Value(Json::objectValue);
    int m_downloadCount = 0;
    QString m_downloadType;
    QString m_reselectKey;
    bool m_activated = false;
    bool m_silent = false;
    int m_busy = 0;
    bool m_filtered = false;
    // What the rows made late take when made: the filtered rows shown in place of the plain ones
    // (as the last load left them), the category rows enabled, the plain rows "all" enabled,
    // the level tick in place of the date tick, and the server tick in place of both (-1: all
    // three, as until the category first changes its level).
    bool m_rowsFiltered = false;
    bool m_categoryRowsEnabled = true;
    bool m_allRowsEnabled = true;
    bool m_levelTicked = false;
    int m_serverMenu = -1;
    int m_clearReqId = 0;
    int m_checkReqId = 0;

private:
    void BuildClearRows();
    void BuildDownloadRows();
    void BuildModeRows();
    void UpdateModeTicks();
    void RetranslateMenuRows();
    void SetMode(const QString &categ, bool levelTicked);
    void ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &params,
                      QSharedPointer<Destructible>);
    void CheckDownloadBack(bool ok, const Json::Value &reply, const Json::Value &params,
                           QSharedPointer<Destructible>);
};
