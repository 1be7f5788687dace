#pragma once
// The Transactions app's window (app type 44, "Transactions"): a tab widget with the device list
// (TransListPage), the transaction history (TransHistoryPage), the archive settings and the
// advanced settings (TransArchivePage, TransAdvancedPage; the history, the archive and the
// advanced page made and loaded when their tab is first shown or they are asked for), the archive tab enabled and
// its servers checked at opening (TransShareCheck) only for a user who may edit archive
// settings; when the check finds a server whose transaction folder is not set, the window turns
// to the archive tab on that server. Saving the
// advanced settings reloads the history. One loading mask serves the list, history and archive
// pages (the advanced page masks the window itself): each page's last
// request is kept and the mask stays while any of them asks for it, so it lifts only after every
// loading page has finished, a failed load included. When the server list has loaded the device
// list and the history reload. ManualSelect selects a device on the device tab without changing the
// current tab; OpenAtDevice is how the live view's alert settings reach it for a POS alert (the
// open window, else a new one on the caller's screen, shown). The title and tab labels are set once.
// Created by the window manager through the app's factory; at most one window. GUI thread only.

#include <QHash>
#include <QPointer>

#include "widget/window/BorvAppWindow.h"

class BorvLazyTabPage;
class BorvTabWidget;
class ScreenBaseIf;
class TransListPage;
class TransHistoryPage;
class TransAdvancedPage;
class TransArchivePage;

class TransactionWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kDeviceTab = 0;
    static constexpr int kHistoryTab = 1;
    static constexpr int kArchiveTab = 2;
    static constexpr int kAdvancedTab = 3;

    TransactionWidget(int serverId, ScreenBaseIf *screen);
    ~TransactionWidget() override;

    // The Transactions window with the device selected on its device tab, shown; null when no
    // window manager runs.
    static TransactionWidget *OpenAtDevice(QWidget *from, int devId);

    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void RetranslateUi() override {}
    void Abort() override {}

    TransListPage *GetListPage() const { return m_listPage; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    // The history, made now when its tab was never shown.
    TransHistoryPage *GetHistoryPage();
    bool IsHistoryPageMade() const { return m_historyPage != nullptr; }
    // The archive page, made now when its tab was never shown.
    TransArchivePage *GetArchivePage();
    bool IsArchivePageMade() const { return m_archivePage != nullptr; }
    // The advanced page, made now when its tab was never shown.
    TransAdvancedPage *GetAdvancedPage();
    bool IsAdvancedPageMade() const { return m_advancedPage != nullptr; }
    // Whether any page's last request asks for the mask; whether that page's does.
    bool IsMaskRequested() const;
    bool IsMaskRequestedBy(QObject *page) const;

public slots:
    void ManualSelect(int devId);
    void SlotRefresh(bool blSuccess);
    void SlotUpdateMask(bool blMask);
    void SlotCheckInvalidPage(int FailedId);

private:
    // Saving the advanced settings reloads the history, once both pages are made.
    void JoinAdvancedToHistory();

    BorvTabWidget *m_tabs = nullptr;
    TransListPage *m_listPage = nullptr;
    TransHistoryPage *m_historyPage = nullptr;
    // The history tab's stand-in until the page is made.
    BorvLazyTabPage *m_historyTab = nullptr;
    TransArchivePage *m_archivePage = nullptr;
    BorvLazyTabPage *m_archiveTab = nullptr;
    TransAdvancedPage *m_advancedPage = nullptr;
    BorvLazyTabPage *m_advancedTab = nullptr;
    QHash<QObject *, bool> m_maskRequests;
};
