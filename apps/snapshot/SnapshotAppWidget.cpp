#include "apps/snapshot/SnapshotAppWidget.h"

#include <QStackedWidget>

#include <json/json.h>

#include "apps/snapshot/SnapshotAdvancedWidget.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvListView.h"
#include "widget/tab/BorvTabWidget.h"

SnapshotAppWidget::SnapshotAppWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_SNAPSHOT, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    m_pTabWidget = new BorvTabWidget(GetContent());
    InitUi();
    RetranslateUi();
    CheckStoragePathValid();
}

SnapshotAppWidget::~SnapshotAppWidget() = default;

QSize SnapshotAppWidget::GetOpeningSize(const QRect &desktop)
{
    // The list the window opens on is built for its rows to be measured (not on the advanced
    // tab, opened when no storage folder is set yet).
    if (m_listTab && m_pTabWidget->currentWidget() == m_listTab) {
        m_listTab->Build();
    }
    return BorvAppWindow::GetOpeningSize(desktop);
}

void SnapshotAppWidget::InitUi()
{
    QWidget *pages = m_pTabWidget->GetTabWidgetContent();
    m_listTab = new SnapshotListWidget(pages);
    m_advancedTab = new SnapshotAdvancedWidget(pages);
    connect(m_listTab, &SnapshotListWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_listTab, &SnapshotListWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_advancedTab, &SnapshotAdvancedWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_advancedTab, &SnapshotAdvancedWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabWidget->AddTab(m_listTab, QString(), QStringLiteral("BORV.VTRY.App.Snapshot.ListPanel"));
    m_pTabWidget->AddTab(m_advancedTab, QString(), QStringLiteral("BORV.VTRY.App.Snapshot.AdvancedPanel"));
    m_pTabWidget->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_pTabWidget);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    m_pTabWidget->setTabEnabled(1, PrivUtils::IsAdmin());
}

void SnapshotAppWidget::CheckStoragePathValid()
{
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    if (setting && setting->IsStoragePathEmpty() && PrivUtils::IsAdmin()) {
        m_pTabWidget->setCurrentIndex(1);
    }
}

void SnapshotAppWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_snapshot));
    m_pTabWidget->setTabText(0, StrTable::LoadStr(StrTable::vtry_common_list));
    m_pTabWidget->setTabText(1, StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_listTab->RetranslateUi();
    m_advancedTab->RetranslateUi();
    BorvAppWindow::RetranslateUi();
}

QString SnapshotAppWidget::GetHelpIndex()
{
    return m_pTabWidget->GetHelpIndex();
}

void SnapshotAppWidget::Activate() {}

void SnapshotAppWidget::Deactivate() {}

void SnapshotAppWidget::Abort() {}

void SnapshotAppWidget::LaunchCustom(const Json::Value &params)
{
    m_listTab->LaunchCustom(params);
}
