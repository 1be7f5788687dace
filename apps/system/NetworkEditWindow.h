#pragma once
// The "Edit Network" window of the network tab for one interface row: the IPv4 page and, unless
// the helper edits the basic settings only, the IPv6 and 802.1X pages. The IPv6 and 802.1X pages
// load when the window is first shown (one request group, the window masked meanwhile). Save saves
// the changed pages in parallel: IPv4 through the helper, the other pages by their own requests
// (one group); when both have answered, the first error (IPv4, then IPv6, then 802.1X) shows in
// the status line with the name of its page, else the window closes. A refused Save goes to the
// first invalid field on its own tab and names it; Close and the header's close ask when a page
// holds a change. Deleted when closed. GUI thread only.

#include <QModelIndex>

#include "apps/system/NetInterfaceInfo.h"
#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class NetEditAuth;
class NetEditIPv6;
class NetEditTabBase;
class NetSettingHelper;
class NetworkIPv4;

class NetworkEditWindow : public BorvWindow
{
    Q_OBJECT
public:
    NetworkEditWindow(QModelIndex index, NetSettingHelper *helper);

    // For tests.
    BorvTabWidget *GetTabs() const { return m_tabs; }
    NetworkIPv4 *GetIPv4Page() const { return m_ipv4; }
    NetEditIPv6 *GetIPv6Page() const { return m_ipv6; }
    NetEditAuth *GetAuthPage() const { return m_auth; }
    bool IsLoaded() const { return m_loaded; }
    // For the gallery: the pages count as loaded (their replies applied by hand); the first show
    // asks nothing.
    void SetLoaded() { m_loaded = true; }
    bool IsSaving() const { return m_ipv4Pending || m_otherPending; }
    // The text a failed save shows (empty when every save succeeded).
    QString SaveErrorText() const;

public slots:
    void SlotCheckBeforeClose();
    void SlotCheckBeforeSave();
    void SlotSaveNetwork();
    void SlotSaveIPv4Done();
    void SlotSaveOtherDone();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Load();
    void CheckSaveResult();

    NetInterfaceInfo m_info;
    NetSettingHelper *m_helper;
    BorvTabWidget *m_tabs = nullptr;
    NetworkIPv4 *m_ipv4 = nullptr;
    NetEditIPv6 *m_ipv6 = nullptr;
    NetEditAuth *m_auth = nullptr;
    bool m_ipv4Pending = false;
    QList<NetEditTabBase *> m_savedPages;  // the pages whose save is out
    bool m_otherPending = false;
    bool m_loaded = false;
};
