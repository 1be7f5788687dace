#include "apps/homemode/HomeModeAppWidget.h"

#include <QStackedWidget>

#include "apps/homemode/HomeModeOverviewWidget.h"
#include "apps/homemode/HomeModeScheduleWidget.h"
#include "apps/homemode/HomeModeProfileWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvSavable.h"
#include "widget/window/BorvWindowDefs.h"

HomeModeAppWidget::HomeModeAppWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_HOME_MODE, crvId, screen, WINDOW_MARGIN_RIGHT)
{
    InitUi();
    InitSignal();
    RetranslateUi();
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        home->Load(crvId);
    }
}

void HomeModeAppWidget::InitUi()
{
    const Skin *skin = GetSkinInstance();
    setMinimumSize(skin->GetSize(SKIN_MODULE::HOME_MODE, SKIN_HOME_MODE::APP_MIN_SIZE));
    m_tabs = new BorvLeftTabWidget(GetContent());
    AddContent(m_tabs);
    QWidget *pages = m_tabs->GetTabWidgetContent();
    m_overview = new HomeModeOverviewWidget(pages);
    m_schedule = new HomeModeScheduleWidget(pages);
    m_profile = new HomeModeProfileWidget(pages);
    m_tabs->AddTab(skin->GetPath(SKIN_MODULE::HOME_MODE, SKIN_HOME_MODE::TAB_ICON_OVERVIEW_PATH),
                   StrTable::home_mode_overview, m_overview);
    m_tabs->AddTab(skin->GetPath(SKIN_MODULE::HOME_MODE, SKIN_HOME_MODE::TAB_ICON_SCHEDULE_PATH),
                   StrTable::vtry_common_schedule, m_schedule);
    m_tabs->AddTab(skin->GetPath(SKIN_MODULE::HOME_MODE, SKIN_HOME_MODE::TAB_ICON_PROFILE_PATH),
                   StrTable::vtry_common_setting, m_profile);
    m_tabs->AddRevertable(m_overview);
    m_tabs->AddRevertable(m_schedule);
    m_tabs->AddRevertable(m_profile);
    BorvBottomBar *bar = m_tabs->GetBottomBar();
    bar->AddRight(BOTTOM_BTN_RESET);
    bar->AddRight(BOTTOM_BTN_SAVE);
    m_tabs->HideBottomBar();
    m_schedule->SetBottomBar(bar);
    m_profile->SetBottomBar(bar);
}

void HomeModeAppWidget::InitSignal()
{
    BorvBottomBar *bar = m_tabs->GetBottomBar();
    connect(m_tabs, &BorvLeftTabWidget::SigLeftTabChanged, this, &HomeModeAppWidget::SlotLeftTabChanged);
    connect(bar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &HomeModeAppWidget::SlotSave);
    connect(bar->GetButton(BOTTOM_BTN_RESET), &QAbstractButton::clicked, this, &HomeModeAppWidget::SlotReset);
}

void HomeModeAppWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::home_mode_home_mode));
}

QSize HomeModeAppWidget::GetOpeningSize(const QRect &desktop)
{
    const QSize least = GetSkinInstance()->GetSize(SKIN_MODULE::HOME_MODE, SKIN_HOME_MODE::APP_MIN_SIZE);
    if (!desktop.isValid()) {
        return least;
    }
    setMinimumSize(least.boundedTo(desktop.size()));
    return least.boundedTo(desktop.size());
}

void HomeModeAppWidget::SlotLeftTabChanged(int Idx)
{
    m_tabs->GetBottomBar()->setVisible(Idx != 0);
}

void HomeModeAppWidget::SlotSave()
{
    if (auto *page = dynamic_cast<BorvSavable *>(m_tabs->GetCurrentPage())) {
        page->Save();
    }
}

void HomeModeAppWidget::SlotReset()
{
    if (auto *page = dynamic_cast<BorvRevertable *>(m_tabs->GetCurrentPage())) {
        page->Revert();
    }
}
