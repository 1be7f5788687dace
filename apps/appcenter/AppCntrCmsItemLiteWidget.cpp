/*
 * Closes the window that holds the tile when GetAppCrvId gives a non-zero id for it; with 0 or no
 * window found, nothing happens.
 */
#include "apps/appcenter/AppCntrCmsItemLiteWidget.h"

#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

AppCntrCmsItemLiteWidget::AppCntrCmsItemLiteWidget(QWidget *parent, AppCntrItemStatus &record)
    : AppCntrItemLiteWidget(parent, record)
{
}

void AppCntrCmsItemLiteWidget::EnabledCallback()
{
    if (GetAppCrvId(this) == 0) {
        return;
    }
    if (BorvAppWindow *window = GetAppWindow(this)) {
        window->SlotClose();
    }
}
