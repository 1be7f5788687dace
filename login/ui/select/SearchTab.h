#pragma once
// The Search tab of the server selection: the servers a search of the local network finds,
// pulled from the search worker (in the LAN search thread) once a second while the search runs.
// A search starts as soon as the tab is built and again on the Search button, which stays
// disabled while one runs. A row's address column sorts numerically (role 256) and carries
// the port (role 257). Destroying the tab stops the worker, which its thread then deletes.
// GUI thread only.

#include "login/ui/select/ServerSelectionTab.h"

struct INFO_CRV;
class BorvButton;
class CrvSearch;
class QTimer;

class SearchTab : public ServerSelectionTab
{
    Q_OBJECT
public:
    explicit SearchTab(QWidget *parent);
    ~SearchTab() override;

    bool IsSearching() const;
    BorvButton *GetSearchButton() const { return m_searchButton; }

signals:
    void SigSearchingStatusChanged();

public slots:
    void SlotStartCrvSearch();
    void SlotCrvSearchDone();
    void SlotRefreshTable();
    void EmitSelection() override;

protected:
    void InitButtonBar() override;
    void InitTableWidget() override;
    void CheckShowEmptyStyle() override;

private:
    void AddRowToCrvSearchTable(const INFO_CRV &info);

    CrvSearch *m_search = nullptr;
    QTimer *m_refreshTimer = nullptr;
    BorvButton *m_searchButton = nullptr;
};
