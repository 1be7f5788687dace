/*
 * Stores the page mode, which does not affect the shown text.
 */
#include "apps/system/standin/SysNetworkWidget.h"

SysNetworkWidget::SysNetworkWidget(QWidget *parent, SysNetwork::PageMode mode)
    : SysStandInPage(parent), m_mode(mode)
{
}
