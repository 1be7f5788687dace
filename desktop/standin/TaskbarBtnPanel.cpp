#include "desktop/standin/TaskbarBtnPanel.h"

#include <QHBoxLayout>

#include "desktop/taskbar/CmsLockBtn.h"
#include "desktop/taskbar/DesktopWidgetBtn.h"
#include "desktop/taskbar/DividerBtn.h"
#include "desktop/taskbar/DownloadBtn.h"
#include "desktop/taskbar/FullScreenBtn.h"
#include "desktop/taskbar/JoystickBtn.h"
#include "desktop/taskbar/NonRecBtn.h"
#include "desktop/taskbar/NotifyBtn.h"
#include "desktop/taskbar/OptionBtn.h"
#include "desktop/taskbar/SearchBtn.h"
#include "desktop/taskbar/VtrycSettingBtn.h"
#include "widget/MainDialogBase.h"

namespace TaskbarBtnPanelFile {
// Buttons shown only while a user is signed in (the divider is the one entered last).
const TaskbarBaseBtn::Type kSignedInOnly[] = {
    TaskbarBaseBtn::BTN_TYPE_DIVIDER, TaskbarBaseBtn::BTN_TYPE_NOTIFY, TaskbarBaseBtn::BTN_TYPE_OPTION,
    TaskbarBaseBtn::BTN_TYPE_SEARCH, TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET};
}  // namespace TaskbarBtnPanelFile

using namespace TaskbarBtnPanelFile;

TaskbarBtnPanel::TaskbarBtnPanel(QWidget *parent, bool primaryScreen, ScreenBase *screen) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Other screens and decoder devices carry keyboard, USB and extend-display buttons; the
    // desktop client has only its primary screen.
    if (primaryScreen) {
        const TaskbarBaseBtn::Type order[] = {
            TaskbarBaseBtn::BTN_TYPE_DOWNLOAD,    TaskbarBaseBtn::BTN_TYPE_DIVIDER,
            TaskbarBaseBtn::BTN_TYPE_CMS_LOCK,    TaskbarBaseBtn::BTN_TYPE_JOYSTICK,
            TaskbarBaseBtn::BTN_TYPE_NOTIFY,      TaskbarBaseBtn::BTN_TYPE_OPTION,
            TaskbarBaseBtn::BTN_TYPE_SEARCH,      TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET,
            TaskbarBaseBtn::BTN_TYPE_NON_REC,     TaskbarBaseBtn::BTN_TYPE_DIVIDER,
            TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN, TaskbarBaseBtn::BTN_TYPE_SETTING};
        for (TaskbarBaseBtn::Type type : order) {
            if (TaskbarBaseBtn *button = Create(type, screen)) {
                // Visibility is the button's own business; adding must not change it.
                const bool hidden = button->isHidden();
                row->addWidget(button);
                button->setHidden(hidden);
                m_buttons.insert(type, button);
                m_order.append(button);
            }
        }
    }
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignInDone, this, &TaskbarBtnPanel::SlotSignInDone);
        connect(dialog, &MainDialogBase::SigSignOut, this, &TaskbarBtnPanel::SlotSignOut);
    }
    SlotSignOut();
}

TaskbarBaseBtn *TaskbarBtnPanel::Create(TaskbarBaseBtn::Type type, ScreenBase *screen)
{
    switch (type) {
        case TaskbarBaseBtn::BTN_TYPE_DOWNLOAD:
            return new DownloadBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_DIVIDER:
            return new DividerBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_CMS_LOCK:
            return new CmsLockBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_JOYSTICK:
            return new JoystickBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_NOTIFY: {
            auto *button = new NotifyBtn(this);
            button->LinkTaskPanel(screen);
            return button;
        }
        case TaskbarBaseBtn::BTN_TYPE_OPTION:
            return new OptionBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_SEARCH:
            return new SearchBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET:
            return new DesktopWidgetBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_NON_REC:
            return new NonRecBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN:
            return new FullScreenBtn(this);
        case TaskbarBaseBtn::BTN_TYPE_SETTING:
            return new VtrycSettingBtn(this);
        default:
            return nullptr;
    }
}

TaskbarBaseBtn *TaskbarBtnPanel::GetTaskbarBtn(TaskbarBaseBtn::Type type) const
{
    // QMultiMap::value gives the value inserted last under the key.
    return m_buttons.value(type, nullptr);
}

bool TaskbarBtnPanel::IsFullScreenChecked() const
{
    TaskbarBaseBtn *button = GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN);
    return button && button->isChecked();
}

int TaskbarBtnPanel::GetCamNonRecCnt() const
{
    auto *button = static_cast<NonRecBtn *>(GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NON_REC));
    return button ? button->GetCamNonRecCnt() : 0;
}

void TaskbarBtnPanel::RestoreMiniWidget()
{
    if (auto *button =
            static_cast<DesktopWidgetBtn *>(GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET))) {
        button->RestoreUserSetting();
    }
}

void TaskbarBtnPanel::SlotSignInDone()
{
    for (TaskbarBaseBtn::Type type : kSignedInOnly) {
        if (TaskbarBaseBtn *button = GetTaskbarBtn(type)) {
            button->show();
        }
    }
}

void TaskbarBtnPanel::SlotSignOut()
{
    for (TaskbarBaseBtn::Type type : kSignedInOnly) {
        if (TaskbarBaseBtn *button = GetTaskbarBtn(type)) {
            button->hide();
        }
    }
    if (TaskbarBaseBtn *button = GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DOWNLOAD)) {
        button->hide();
    }
}
