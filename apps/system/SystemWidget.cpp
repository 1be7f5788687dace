#include "apps/system/SystemWidget.h"

#include <QLayout>
#include <QStackedWidget>

#include "apps/system/SysFirmwareWidget.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysNetworkWidget.h"
#include "apps/system/SysStorageWidget.h"
#include "apps/system/SysTimeWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

namespace SystemWidgetFile {

const StrTable::StringID kTabTitles[] = {StrTable::vtry_common_device_info, StrTable::camera_storage,
                                         StrTable::lumenbox_network, StrTable::vtry_common_time,
                                         StrTable::firmware_update_firmware_update};

}  // namespace SystemWidgetFile

SystemWidget::SystemWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_SYSTEM, id, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    InitUi();
    RetranslateUi();
    // The tab the window opens on loads at once; the others as they are first shown.
    SlotInitFirstTab();
    connect(m_tabs, &QTabWidget::currentChanged, this, &SystemWidget::SlotInitTab);
}

SystemWidget::~SystemWidget() = default;

void SystemWidget::InitUi()
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SYSTEM));
    m_tabs = new BorvTabWidget(GetContent());
    m_pTabWidget = m_tabs;
    QWidget *pages = m_tabs->GetTabWidgetContent();
    m_info = new SysInfoWidget(pages, false);
    m_storage = new SysStorageWidget(pages);
    m_network = new SysNetworkWidget(pages, SysNetwork::PAGE_MODE_CRVM);
    m_time = new SysTimeWidget(pages);
    m_firmware = new SysFirmwareWidget(pages);

    connect(m_info, &SysInfoWidget::SigMask, this, &SystemWidget::SlotMaskCurTab);
    connect(m_info, &SysInfoWidget::SigUnmask, this, &SystemWidget::SlotUnmaskCurTab);
    connect(m_storage, &SysStorageWidget::SigMask, this, &SystemWidget::SlotMaskCurTab);
    connect(m_storage, &SysStorageWidget::SigUnmask, this, &SystemWidget::SlotUnmaskCurTab);
    connect(m_firmware, &SysFirmwareWidget::SigMask, this, &SystemWidget::SlotMaskCurTab);
    connect(m_firmware, &SysFirmwareWidget::SigUnmask, this, &SystemWidget::SlotUnmaskCurTab);
    connect(m_network, &SysNetworkWidget::SigMask, this, &SystemWidget::SlotMaskCurTab);
    connect(m_network, &SysNetworkWidget::SigUnmask, this, &SystemWidget::SlotUnmaskCurTab);
    connect(m_time, &SysTimeWidget::SigMask, this, &SystemWidget::SlotMaskCurTab);
    connect(m_time, &SysTimeWidget::SigUnmask, this, &SystemWidget::SlotUnmaskCurTab);
    connect(m_time, &SysTimeWidget::SigSaveDone, m_info, &SysInfoWidget::SlotLoadInfo);
    connect(m_time, &SysTimeWidget::SigNewCurTime, m_info, &SysInfoWidget::SlotUpdateCurTime);

    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The tab widget keeps one revertable per tab: the time and firmware tabs are their own,
    // the others never hold changes.
    QWidget *const order[] = {m_info, m_storage, m_network, m_time, m_firmware};
    for (int i = 0; i < 5; ++i) {
        m_tabs->AddTab(order[i], StrTable::LoadStr(SystemWidgetFile::kTabTitles[i]));
    }
    m_tabs->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_tabs);
    GetContentLayout()->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
}

void SystemWidget::SlotInitFirstTab()
{
    m_info->Init();
}

void SystemWidget::SlotInitOtherTab()
{
    for (int index : {TAB_TIME, TAB_STORAGE, TAB_NETWORK, TAB_FIRMWARE})
        SlotInitTab(index);
}

void SystemWidget::SlotInitTab(int index)
{
    // Each Init builds its tab the first time only.
    switch (index) {
        case TAB_INFO:
            m_info->Init();
            break;
        case TAB_STORAGE:
            m_storage->Init();
            break;
        case TAB_NETWORK:
            m_network->Init();
            break;
        case TAB_TIME:
            m_time->Init();
            break;
        case TAB_FIRMWARE:
            m_firmware->Init();
            break;
        default:
            break;
    }
}

void SystemWidget::SlotMaskCurTab(bool blMask)
{
    auto *page = qobject_cast<QWidget *>(sender());
    if (page && page == m_tabs->currentWidget()) {
        SlotMask(blMask);
    }
}

void SystemWidget::SlotUnmaskCurTab()
{
    auto *page = qobject_cast<QWidget *>(sender());
    if (page && page == m_tabs->currentWidget()) {
        SlotUnmask();
    }
}

void SystemWidget::AppendAppParams(Json::Value &params)
{
    params["tab"] = m_tabs->currentIndex();
}

void SystemWidget::Restore(const Json::Value &params)
{
    BorvAppWindow::Restore(params);
    const int tab = JsonIn(params, "tab", -1);
    if (tab >= 0 && tab < m_tabs->count()) {
        m_tabs->setCurrentIndex(tab);
    }
}

void SystemWidget::Activate()
{
}

void SystemWidget::Deactivate()
{
}

void SystemWidget::Abort()
{
}

void SystemWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_system));
    for (int i = 0; i < m_tabs->count(); ++i) {
        m_tabs->setTabText(i, StrTable::LoadStr(SystemWidgetFile::kTabTitles[i]));
    }
    m_info->RetranslateUi();
    m_storage->RetranslateUi();
    m_network->RetranslateUi();
    m_time->RetranslateUi();
    m_firmware->RetranslateUi();
}
