/*
 * Passes its parent to SysStandInPage, which builds the whole page.
 */
#include "apps/system/standin/SysFirmwareWidget.h"

SysFirmwareWidget::SysFirmwareWidget(QWidget *parent) : SysStandInPage(parent)
{
}
