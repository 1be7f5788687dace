/*
 * Opens and runs the log window of an intercom camera, with a log page and an archive page in
 * tabs. OpenIntercomApp first searches the list of living windows, which the constructor and
 * destructor keep up to date, and has a new window created only if the camera has none. A new
 * window knows no camera until SetCamData passes it the ids and the name, which has to happen
 * before it is shown.
 */
#include "apps/intercom/IntercomApp.h"

#include <QCursor>

#include "apps/camera/editor/intercom/IntercomLogWidget.h"
#include "apps/intercom/IntercomArchWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/MainDialogBase.h"

namespace IntercomAppFile {

// The camStatus that makes SetCamData take the archive tab away.
constexpr int kDeletedCamera = 2;

}  // namespace IntercomAppFile

// Holds the living windows without owning them.
QList<IntercomApp *> IntercomApp::m_IntercomAppList;

// The serverId here goes to the base window only. The camera's recording server is a separate
// value, set later by SetCamData.
IntercomApp::IntercomApp(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_INTERCOM, serverId, screen, WINDOW_MARGIN_NARROW)
{
    setFocusPolicy(Qt::ClickFocus);
    if (const Skin *skin = GetSkinInstance()) {
        setFixedSize(skin->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    }
    // Fixed size, never maximised, never restored at the next sign-in.
    ClearWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE);
    InitUi();
    m_IntercomAppList.append(this);
}

IntercomApp::~IntercomApp()
{
    m_IntercomAppList.removeAll(this);
}

void IntercomApp::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_logPage = new IntercomLogWidget(m_tabs->GetPageParent());
    m_archPage = new IntercomArchWidget(m_tabs->GetPageParent());
    // The pages ask for the mask through signals, since it is the window that covers itself while
    // a request runs.
    connect(m_logPage, &IntercomLogWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_logPage, &IntercomLogWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_archPage, &IntercomArchWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_archPage, &IntercomArchWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    m_tabs->AddTab(m_logPage, StrTable::LoadStr(StrTable::vtry_common_common_log));
    m_tabs->AddTab(m_archPage, StrTable::LoadStr(StrTable::vtry_log_arch_settings));
    m_tabs->EnableDirtyCheck(true);
    // Without the privilege the tab is disabled, not removed, so it keeps its index.
    m_tabs->setTabEnabled(m_tabs->indexOf(m_archPage), PrivUtils::IsOperAllow(kOperEditCamera));
    AddContent(m_tabs);
}

void IntercomApp::OpenIntercomApp(QWidget *anchor, int serverId, int camId, const QString &camName)
{
    IntercomApp *window = GetIntercomApp(serverId, camId);
    if (!window) {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        if (!windows) {
            return;
        }
        MainDialogBase *main = GetMainDialog();
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        // The cast gives null both when nothing was created and when the window is of another
        // type; in either case nothing is opened.
        window = qobject_cast<IntercomApp *>(windows->CreateApp(screen, APP_INTERCOM, 0, anchor));
        if (!window) {
            return;
        }
        // Must come before Show: the archive page sends its load request on its first show, with
        // the ids it has by then.
        window->SetCamData(serverId, camId, camName);
    }
    window->Show(nullptr);
}

IntercomApp *IntercomApp::GetIntercomApp(int serverId, int camId)
{
    for (IntercomApp *window : qAsConst(m_IntercomAppList)) {
        // Both parts of the key count: camera 5 on server 1 and camera 5 on server 2 are different
        // windows.
        if (window->m_camServerId == serverId && window->m_camId == camId) {
            return window;
        }
    }
    return nullptr;
}

void IntercomApp::SetCamData(int serverId, int camId, const QString &camName)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvDevInfo camera = sources ? sources->GetCamInfo(serverId, 0, camId, 0) : BorvDevInfo();
    m_camServerId = serverId;
    m_camId = camId;
    m_camName = camName;
    // The title contains the camera name, so it is rebuilt once m_camName is set.
    RetranslateUi();
    m_logPage->SetCamId(serverId, camId);
    m_archPage->SetCamId(serverId, camId);
    if (camera.camStatus == IntercomAppFile::kDeletedCamera) {
        const int index = m_tabs->indexOf(m_archPage);
        // The index is -1 if the tab has already gone, so a second call removes nothing.
        // RetranslateUi goes on using m_archPage afterwards, so the page has to outlive its tab.
        if (index >= 0) {
            m_tabs->RemoveTab(index);
        }
    }
}

void IntercomApp::RetranslateUi()
{
    const QString title = StrTable::LoadStr(StrTable::camera_intercom_acs_log) + QStringLiteral(" - ") + m_camName;
    SetTitle(title);
    SetIconTooltip(title);
    if (m_tabs) {
        m_tabs->setTabText(m_tabs->indexOf(m_logPage), StrTable::LoadStr(StrTable::vtry_common_common_log));
        const int arch = m_tabs->indexOf(m_archPage);
        if (arch >= 0) {
            m_tabs->setTabText(arch, StrTable::LoadStr(StrTable::vtry_log_arch_settings));
        }
    }
    if (m_logPage) {
        m_logPage->RetranslateUi();
    }
    if (m_archPage) {
        m_archPage->RetranslateUi();
    }
}

// Index 0 is the log page and anything above it the archive page. With no current tab (-1) the
// general topic of the log is returned.
QString IntercomApp::GetHelpIndex()
{
    if (m_tabs && m_tabs->currentIndex() == 0 && m_logPage) {
        return m_logPage->GetHelpIndex();
    }
    if (m_tabs && m_tabs->currentIndex() > 0 && m_archPage) {
        return m_archPage->GetHelpIndex();
    }
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("IntercomLog"), QStringLiteral("intercom_access_log"));
}
