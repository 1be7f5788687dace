#include "apps/iomodule/standin/IOModuleStandInApp.h"

#include <QBoxLayout>

#include "apps/iomodule/IOModuleListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

IOModuleStandInApp::IOModuleStandInApp(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_IO_MODULE, id, screen, WINDOW_MARGIN_NORMAL)
{
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    m_list = new IOModuleListWidget(GetContent());
    GetContentLayout()->addWidget(m_list);
    connect(m_list, &IOModuleListWidget::SigMask, this, [this] { SlotMask(); });
    connect(m_list, &IOModuleListWidget::SigUnmask, this, &IOModuleStandInApp::SlotUnmask);
    RetranslateUi();
}

IOModuleStandInApp::~IOModuleStandInApp() = default;

QString IOModuleStandInApp::GetHelpIndex()
{
    return m_list->GetHelpIndex();
}

void IOModuleStandInApp::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_iomodule));
    m_list->RetranslateUi();
}

void IOModuleStandInApp::ManualSelect(const QString &entry, const QString &name)
{
    m_list->ManualSelect(entry, name);
}
