/*
 * Visits the editor's left tabs by clicking their buttons, steps through the sub-tabs of each, and
 * ends on the first page visited. Without an editor or a left tab widget it does nothing.
 */
#include "apps/testsupport/CamEditorTabs.h"

#include <QStackedWidget>

#include "apps/camera/editor/FullCameraEdit.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabWidget.h"

void CamEditorTabs::ShowEveryTab(FullCameraEdit *editor)
{
    BorvLeftTabWidget *left = editor ? editor->GetLeftTabWidget() : nullptr;
    if (!left)
        return;
    QStackedWidget *content = left->GetTabWidgetContent();
    QWidget *first = nullptr;
    for (int i = 0; i < content->count(); ++i) {
        QWidget *page = content->widget(i);
        BorvTabButton *button = left->GetTabBtn(page);
        // Pages with no button or a hidden one are not offered to the user, so they are neither
        // opened nor taken as the first page.
        if (!button || button->isHidden())
            continue;
        if (!first)
            first = page;
        button->click();
        // A left tab whose sub-tabs are made as it first shows holds them in a page of its own.
        auto *tabs = qobject_cast<BorvTabWidget *>(page);
        if (!tabs && page->objectName() == QLatin1String("CamEditSubTabs"))
            tabs = page->findChild<BorvTabWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (tabs) {
            for (int sub = 0; sub < tabs->count(); ++sub)
                tabs->setCurrentIndex(sub);
            // The loop above ends on the last sub-tab, so the first is selected again.
            if (tabs->count() > 0)
                tabs->setCurrentIndex(0);
        }
    }
    if (first)
        left->SwitchTab(first);
}
