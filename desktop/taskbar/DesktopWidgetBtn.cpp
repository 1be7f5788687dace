/*
 * Keeps one panel window and a button whose checked state mirrors it. Clicks go through
 * GetDesktopWidgetPanel, which creates the panel when there is none and connects its show, hide,
 * minimise and destroy signals back to the button. Changes made to the panel elsewhere therefore
 * reach the button too. RestoreUserSetting takes the same click path and then lowers the panel.
 */
#include "desktop/taskbar/DesktopWidgetBtn.h"

#include <QHideEvent>
#include <QShowEvent>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

DesktopWidgetBtn::DesktopWidgetBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskbar_widgets, QStringLiteral("tray_widget"),
                     BTN_TYPE_DESKTOP_WIDGET)
{
    m_screen = FindScreen(parent);
    // A click on the taskbar's resource monitor opens the panel.
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigTaskbarResMonitorClicked, this, [this]() {
            // click() toggles, so on a checked button it would minimise the panel instead of
            // opening it.
            if (!isChecked()) {
                click();
            }
        });
    }
}

// Returns the existing panel or creates and wires a new one. The result is null without a window
// manager or screen, or when creation fails; nothing is remembered then, so the next call tries
// again.
BorvAppWindow *DesktopWidgetBtn::GetDesktopWidgetPanel()
{
    if (m_panel) {
        return m_panel.data();
    }
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows || !m_screen) {
        return nullptr;
    }
    m_panel =
        qobject_cast<BorvAppWindow *>(windows->CreateApp(m_screen, APP_DESKTOP_WIDGET_PANEL, 0, nullptr));
    if (!m_panel) {
        return nullptr;
    }
    m_listener = new BorvListener(m_panel.data());
    connect(m_listener, &BorvListener::SigHideListened, this, &DesktopWidgetBtn::SlotUpdateCheckedStatus);
    connect(m_listener, &BorvListener::SigShowListened, this, &DesktopWidgetBtn::SlotUpdateCheckedStatus);
    connect(m_panel.data(), &QObject::destroyed, this, &DesktopWidgetBtn::SlotPanelDestroyed);
    // The signal is looked up by name because the panel is known here just as a BorvAppWindow; a
    // panel type without it is left unconnected.
    if (m_panel->metaObject()->indexOfSignal("SigMinimizeClicked()") >= 0) {
        connect(m_panel.data(), SIGNAL(SigMinimizeClicked()), this, SLOT(SlotBtnUncheck()));
    }
    return m_panel.data();
}

void DesktopWidgetBtn::SlotClicked(bool checked)
{
    BorvAppWindow *panel = GetDesktopWidgetPanel();
    if (!panel) {
        setChecked(false);
        return;
    }
    if (checked) {
        panel->Show(nullptr);
    } else {
        panel->SlotMinimize();
    }
}

void DesktopWidgetBtn::RestoreUserSetting()
{
    // A panel that has only its placeholder (an empty window titled after it) is never opened
    // unasked; the button still opens it.
    if (!BorvAppFactory::HasOwnWindow(APP_DESKTOP_WIDGET_PANEL)) {
        return;
    }
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // Without settings the panel counts as not minimised and so opens. With minimized = 1 it opens
    // if home mode is on and stays closed if it is off.
    const bool minimized = settings && settings->GetWidgetPanelParam().minimized;
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const bool homeMode = home && home->IsHomeModeOn(0);
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Panel minimized = [%d], HomeMode is On:[%d]", minimized,
             homeMode);
    if ((!minimized || homeMode) && !isChecked()) {
        click();
        // Reopened at sign-in, unasked, it takes its place on the desktop under the windows the
        // sign-in opened (Live View, the restored ones): it never covers their controls.
        StackUnderAppWindows();
    }
}

void DesktopWidgetBtn::StackUnderAppWindows()
{
    QWidget *panel = m_panel.data();
    QWidget *parent = panel ? panel->parentWidget() : nullptr;
    if (!parent || panel->isHidden()) {
        return;
    }
    // With children A (hidden), B (shown), C (shown) and the panel, B is the first match and the
    // panel goes right below it. Restacking reorders this same child list, so the loop must end at
    // once.
    for (QObject *child : parent->children()) {  // bottom first
        auto *window = qobject_cast<BorvAppWindow *>(child);
        if (window && window != panel && window->isVisible()) {
            panel->stackUnder(window);
            return;
        }
    }
}

void DesktopWidgetBtn::SlotBtnUncheck()
{
    setChecked(false);
}

void DesktopWidgetBtn::SlotUpdateCheckedStatus()
{
    // isHidden() tells whether the panel itself was hidden; a panel whose parent is not on show
    // still counts as open.
    setChecked(m_panel && !m_panel->isHidden());
}

void DesktopWidgetBtn::SlotPanelDestroyed()
{
    m_panel.clear();
    m_listener = nullptr;
    setChecked(false);
}
