/*
 * Reacts to pairing, lock and sign-in changes through one slot, which reads the current state
 * afresh, so the order in which those signals arrive does not matter. The checked state follows
 * the window instead: a click opens it, and its destruction clears the button. The constructor
 * hides the button and does not query the state, so it stays hidden until one of the connected
 * signals arrives.
 */
#include "desktop/taskbar/CmsLockBtn.h"

#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "store/CMSInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

CmsLockBtn::CmsLockBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskbar_security_lock, QString(), BTN_TYPE_CMS_LOCK)
{
    m_screen = FindScreen(parent);
    hide();
    connect(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged, this,
            &CmsLockBtn::SlotChangeCmsLockStatus);
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignIn, this, &CmsLockBtn::SlotChangeCmsLockStatus);
        connect(dialog, &MainDialogBase::SigSignOut, this, &CmsLockBtn::SlotChangeCmsLockStatus);
    }
}

void CmsLockBtn::SlotChangeCmsLockStatus()
{
    CMSInfo *cms = CMSInfo::GetInstance();
    const bool paired = cms->IsCmsPaired();
    if (paired) {
        UpdateIcon(cms->IsLocked() ? QStringLiteral("cms_lock") : QStringLiteral("cms_unlock"));
    }
    setVisible(paired);
    setEnabled(PrivUtils::IsAdmin());
}

void CmsLockBtn::SlotClicked(bool checked)
{
    if (!checked) {
        return;
    }
    WindowMgr *windows = WindowMgr::GetInstance();
    BorvAppWindow *app = nullptr;
    if (windows && m_screen) {
        // CreateApp can yield no usable window; the first central-management window already open
        // is then shown instead.
        app = qobject_cast<BorvAppWindow *>(windows->CreateApp(m_screen, APP_CMS, 0, nullptr));
        if (!app) {
            const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_CMS, 0);
            app = open.isEmpty() ? nullptr : open.first();
        }
    }
    if (!app) {
        // Nothing was opened, so no destroyed signal will come to clear the button; it has to be
        // unchecked here.
        setChecked(false);
        return;
    }
    app->Show(nullptr);
    // The same window can be shown again by a later click; the unique connection keeps its closing
    // from calling the slot twice.
    connect(app, &QObject::destroyed, this, &CmsLockBtn::SlotCmsAppClosed, Qt::UniqueConnection);
}

void CmsLockBtn::SlotCmsAppClosed()
{
    setChecked(false);
}

void CmsLockBtn::mousePressEvent(QMouseEvent *event)
{
    // The app is open while the button is checked; a press must not uncheck it.
    if (isChecked()) {
        return;
    }
    TaskbarBaseBtn::mousePressEvent(event);
}
