/*
 * Fills the right end of a taskbar with its buttons and shows or hides some of them as the user
 * signs in and out. ButtonTypes fixes which buttons a panel gets and in what order, GenBtn makes
 * each one, and InitBtns puts them in the row and in a map by type. The remaining methods find
 * buttons through that map and cope with ones this panel does not have, since a secondary screen's
 * panel has just a divider and a keyboard button.
 */
#include "desktop/taskbar/TaskbarBtnPanel.h"

#include <QHBoxLayout>

#include "desktop/ScreenBase.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskbar/CmsLockBtn.h"
#include "desktop/taskbar/DesktopWidgetBtn.h"
#include "desktop/taskbar/DividerBtn.h"
#include "desktop/taskbar/DownloadBtn.h"
#include "desktop/taskbar/FullScreenBtn.h"
#include "desktop/taskbar/JoystickBtn.h"
#include "desktop/taskbar/KeyboardBtn.h"
#include "desktop/taskbar/NonRecBtn.h"
#include "desktop/taskbar/NotifyBtn.h"
#include "desktop/taskbar/OptionBtn.h"
#include "desktop/taskbar/SearchBtn.h"
#include "desktop/taskbar/VtrycSettingBtn.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace TaskbarBtnPanelFile {
// Shown only while a user is signed in (for the divider: the one created last).
const TaskbarBaseBtn::Type kSignedInOnly[] = {
    TaskbarBaseBtn::BTN_TYPE_DIVIDER, TaskbarBaseBtn::BTN_TYPE_NOTIFY, TaskbarBaseBtn::BTN_TYPE_OPTION,
    TaskbarBaseBtn::BTN_TYPE_SEARCH, TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET};

// Without global info the process counts as not standalone, so the notify button is linked to its
// panel.
bool IsStandaloneProcess()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    return info && info->IsStandaloneAppMode();
}
}  // namespace TaskbarBtnPanelFile

// The buttons must exist before the sign-in signals are connected, because the handlers look them
// up. Without a main dialog nothing is connected and the panel stays in the signed-out state
// InitBtns leaves.
TaskbarBtnPanel::TaskbarBtnPanel(QWidget *parent, bool primary) : QWidget(parent), m_primary(primary)
{
    InitBtns();
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignInDone, this, [this]() { SignInChanged(true); });
        connect(dialog, &MainDialogBase::SigSignOut, this, [this]() { SignInChanged(false); });
    }
}

// The order here is the order in the row, and it also decides which divider follows the sign-in
// state. The primary list names the divider twice, and a lookup by type finds the one inserted
// last, here the one after BTN_TYPE_NON_REC. The earlier one is not touched by SignInChanged.
QList<TaskbarBaseBtn::Type> TaskbarBtnPanel::ButtonTypes(bool primary)
{
    if (!primary) {
        return {TaskbarBaseBtn::BTN_TYPE_DIVIDER, TaskbarBaseBtn::BTN_TYPE_KEYBOARD};
    }
    return {TaskbarBaseBtn::BTN_TYPE_DOWNLOAD,    TaskbarBaseBtn::BTN_TYPE_DIVIDER,
            TaskbarBaseBtn::BTN_TYPE_CMS_LOCK,    TaskbarBaseBtn::BTN_TYPE_JOYSTICK,
            TaskbarBaseBtn::BTN_TYPE_NOTIFY,      TaskbarBaseBtn::BTN_TYPE_OPTION,
            TaskbarBaseBtn::BTN_TYPE_SEARCH,      TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET,
            TaskbarBaseBtn::BTN_TYPE_NON_REC,     TaskbarBaseBtn::BTN_TYPE_DIVIDER,
            TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN, TaskbarBaseBtn::BTN_TYPE_SETTING};
}

void TaskbarBtnPanel::InitBtns()
{
    auto *row = new QHBoxLayout(this);
    row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (TaskbarBaseBtn::Type type : ButtonTypes(m_primary)) {
        TaskbarBaseBtn *button = GenBtn(type);
        // GenBtn returns null for types without a panel button; they are left out of the row, the
        // map and the order list.
        if (!button) {
            continue;
        }
        // A button that hid itself while it was built stays hidden in the row.
        const bool hidden = button->isHidden();
        row->addWidget(button);
        button->setHidden(hidden);
        m_buttons.insert(type, button);
        m_order.append(button);
    }
    // Starts out as signed out; otherwise the signed-in buttons would show before the first
    // sign-in.
    SignInChanged(false);
}

TaskbarBaseBtn *TaskbarBtnPanel::GenBtn(TaskbarBaseBtn::Type type)
{
    switch (type) {
        case TaskbarBaseBtn::BTN_TYPE_CMS_LOCK:
            // Each button gets the panel as its parent, so Qt deletes it together with the panel.
            return new CmsLockBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN:
            return new FullScreenBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_DOWNLOAD:
            return new DownloadBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_JOYSTICK:
            return new JoystickBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_KEYBOARD:
            return new KeyboardBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_NON_REC:
            return new NonRecBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_NOTIFY: {
            auto *button = new NotifyBtn(this);
            // A process that runs one app alone has no notification centre.
            if (!TaskbarBtnPanelFile::IsStandaloneProcess()) {
                button->LinkTaskPanel(dynamic_cast<ScreenBase *>(FindScreen(this)));
            }
            return button;
        }
        case TaskbarBaseBtn::BTN_TYPE_OPTION:
            return new OptionBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_SEARCH:
            return new SearchBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_SETTING:
            return new VtrycSettingBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET:
            return new DesktopWidgetBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_DIVIDER:
            return new DividerBtn(this);
        default:
            // USB, show desktop, main menu and extend display: no button on this client's panels.
            return nullptr;
    }
}

TaskbarBaseBtn *TaskbarBtnPanel::GetTaskbarBtn(TaskbarBaseBtn::Type type) const
{
    // QMultiMap::value answers with the value inserted last under the key.
    return m_buttons.value(type, nullptr);
}

// A panel without a full-screen button, such as a secondary screen's, answers false.
bool TaskbarBtnPanel::IsFullScreenChecked() const
{
    TaskbarBaseBtn *button = GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN);
    return button && button->isChecked();
}

int TaskbarBtnPanel::GetCamNonRecCnt() const
{
    // The cast passes a missing button on as null, so a panel without this button reports 0.
    auto *button = qobject_cast<NonRecBtn *>(GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NON_REC));
    return button ? button->GetCamNonRecCnt() : 0;
}

void TaskbarBtnPanel::RestoreMiniWidget()
{
    if (auto *button =
            qobject_cast<DesktopWidgetBtn *>(GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET))) {
        button->RestoreUserSetting();
    }
}

// Applies the sign-in state to the listed buttons and then treats the download button on its own.
// Types this panel lacks are skipped, so on a secondary screen only the divider changes.
void TaskbarBtnPanel::SignInChanged(bool signedIn)
{
    for (TaskbarBaseBtn::Type type : TaskbarBtnPanelFile::kSignedInOnly) {
        if (TaskbarBaseBtn *button = GetTaskbarBtn(type)) {
            button->setVisible(signedIn);
        }
    }
    TaskbarBaseBtn *download = GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DOWNLOAD);
    if (!download) {
        return;
    }
    // Sign-out hides the download button whatever the state of the downloads.
    if (!signedIn) {
        download->hide();
        return;
    }
    // Downloads the last sign-out paused wait in the list for this user: the button, still,
    // is the way back to them.
    const FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    // With no paused records the button is left as it was, not hidden. For example, two paused
    // records bring it back at sign-in, while zero leaves it hidden after a sign-out.
    if (downloads && downloads->PausedRecordNumber() > 0) {
        download->show();
    }
}
