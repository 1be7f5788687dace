/*
 * Sets up the app window as two tabs, the task list made at once and the recordings list through a
 * callback handed to the tab widget. Mask signals from the pages end in the window's own mask
 * slots; those of the recordings page are connected when BuildRecList runs. The help topic is left
 * to the tab widget.
 */
#include "apps/timelapse/TimeLapseWidget.h"

#include <QStackedWidget>

#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

namespace TimeLapseWidgetFile {

// Tabs count from 0 in the order the constructor adds them, so this must change if that order
// does.
constexpr int kRecListIndex = 1;

}  // namespace TimeLapseWidgetFile

TimeLapseWidget::TimeLapseWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_TIME_LAPSE, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::TIME_LAPSE, SKIN_TIME_LAPSE::APP_MIN_SIZE));
    m_tabs = new BorvTabWidget(GetContent());
    QWidget *pages = m_tabs->GetTabWidgetContent();
    m_taskList = new TimeLapseTaskListWidget(pages);
    m_tabs->EnableDirtyCheck(true);
    m_tabs->AddTab(m_taskList, StrTable::LoadStr(StrTable::video_analytics_task));
    // The recordings tab is built when first shown or asked for; it loads its list only once
    // shown and takes the tasks the shared cache holds by then, so nothing is lost by waiting.
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildRecList(parent); },
                       StrTable::LoadStr(StrTable::camera_recording));
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    GetContentLayout()->addWidget(m_tabs);

    connect(m_taskList, &TimeLapseTaskListWidget::SigMask, this, [this] { SlotMask(); });
    connect(m_taskList, &TimeLapseTaskListWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    RetranslateUi();
}

// Runs through the lambda given to AddLazyTab. It is the one place that sets m_recList, which is
// null until then.
QWidget *TimeLapseWidget::BuildRecList(QWidget *parent)
{
    m_recList = new TimeLapseRecListWidget(parent);
    connect(m_recList, &TimeLapseRecListWidget::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_recList, &TimeLapseRecListWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    return m_recList;
}

TimeLapseRecListWidget *TimeLapseWidget::GetRecList()
{
    // Called for its effect: asking for the page makes the tab widget build it, which fills
    // m_recList before it is returned.
    m_tabs->GetPage(TimeLapseWidgetFile::kRecListIndex);
    return m_recList;
}

TimeLapseWidget::~TimeLapseWidget() = default;

QString TimeLapseWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void TimeLapseWidget::Activate() {}

void TimeLapseWidget::Deactivate() {}

void TimeLapseWidget::Abort() {}

void TimeLapseWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::time_lapse_time_lapse));
}
