#include "apps/recording/RecWidget.h"

#include <QStackedWidget>

#include <json/json.h>

#include "apps/recording/RecAdvancedWidget.h"
#include "apps/recording/RecExportWidget.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/mount/RecMountController.h"
#include "apps/recording/mount/RecMountWidget.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

namespace RecWidgetFile {

const PRIV_OPER_SETTING kOperExport = Privilege::PRIV_OPER_EXPORT_RECORDING;
const PRIV_OPER_SETTING kOperMount = Privilege::PRIV_OPER_MOUNT_RECORDING;

constexpr int kExportTab = 1;
constexpr int kMountTab = 2;
constexpr int kStorageTab = 3;
constexpr int kAdvancedTab = 4;

}  // namespace RecWidgetFile

RecWidget::RecWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_EVENT, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    using namespace RecWidgetFile;
    m_pTabWidget = new BorvTabWidget(GetContent());
    m_listTab = new RecListWidget(m_pTabWidget->GetTabWidgetContent(), false);
    m_mountController = new RecMountController(this, m_listTab, m_pTabWidget);

    connect(m_listTab, &RecListWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_listTab, &RecListWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);

    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabWidget->AddTab(m_listTab, StrTable::LoadStr(StrTable::vtry_common_list),
                         QStringLiteral("BORV.VTRY.App.Event.List"));
    // The other pages are built when their tab is first shown or their getter asks.
    m_pTabWidget->AddLazyTab([this](QWidget *parent) { return BuildExportTab(parent); },
                             StrTable::LoadStr(StrTable::event_achieving_event_export),
                             QStringLiteral("BORV.VTRY.App.Event.Export"));
    m_pTabWidget->AddLazyTab([this](QWidget *parent) { return BuildMountTab(parent); },
                             StrTable::LoadStr(StrTable::event_achieving_event_mount),
                             QStringLiteral("BORV.VTRY.App.Event.Mount"));
    m_pTabWidget->AddLazyTab([this](QWidget *parent) { return BuildStorageTab(parent); },
                             StrTable::LoadStr(StrTable::camera_storage),
                             QStringLiteral("BORV.VTRY.App.Event.Share"));
    m_pTabWidget->AddLazyTab([this](QWidget *parent) { return BuildAdvancedTab(parent); },
                             StrTable::LoadStr(StrTable::vtry_common_advanced),
                             QStringLiteral("BORV.VTRY.App.Event.Advanced"));
    // The decoder's stand-alone mode offers the list alone.
    const bool standalone = PrivUtils::IsLmxStandaloneMode();
    m_pTabWidget->setTabEnabled(kExportTab, !standalone && PrivUtils::IsOperAllow(kOperExport));
    m_pTabWidget->setTabEnabled(kMountTab, !standalone && PrivUtils::IsOperAllow(kOperMount));
    m_pTabWidget->setTabEnabled(kStorageTab, !standalone && PrivUtils::IsAdmin());
    m_pTabWidget->setTabEnabled(kAdvancedTab, !standalone && PrivUtils::IsAdmin());
    m_pTabWidget->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_pTabWidget);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));

    RetranslateUi();
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigArchivingDeleted, this, &RecWidget::SlotArchivingDeleted);
    }
}

QWidget *RecWidget::BuildExportTab(QWidget *parent)
{
    m_exportTab = new RecExportWidget(parent);
    connect(m_exportTab, &RecExportWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_exportTab, &RecExportWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    return m_exportTab;
}

QWidget *RecWidget::BuildMountTab(QWidget *parent)
{
    m_mountTab = new RecMountWidget(parent, m_mountController);
    connect(m_mountTab, &RecMountWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_mountTab, &RecMountWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    return m_mountTab;
}

QWidget *RecWidget::BuildStorageTab(QWidget *parent)
{
    m_storageTab = new RecStorageWidget(parent);
    connect(m_storageTab, &RecStorageWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_storageTab, &RecStorageWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_storageTab, &RecStorageWidget::SigBlockAll, this, &BorvBaseWindow::SlotBlock);
    return m_storageTab;
}

QWidget *RecWidget::BuildAdvancedTab(QWidget *parent)
{
    m_advancedTab = new RecAdvancedWidget(parent);
    connect(m_advancedTab, &RecAdvancedWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_advancedTab, &RecAdvancedWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    return m_advancedTab;
}

RecExportWidget *RecWidget::GetExportTab()
{
    m_pTabWidget->GetPage(RecWidgetFile::kExportTab);
    return m_exportTab;
}

RecMountWidget *RecWidget::GetMountTab()
{
    m_pTabWidget->GetPage(RecWidgetFile::kMountTab);
    return m_mountTab;
}

RecStorageWidget *RecWidget::GetStorageTab()
{
    m_pTabWidget->GetPage(RecWidgetFile::kStorageTab);
    return m_storageTab;
}

RecAdvancedWidget *RecWidget::GetAdvancedTab()
{
    m_pTabWidget->GetPage(RecWidgetFile::kAdvancedTab);
    return m_advancedTab;
}

RecWidget::~RecWidget() = default;

QString RecWidget::GetHelpIndex()
{
    return m_pTabWidget->GetHelpIndex();
}

void RecWidget::Activate()
{
    // The stand-alone decoder's USB mounts are not followed by this client (it lists no USB
    // devices), so activation has nothing to refresh.
}

void RecWidget::Deactivate() {}

void RecWidget::Abort() {}

void RecWidget::LaunchCustom(const Json::Value &params)
{
    m_listTab->LaunchCustom(params);
}

void RecWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_recording));
    BorvAppWindow::RetranslateUi();
}

void RecWidget::SwitchToStorageTab()
{
    // The tab's own widget: its page is built when the tab shows it.
    m_pTabWidget->SetCurrentWidget(m_pTabWidget->widget(RecWidgetFile::kStorageTab));
}

void RecWidget::SlotArchivingDeleted(int archId)
{
    if (m_listTab->IsArchSrcSelected(archId)) {
        m_listTab->SetAsDefaultUi();
    }
}
