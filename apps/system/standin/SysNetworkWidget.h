#pragma once
// Stand-in: the "Network" tab of the system-settings window until the network interface tab
// (interfaces, bonds and their editor) replaces it. Shows that the page is not available.

#include "apps/system/standin/SysStandInPage.h"

namespace SysNetwork {
// 0 the network of the server the window works on, 1 a decoder device's own network.
enum PageMode : int
{
    PAGE_MODE_CRVM = 0,
    PAGE_MODE_LMX = 1,
};
}  // namespace SysNetwork

class SysNetworkWidget : public SysStandInPage
{
    Q_OBJECT
public:
    SysNetworkWidget(QWidget *parent, SysNetwork::PageMode mode);

    SysNetwork::PageMode GetPageMode() const { return m_mode; }

private:
    SysNetwork::PageMode m_mode;
};
