#pragma once
// "I/O Module Search Result": the LAN search of the device page's search button. The server
// searches its network: "Start" of "BORV.Vantory.IOModule.Search" gives the search's "pid",
// then "InfoGet" collects the results from the offset already received, one poll a second
// (kSearchPollMs after each answer), until the server says the search is over, a poll fails or
// the search has run kSearchLimitMs (the window then says it stopped). A result is a row of
// the sortable table (every column sorts and filters as its text), the first of each address;
// one without an address is dropped. The keyword filters all columns. OK or a double click
// hands the row shown selected to SigItemSelected (IOModuleEditorRules::SearchSelection) and
// closes the window. "No I/O module available." stands in for an empty table once no search
// runs. Deletes itself when closed; a pending request is aborted then and the poll timer dies
// with it. At most one request is outstanding. GUI thread only.

#include <QSet>
#include <QVariantMap>

#include <json/json.h>

#include <functional>

#include "apps/iomodule/IOModuleEditorRules.h"
#include "widget/window/BorvWindow.h"

class BorvHintPanel;
class BorvTabFilterTextBar;
class BorvTabWidget;
class BorvTable;
class Destructible;
class QSortFilterProxyModel;
class QStackedLayout;
class QStandardItemModel;
class QTimer;

class IOModuleSearchWindow : public BorvWindow
{
    Q_OBJECT
public:
    IOModuleSearchWindow();
    ~IOModuleSearchWindow() override;

    // The clock the search's time limit is read on (milliseconds, monotonic); a test's own.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // The wait between two polls (kSearchPollMs unless a test shortens it).
    void SetPollInterval(int ms);

    bool IsSearching() const { return m_searching; }
    int GetOffset() const { return m_offset; }
    bool IsShowingEmpty() const;
    bool IsTimeLimitReached() const { return m_timeLimitReached; }
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    QSortFilterProxyModel *GetProxy() const;
    BorvTabFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }

    // Adds the found modules (the step of an InfoGet answer); ClearResults empties the table (a
    // new search's first step).
    void AddResults(const QList<IOModuleEditorRules::SearchResult> &results);
    void ClearResults();

    void StartCallback(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void InfoGetCallback(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

signals:
    void SigItemSelected(const QVariantMap &InfoMap);

public slots:
    void SlotUpdateOkBtn();
    void SlotSelected();
    void SlotStartSearch();
    void SlotSearch();
    void SlotFilterResult(const QString &strKeyword);

private:
    void StopSearch();
    void UpdateEmptyState();

    int m_pid = 0;
    int m_offset = 0;
    bool m_searching = false;
    bool m_timeLimitReached = false;
    int m_reqId = 0;
    qint64 m_startMs = 0;
    std::function<qint64()> m_clock;
    QSet<QString> m_ips;
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvTabWidget *m_tabs = nullptr;
    BorvTabFilterTextBar *m_filter = nullptr;
    QTimer *m_pollTimer = nullptr;
};
