#pragma once
// The "Network" tab of the system-settings window: the server's network interfaces, bonds
// first and then the Ethernet ports, as card rows (NetworkListDelegate) that expand to their
// addressing and link state, a bond's to the table of its ports too. The list is loaded by the
// network-setting helper when the tab is built, and while the tab is shown again every
// kRefreshMs (a tab shown again after another loads at once); each load rewrites the rows in
// place, so the selection and the expanded rows stay. Edit (also a double click or the row
// menu's "Edit") opens the interface editor for the one selected row (the refresh holds while it
// is open; closed, the list loads unless a save has just loaded it); Manage holds "Service
// Order", which opens the service-order window (the refresh goes on meanwhile).
//
// Until the first list arrives the tab asks for the window's mask. A failed first load says so
// in the tab with "Retry" (the refresh goes on behind it, and the first load that succeeds shows
// the list); a failed later load keeps the rows as they were.
//
// Init builds the tab (the window calls it once). GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetworkEditWindow.h"

class BorvButton;
class BorvButtonBar;
class BorvListView;
class BorvMenuButton;
class NetSettingHelper;
class NetworkListDelegate;
class QPushButton;
class QStandardItemModel;
class QTimer;
class SysLoadFailedPanel;

class SysNetworkWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 5000;

    SysNetworkWidget(QWidget *parent, SysNetwork::PageMode mode);
    ~SysNetworkWidget() override;

    void Init();
    void RetranslateUi();
    // Shows two list replies as the server's would be shown (the gallery), without loading.
    void ApplyLists(const Json::Value &ethernet, const Json::Value &bonds);
    // Shows a failed first load (the gallery).
    void ApplyFailedLoad();

    SysNetwork::PageMode GetPageMode() const { return m_mode; }
    // For tests and the gallery.
    bool IsInitialised() const { return m_initialised; }
    bool IsLoading() const { return m_loading; }
    bool IsLoadFailed() const;
    NetSettingHelper *GetHelper() const { return m_helper; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvListView *GetListView() const { return m_list; }
    NetworkListDelegate *GetDelegate() const { return m_delegate; }
    BorvButtonBar *GetButtonBar() const { return m_bar; }
    BorvButton *GetEditButton() const { return m_edit; }
    BorvMenuButton *GetManageButton() const { return m_manage; }
    QPushButton *GetServiceOrderEntry() const { return m_serviceOrder; }
    QTimer *GetTimer() const { return m_timer; }
    SysLoadFailedPanel *GetFailedPanel() const { return m_failed; }
    // The open interface editor, null when none.
    NetworkEditWindow *GetEditor() const { return m_editor; }

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();

public slots:
    void SlotLoadNetWorkDone();
    void SlotLoadNetWorkFailed(const QString &strErrMsg);
    void SlotToggleExpList(QModelIndex index);
    void SlotUpdateBtnStatus();
    void SlotEditNetwork();
    void SlotEditServiceOrder();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildUi();

    SysNetwork::PageMode m_mode;
    NetSettingHelper *m_helper = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvListView *m_list = nullptr;
    NetworkListDelegate *m_delegate = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvButton *m_edit = nullptr;
    BorvMenuButton *m_manage = nullptr;
    QPushButton *m_serviceOrder = nullptr;
    QTimer *m_timer = nullptr;
    SysLoadFailedPanel *m_failed = nullptr;
    QPointer<NetworkEditWindow> m_editor;
    bool m_loading = true;
    bool m_initialised = false;
    // A save from the open editor has loaded the list (or moves the server): its close does not.
    bool m_savedWhileEditing = false;
};
