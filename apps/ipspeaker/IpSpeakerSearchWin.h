#pragma once
// "Speaker search results": the information page's LAN search. It starts a search
// (IpSpeakerSearcher) as it opens and adds each speaker found as a row of a sortable table
// (Brand, Model, IP address, Port, MAC address; the address sorts numerically with host names
// after, the port as six digits, "N/A" for none) that the filter box filters over every column,
// case-insensitive. While it searches the bar says "Searching..." and OK and Search wait; once
// the search ends an empty table says "No speakers were found." and a failed one says so too.
// Search searches again from an empty table. OK or a double click hands the selected row's
// brand, model, address and port (the shown port read as a number: "N/A" is 0) to the page
// manager's SetSeachResult and closes. Rows are kept up to IpSpeakerEditorRules::
// kMaxSearchResults a search. Deletes itself when closed; the request in flight is cancelled
// and the poll timer stopped with its searcher. GUI thread only.

#include <QPointer>
#include <QRect>

#include "apps/ipspeaker/IpSpeakerSearchData.h"
#include "widget/window/BorvWindow.h"

class BorvFilterTextBar;
class BorvTable;
class IpSpeakerPageMgr;
class IpSpeakerSearcher;
class QSortFilterProxyModel;
class QStandardItemModel;

class IpSpeakerSearchWin : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kMinWidth = 850;
    static constexpr int kMinHeight = 550;

    explicit IpSpeakerSearchWin(IpSpeakerPageMgr *mgr);
    ~IpSpeakerSearchWin() override;

    // Its size bounded by a client screen's desktop (the screen less its taskbar); an empty
    // desktop leaves it as it is.
    void FitInDesktop(const QRect &desktop);
    void StartSearch();
    void AddTableRow(const IpSpeakerSearchData &data);

    IpSpeakerSearcher *GetSearcher() const { return m_searcher; }
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    QSortFilterProxyModel *GetProxy() const;
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    // Whether the empty table's words ("No speakers were found.") are shown.
    bool IsShowingEmpty() const;
    // The bottom bar's words ("" when it says nothing).
    QString GetStatusText() const;

public slots:
    void SlotItemSelected();
    void SlotUpdateOkBtn();
    void SlotSearchStopped();
    void SlotSearchFailed();
    void SlotRefresh();
    void SlotUpdateTable(IpSpeakerSearchData Data);
    void SlotUpdateFilter(const QString &strFilterText);

private:
    void UpdateEmptyHint();

    QPointer<IpSpeakerPageMgr> m_mgr;
    BorvTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    IpSpeakerSearcher *m_searcher = nullptr;
    int m_rowsThisSearch = 0;
};
