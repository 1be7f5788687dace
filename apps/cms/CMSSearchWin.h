#pragma once
// "Server Search Results": the LAN search window of the settings pages' search button. It
// searches at once, lists the found servers in the single form of the search table, narrows them
// by the filter bar's text and hands the chosen server to the page manager
// (CMSPageMgr::SetSearchCrvRecord), then closes. A server that cannot be added shows why and the
// window stays; a server whose central management is off (and whose version is the host's)
// opens the enable window first, whose success turns the row into an addable server. The hint
// "No servers were found." stands in for an empty filtered list once the search has stopped.
// Deletes itself when closed. GUI thread only.

#include <QPointer>

class BorvFilterTextBar;
class BorvHintPanel;
class CMSPageMgr;
class CMSSearchTable;
class EnableCMSWin;
class QModelIndex;
class QStackedLayout;

#include "widget/window/BorvWindow.h"

class CMSSearchWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit CMSSearchWin(CMSPageMgr *pageMgr);

    void StartSearch();
    void OpenEnableCMSWin();

    CMSSearchTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    QStackedLayout *GetStack() const { return m_stack; }
    // The enable window opened last (null once it has closed).
    EnableCMSWin *GetEnableWin() const;

public slots:
    void SlotUpdateStackLayout();
    void SlotCrvSelected();
    void SlotSearchStopped();
    void SlotUpdateOkButton();
    void SlotCheckEnableCMS(const QModelIndex &Index);
    void SlotRefresh();

private:
    void InitUi();
    void InitButtonBar();
    void InitSearchContent();
    void InitBottomBar();

    QPointer<CMSPageMgr> m_pageMgr;
    BorvFilterTextBar *m_filter = nullptr;
    CMSSearchTable *m_table = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedLayout *m_stack = nullptr;
    QPointer<EnableCMSWin> m_enable;
};
