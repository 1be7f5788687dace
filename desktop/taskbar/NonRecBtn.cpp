/*
 * Keeps two pieces of state, the non-recording mode and the count of cameras, and derives the
 * whole look of the button from them in UpdateBtn. Signals of the main dialog and the task-queue
 * manager reach the slots, which store the new value and then call UpdateBtn. A click takes a
 * separate path through the window manager to a camera window.
 */
#include "desktop/taskbar/NonRecBtn.h"

#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

NonRecBtn::NonRecBtn(QWidget *parent) : TaskbarBaseBtn(parent, 44, -1, QString(), BTN_TYPE_NON_REC)
{
    setCheckable(false);
    m_screen = FindScreen(parent);
    Skin *skin = GetSkinInstance();
    const QString normal = skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_NON_REC_NORMAL);
    const QString hover = skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_NON_REC_HOVER);
    const QString pressed = skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_NON_REC_PRESSED);
    setStyleSheet(QStringLiteral("QPushButton{background: url(%1) center no-repeat;}"
                                 "QPushButton{border: 0px; padding: 0px; outline: none;}"
                                 "QPushButton:disabled{background-image: url(%1);}"
                                 "QPushButton:!checked:!pressed:hover{background-image: url(%2);}"
                                 "QPushButton:pressed{background-image: url(%3);}"
                                 "QPushButton:checked{background-image: url(%3);}")
                      .arg(normal, hover, pressed));
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigNonRecModeChanged, this, &NonRecBtn::SlotNonRecModeChanged);
        connect(dialog, &MainDialogBase::SigSignOut, this, &NonRecBtn::SlotReset);
    }
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigNonRecCamCntChanged, this, &NonRecBtn::SlotNonRecCamCntChanged);
    }
    // With no mode and a count of 0 this hides the button until a signal brings something to show.
    UpdateBtn();
}

void NonRecBtn::UpdateBtn()
{
    // The mode takes precedence over the count, which is kept meanwhile: if the mode ends while
    // the count is 3, the button becomes clickable again with 3 in its tooltip.
    if (m_nonRecMode) {
        setToolTip(StrTable::LoadStr(StrTable::taskbar_non_rec_mode));
        setEnabled(false);
        setVisible(true);
    } else if (m_nonRecCnt > 0) {
        setToolTip(StrTable::LoadStr(StrTable::taskbar_non_rec_cam_count)
                       .replace(QLatin1String("{0}"), QString::number(m_nonRecCnt)));
        setEnabled(true);
        setVisible(true);
    } else {
        // Tooltip and enabled state may stay stale while hidden, since both visible branches set
        // them anew.
        setVisible(false);
    }
}

void NonRecBtn::SlotClicked(bool)
{
    SlotOpenFilteredCamApp();
}

void NonRecBtn::SlotOpenFilteredCamApp()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return;
    }
    // An open camera window is reused, the first one if there are several; a new one is created
    // only when there is none and the screen is known.
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_CAMERA, 0);
    BorvAppWindow *app = open.isEmpty() ? nullptr : open.first();
    if (!app && m_screen) {
        app = qobject_cast<BorvAppWindow *>(windows->CreateApp(m_screen, APP_CAMERA, 0, nullptr));
    }
    if (!app) {
        return;
    }
    app->Show(nullptr);
    // The camera list filters by storage once it offers that filter.
    if (app->metaObject()->indexOfMethod("FilterByStorage()") >= 0) {
        QMetaObject::invokeMethod(app, "FilterByStorage", Qt::DirectConnection);
    }
}

void NonRecBtn::SlotNonRecModeChanged(bool blNonRecMode)
{
    m_nonRecMode = blNonRecMode;
    UpdateBtn();
}

void NonRecBtn::SlotNonRecCamCntChanged(int NonRecCamCnt)
{
    if (NonRecCamCnt == m_nonRecCnt) {
        return;
    }
    m_nonRecCnt = NonRecCamCnt;
    UpdateBtn();
}

void NonRecBtn::SlotReset()
{
    // Both values are cleared before the single update, so the button goes straight to hidden
    // without passing through the count display.
    m_nonRecMode = false;
    m_nonRecCnt = 0;
    UpdateBtn();
}
