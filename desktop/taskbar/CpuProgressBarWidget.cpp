/*
 * Passes the fixed title and icon style to the base bar.
 */
#include "desktop/taskbar/CpuProgressBarWidget.h"

#include "skin/Skin.h"

CpuProgressBarWidget::CpuProgressBarWidget(QWidget *parent)
    : ProgressBarWidget(parent, QStringLiteral("CPU"), SKIN_RESOURCE_MONITOR::STYLE_CPU_ICON)
{
}
