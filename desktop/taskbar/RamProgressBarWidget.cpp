/*
 * Supplies only the title and image key; the base does the rest.
 */
#include "desktop/taskbar/RamProgressBarWidget.h"

#include "skin/Skin.h"

RamProgressBarWidget::RamProgressBarWidget(QWidget *parent)
    : ProgressBarWidget(parent, QStringLiteral("RAM"), SKIN_RESOURCE_MONITOR::STYLE_RAM_ICON)
{
}
