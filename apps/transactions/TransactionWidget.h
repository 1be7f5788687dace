#pragma once
// The Transactions app's window (app type 44, "Transactions"): a tab widget with the device list
// (TransListPage), the transaction history, the archive settings and the advanced settings; the
// last three are marked stand-ins in this version (the history one lists the newest transactions,
// TransHistoryStandInPage; the others TransStandInPage), the archive tab enabled only
// for a user who may edit archive settings. One loading mask serves the pages: each page's last
// request is kept and the mask stays while any of them asks for it, so it lifts only after every
// loading page has finished, a failed load included. When the server list has loaded the device
// list reloads in full. ManualSelect selects a device on the device tab without changing the
// current tab (the alert settings call it for a POS alert). The title and tab labels are set once.
// Created by the window manager through the app's factory; at most one window. GUI thread only.

#include <QHash>
#include <QPointer>

#include "widget/BorvAppWindow.h"

class BorvTabWidget;
class ScreenBaseIf;
class TransListPage;
class TransHistoryStandInPage;
class TransStandInPage;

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

    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void RetranslateUi() override {}
    void Abort() override {}

    TransListPage *GetListPage() const { return m_listPage; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    TransHistoryStandInPage *GetHistoryPage() const { return m_historyPage; }
    // Whether any page's last request asks for the mask.
    bool IsMaskRequested() const;

public slots:
    void ManualSelect(int devId);
    void SlotRefresh(bool blSuccess);
    void SlotUpdateMask(bool blMask);

private:
    BorvTabWidget *m_tabs = nullptr;
    TransListPage *m_listPage = nullptr;
    TransHistoryStandInPage *m_historyPage = nullptr;
    TransStandInPage *m_archivePage = nullptr;
    TransStandInPage *m_advancedPage = nullptr;
    QHash<QObject *, bool> m_maskRequests;
};
