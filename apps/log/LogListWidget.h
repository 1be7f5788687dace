#pragma once
// The system log tab of the log centre: the server's system log as a paged table (50 rows)
// beside the category tree, by day, by level, or on a central-management host by recording
// server first. A filter (LogFilter) with its condition bar, downloads as HTML or Excel files,
// clearing, the detail window of an entry's link, push updates ("logUpdate") and desktop
// shortcuts to a category.
//
// Contract: the first show activates the list (counts, then the selected entry's first page).
// Request parameters are the filter's committed ones, the base parameters of the store and the
// selected entry's part ("from"/"to" a day's overlap, "level", "crvId"); a push reloads the counts
// and, when its record falls into the selected entry (or asks for a refresh), the page silently,
// keeping the selected row by key ("<crvId>_<id>"). A refused clear shows "The operation
// failed." and keeps the list; a refused download check shows the server's error and queues
// nothing. Pending requests are aborted when the list goes. GUI thread only.

#include <QPointer>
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
class LogCustomShortcutCreator;
class LogCustomShortcutLauncher;
class LogDelegate;
class LogFilter;
class QModelIndex;
class QPushButton;
class QStandardItemModel;

class LogListWidget : public QWidget,
                      public BorvCategoryDelegate,
                      public BorvWsUpdateDelegate,
                      public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The log rows one page asks the server for.
    static constexpr int kPageSize = 50;
    enum COLUMN : int
    {
        COL_LEVEL = 0,
        COL_TIME = 1,
        COL_SERVER = 2,
        COL_USER = 3,
        COL_EVENT = 4,
    };

    explicit LogListWidget(QWidget *parent);
    ~LogListWidget() override;

    void Activate();
    void Deactivate() {}
    bool IsActivated() const { return m_activated; }
    void LaunchCustom(const Json::Value &params);
    void SetAsDefaultUi();
    void SetCategoryType(const QString &type);
    QString GetCategoryType() const { return m_categType; }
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

    // The rules without widgets.
    static Json::Value CategRule(const QString &categType);
    static Json::Value EmptyCateg();
    static CompareFn CompareFor(const QString &categType);
    // Merges the selected entry's part into params (nothing for an entry of the wrong form or
    // the "all" entry).
    static void GetParamsFromEntry(const Json::Value &entry, Json::Value &params);
    static bool IsRecordInEntry(const Json::Value &record, const Json::Value &entry, const QString &categType);
    // Whether a "logUpdate" push asks for a reload of the entry's page (a record of the entry or a
    // "refresh" element); outside tells whether it held a record of another entry.
    static bool PushTouchesEntry(const Json::Value &data, const Json::Value &entry, const QString &categType,
                                 bool &outside);
    // The record's row key, "<crvId>_<id>".
    static QString RowKey(const Json::Value &record);
    // The expected size of a download of count entries.
    static qint64 DownloadSize(int count);

    // The parts, for the window, the shortcuts and the tests.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    QStandardItemModel *GetModel() const { return m_model; }
    // The table, made now when no load has brought rows yet.
    BorvTable *GetTable() const;
    bool HasTable() const { return m_table != nullptr; }
    // The filter, built now when its panel was never opened.
    LogFilter *GetFilter();
    bool HasFilter() const { return m_filter != nullptr; }
    // Whether any menu has made its late rows (the clear and download rows past the category
    // ones, the view ticks); GetControl makes the rows it is asked for.
    bool HasMenuRows() const { return m_clearAll || m_downloadAll || m_dateItem; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    LogCustomShortcutCreator *GetShortcutCreator() const { return m_shortcutCreator; }
    LogCustomShortcutLauncher *GetShortcutLauncher() const { return m_shortcutLauncher; }
    const Json::Value &GetLastLoadParams() const { return m_lastParams; }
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
    void SlotOpenLogDetailWin(const QModelIndex &index);
    void SlotClearAll();
    void SlotClearCategory();
    void SlotClearFiltered();
    void SlotDownloadAll();
    void SlotDownloadCategory();
    void SlotDownloadFiltered();
    void SlotConfirmDownload(const QString &type);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitLogStore();
    void InitUi();
    void UpdateTable();
    void EnsureTable();
    Json::Value GetFilterParams(const Json::Value &entry, int page);
    Json::Value CommittedFilterParams() const;
    Json::Value FilteredParamsWithoutEntry();
    void UpdateConditionBar();
    void UpdateButtonStatus();
    // The clear and download rows shown as the last load left them (m_rowsFiltered).
    void ShowMenuRows();
    void UpdateMenu();
    // The menus' rows made with their menu (SetLateRows), in the states kept until then.
    void BuildClearRows();
    void BuildDownloadRows();
    void BuildModeRows();
    void UpdateModeTicks();
    void RetranslateMenuRows();
    void AskClear(const QString &text, bool clearAll, bool lastParams);
    void SendClear(const Json::Value &params);
    void ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible>);
    void OpenDownloadWin();
    void CheckDownloadBack(bool ok, const Json::Value &reply, const Json::Value &params,
                           QSharedPointer<Destructible>);

    QStandardItemModel *m_model = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvTable *m_table = nullptr;
    bool m_tableOnCms = false;  // the host kind seen at building, which the server column follows
    LogDelegate *m_delegate = nullptr;
    LogFilter *m_filter = nullptr;
    Json::Value m_untouchedParams;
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
    Json::Value m_lastParams = Json::Value(Json::objectValue);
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
    // (as the last load left them), the category rows enabled, the level tick in place of the
    // date tick, and the server tick in place of both (-1: all three, as until the category
    // first changes its level).
    bool m_rowsFiltered = false;
    bool m_categoryRowsEnabled = true;
    bool m_levelTicked = false;
    int m_serverMenu = -1;
    bool m_levelCheck = true;
    int m_clearReqId = 0;
    int m_checkReqId = 0;
    LogCustomShortcutCreator *m_shortcutCreator = nullptr;
    LogCustomShortcutLauncher *m_shortcutLauncher = nullptr;
};
