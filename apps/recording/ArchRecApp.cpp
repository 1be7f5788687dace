/*
 * Shows the recordings of one archiving task and finds an already open window through a static
 * list. OpenArchRecApp looks there first, else has the window manager create a window and binds it
 * with InitContent; Restore reaches the same binding from a saved record. ResetDefault takes back
 * the list entry, the id and the deletion connection, and InitContent sets up each of them again,
 * so one window object can serve several tasks in turn.
 */
#include "apps/recording/ArchRecApp.h"

#include <QCursor>

#include <climits>

#include <json/json.h>

#include "apps/recording/RecListWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/MainDialogBase.h"

// Holds plain pointers and owns none of them.
QList<ArchRecApp *> ArchRecApp::m_AppList;

namespace ArchRecAppFile {

QString TitleOf(int archId)
{
    // Without an archive store the title ends after the " - ".
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    return StrTable::LoadStr(StrTable::camera_recording) + QStringLiteral(" - ") +
           (arch ? arch->GetTaskName(archId) : QString());
}

}  // namespace ArchRecAppFile

ArchRecApp::ArchRecApp(int id, ScreenBaseIf *screen) : BorvAppWindow(APP_ARCH_EVENT, id, screen, WINDOW_MARGIN_NORMAL)
{
    InitUi();
    InitSignal();
    m_AppList.append(this);
}

ArchRecApp::~ArchRecApp()
{
    // Without this the list would keep a dangling pointer, which the next GetArchRecApp would
    // read.
    m_AppList.removeAll(this);
}

int ArchRecApp::GetMaxInstance()
{
    return INT_MAX;
}

void ArchRecApp::InitUi()
{
    m_list = new RecListWidget(GetContent(), true);
    GetContentLayout()->setContentsMargins(0, 0, 0, 0);
    GetContentLayout()->addWidget(m_list);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
}

void ArchRecApp::InitSignal()
{
    connect(m_list, &RecListWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_list, &RecListWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
}

// Expects a bound task's id: windows not yet bound are listed too, with id 0, so a lookup of 0 can
// return one of them.
ArchRecApp *ArchRecApp::GetArchRecApp(int archId)
{
    for (ArchRecApp *app : qAsConst(m_AppList)) {
        if (app->m_archId == archId) {
            return app;
        }
    }
    return nullptr;
}

void ArchRecApp::OpenArchRecApp(QWidget *parent, int archId)
{
    if (ArchRecApp *open = GetArchRecApp(archId)) {
        open->Show(nullptr);
        return;
    }
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    MainDialogBase *dialog = MainDialogBase::GetInstance();
    if (!windows || !dialog) {
        return;
    }
    // The cast gives null for a null result as well as for a window of another class, so one check
    // covers both.
    auto *app = qobject_cast<ArchRecApp *>(
        windows->CreateApp(dialog->GetScreenByGlbPos(QCursor::pos()), APP_ARCH_EVENT, 0, parent));
    if (!app) {
        return;
    }
    app->Show(nullptr);
    app->InitContent(archId);
    app->Show(nullptr);
}

void ArchRecApp::InitContent(int archId)
{
    const QString title = ArchRecAppFile::TitleOf(archId);
    m_archId = archId;
    SetTitle(title);
    SetIconTooltip(title);
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    m_list->SetArchMode(QVariant::fromValue(arch ? arch->GetSrcInfo(archId) : BorvSrcInfo()));
    // A new window was listed by the constructor; only one that ResetDefault took out is added
    // here, so no window is listed twice.
    if (!m_AppList.contains(this)) {
        m_AppList.append(this);
    }
    // Binding again without ResetDefault keeps the first connection, as a second one would run the
    // slot twice for each deletion. Without a signaler the handle stays empty and the next
    // InitContent tries again.
    if (!m_deletedConnection) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            m_deletedConnection =
                connect(signaler, &AppSignaler::SigArchivingDeleted, this, &ArchRecApp::SlotArchivingDeleted);
        }
    }
}

void ArchRecApp::RestoreContent(int archId)
{
    InitContent(archId);
    Show(nullptr);
}

void ArchRecApp::Restore(const Json::Value &params)
{
    BorvAppWindow::Restore(params);
    const Json::Value &appParams = VTRYJson::MemberOrNull(params, "appParams");
    const Json::Value &archId = VTRYJson::MemberOrNull(appParams, "archId");
    // The saved title must be present, but its text is not used: InitContent builds the title from
    // the task's current name.
    if (VTRYJson::FindMember(params, "title") && archId.isInt()) {
        RestoreContent(archId.asInt());
    }
}

void ArchRecApp::ResetDefault()
{
    BorvAppWindow::ResetDefault();
    // Pooled again: no longer the window of its task.
    m_AppList.removeAll(this);
    m_archId = 0;
    disconnect(m_deletedConnection);
    // The empty handle lets InitContent connect again when the window is next bound.
    m_deletedConnection = QMetaObject::Connection();
}

QString ArchRecApp::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_EVENT, QStringLiteral("recording_list"));
}

void ArchRecApp::AppendAppParams(Json::Value &params)
{
    params["title"] = GetAppTitle().toStdString();
    params["appParams"]["archId"] = m_archId;
}

void ArchRecApp::SlotArchivingDeleted(int ArchId)
{
    // The signal reports the deletion of any task, so each bound window compares the id with its
    // own.
    if (ArchId == m_archId) {
        SlotClose();
    }
}
