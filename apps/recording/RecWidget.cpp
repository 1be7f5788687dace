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
#include "widget/BorvTabWidget.h"

namespace RecWidgetFile {

const PRIV_OPER_SETTING kOperExport = Privilege::PRIV_OPER_EXPORT_RECORDING;
const PRIV_OPER_SETTING kOperMount = Privilege::PRIV_OPER_MOUNT_RECORDING;

}  // namespace RecWidgetFile

RecWidget::RecWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_EVENT, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    using namespace RecWidgetFile;
    m_pTabWidget = new BorvTabWidget(GetContent());
    QWidget *pages = m_pTabWidget->GetTabWidgetContent();
    m_listTab = new RecListWidget(pages, false);
    m_exportTab = new RecExportWidget(pages);
    m_mountController = new RecMountController(this, m_listTab, m_pTabWidget);
    m_mountTab = new RecMountWidget(pages, m_mountController);
    m_storageTab = new RecStorageWidget(pages);
    m_advancedTab = new RecAdvancedWidget(pages);

    connect(m_listTab, &RecListWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_listTab, &RecListWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_exportTab, &RecExportWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_exportTab, &RecExportWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_advancedTab, &RecAdvancedWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_advancedTab, &RecAdvancedWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_mountTab, &RecMountWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_mountTab, &RecMountWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_storageTab, &RecStorageWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_storageTab, &RecStorageWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_storageTab, &RecStorageWidget::SigBlockAll, this, &BorvBaseWindow::SlotBlock);

    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabWidget->AddTab(m_listTab, StrTable::LoadStr(StrTable::vtry_common_list),
                         QStringLiteral("BORV.VTRY.App.Event.List"));
    m_pTabWidget->AddTab(m_exportTab, StrTable::LoadStr(StrTable::event_achieving_event_export),
                         QStringLiteral("BORV.VTRY.App.Event.Export"));
    m_pTabWidget->AddTab(m_mountTab, StrTable::LoadStr(StrTable::event_achieving_event_mount),
                         QStringLiteral("BORV.VTRY.App.Event.Mount"));
    m_pTabWidget->AddTab(m_storageTab, StrTable::LoadStr(StrTable::camera_storage),
                         QStringLiteral("BORV.VTRY.App.Event.Share"));
    m_pTabWidget->AddTab(m_advancedTab, StrTable::LoadStr(StrTable::vtry_common_advanced),
                         QStringLiteral("BORV.VTRY.App.Event.Advanced"));
    // The decoder's stand-alone mode offers the list alone.
    const bool standalone = PrivUtils::IsLmxStandaloneMode();
    m_pTabWidget->setTabEnabled(1, !standalone && PrivUtils::IsOperAllow(kOperExport));
    m_pTabWidget->setTabEnabled(2, !standalone && PrivUtils::IsOperAllow(kOperMount));
    m_pTabWidget->setTabEnabled(3, !standalone && PrivUtils::IsAdmin());
    m_pTabWidget->setTabEnabled(4, !standalone && PrivUtils::IsAdmin());
    m_pTabWidget->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_pTabWidget);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));

    RetranslateUi();
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigArchivingDeleted, this, &RecWidget::SlotArchivingDeleted);
    }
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
    m_pTabWidget->SetCurrentWidget(m_storageTab);
}

void RecWidget::SlotArchivingDeleted(int archId)
{
    if (m_listTab->IsArchSrcSelected(archId)) {
        m_listTab->SetAsDefaultUi();
    }
}
