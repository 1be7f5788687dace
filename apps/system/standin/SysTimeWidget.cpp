/*
 * Passes its parent to SysStandInPage, which builds the whole page.
 */
#include "apps/system/standin/SysTimeWidget.h"

SysTimeWidget::SysTimeWidget(QWidget *parent) : SysStandInPage(parent)
{
}
