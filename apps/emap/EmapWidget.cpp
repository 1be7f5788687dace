/*
 * Builds the e-map window from two tab pages and passes work on to them. Mask signals of either
 * page cover the whole window, while launches and selection requests go to the list page. Tab
 * texts are set by index, so 0 and 1 must keep following the order of the AddTab calls.
 */
#include "apps/emap/EmapWidget.h"

#include <QStackedWidget>
#include <json/json.h>

#include "apps/emap/EmapAdvWidget.h"
#include "apps/emap/EmapListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

EmapWidget::EmapWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_EMAP, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_EMAP));
    m_pTabWidget = new BorvTabWidget(GetContent());
    QWidget *pages = m_pTabWidget->GetTabWidgetContent();
    m_listTab = new EmapListWidget(pages);
    connect(m_listTab, &EmapListWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_listTab, &EmapListWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    m_advTab = new EmapAdvWidget(pages);
    connect(m_advTab, &EmapAdvWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_advTab, &EmapAdvWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabWidget->AddTab(m_listTab, QString(), QStringLiteral("BORV.VTRY.App.Emap.ListPanel"));
    m_pTabWidget->AddTab(m_advTab, QString(), QStringLiteral("BORV.VTRY.App.Emap.AdvancedPanel"));
    // The settings page is built for everyone and just its tab is disabled, so m_advTab can be
    // used without a null check.
    m_pTabWidget->setTabEnabled(1, PrivUtils::IsAdmin());
    m_pTabWidget->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_pTabWidget);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SMALL));
    // Must come after both pages and tabs exist: it uses their pointers and fills in the tab texts
    // left empty above.
    RetranslateUi();
}

EmapWidget::~EmapWidget() = default;

void EmapWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_emap));
    m_pTabWidget->setTabText(0, StrTable::LoadStr(StrTable::vtry_common_list));
    m_pTabWidget->setTabText(1, StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_listTab->RetranslateUi();
    m_advTab->RetranslateUi();
    BorvAppWindow::RetranslateUi();
}

QString EmapWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_EMAP, QStringLiteral("emap_list"));
}

void EmapWidget::LaunchCustom(const Json::Value &launch)
{
    m_listTab->LaunchCustom(launch);
}

void EmapWidget::SwitchToListTabAndSelectItem(int emapId)
{
    // The list is brought to the front before selecting, so the chosen map is in view.
    m_pTabWidget->setCurrentIndex(0);
    m_listTab->SelectItemById(emapId);
}
