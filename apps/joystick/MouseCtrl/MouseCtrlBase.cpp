/*
 * Holds the process's one mouse emulation object and a locked copy of the main dialog's frame
 * rectangle. The dialog's events, seen through an event filter, write the copy; InsideMainDialog
 * and ClipToMainDialog read it on other threads without touching the widget. The instance and the
 * rectangle have a lock each, so a geometry read never waits for the object to be made or deleted.
 */
#include "apps/joystick/MouseCtrl/MouseCtrlBase.h"

#include <QEvent>
#include <QWidget>

#include "apps/joystick/MouseCtrl/MouseCtrlX11.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"

std::mutex MouseCtrlBase::s_lock;
MouseCtrlBase *MouseCtrlBase::s_instance = nullptr;
std::mutex MouseCtrlBase::s_geometryLock;
QRect MouseCtrlBase::s_geometry;

MouseCtrlBase::~MouseCtrlBase() = default;

void MouseCtrlBase::Move(int, int)
{
    VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "%s[%d@%s]: not reachable", metaObject()->className(), __LINE__,
             __func__);
}

void MouseCtrlBase::Press(bool, bool)
{
    VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "%s[%d@%s]: not reachable", metaObject()->className(), __LINE__,
             __func__);
}

void MouseCtrlBase::CreateInstance()
{
    std::lock_guard<std::mutex> locker(s_lock);
    if (!s_instance) {
        s_instance = new MouseCtrlX11();
    }
}

MouseCtrlBase *MouseCtrlBase::GetInstance()
{
    std::lock_guard<std::mutex> locker(s_lock);
    // The lock guards the pointer, not the object's life: callers must be done with the object
    // before FreeInstance runs.
    return s_instance;
}

void MouseCtrlBase::FreeInstance()
{
    std::lock_guard<std::mutex> locker(s_lock);
    delete s_instance;
    s_instance = nullptr;
}

bool MouseCtrlBase::InsideMainDialog(const QPoint &globalPos)
{
    std::lock_guard<std::mutex> locker(s_geometryLock);
    // QRect::contains counts its right and bottom edges in: the last pixel row and column.
    return s_geometry.isValid() && s_geometry.contains(globalPos);
}

QPoint MouseCtrlBase::ClipToMainDialog(const QPoint &globalPos)
{
    std::lock_guard<std::mutex> locker(s_geometryLock);
    if (!s_geometry.isValid()) {
        return globalPos;
    }
    // With left 100 and width 200, right() is 299, so an x of 350 becomes 299 while a y within
    // range stays as it is.
    return QPoint(qBound(s_geometry.left(), globalPos.x(), s_geometry.right()),
                  qBound(s_geometry.top(), globalPos.y(), s_geometry.bottom()));
}

void MouseCtrlBase::SetMainDialogGeometry(const QRect &geometry)
{
    std::lock_guard<std::mutex> locker(s_geometryLock);
    s_geometry = geometry;
}

void MouseCtrlBase::TrackMainDialog(QWidget *dialog)
{
    // Null once the old dialog is destroyed, as m_dialog is a QPointer.
    if (m_dialog) {
        m_dialog->removeEventFilter(this);
    }
    m_dialog = dialog;
    if (dialog) {
        dialog->installEventFilter(this);
        // A hidden dialog stores a null rectangle, which is not valid, so no point counts as
        // inside.
        SetMainDialogGeometry(dialog->isVisible() ? dialog->frameGeometry() : QRect());
    } else {
        SetMainDialogGeometry(QRect());
    }
}

bool MouseCtrlBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            SetMainDialogGeometry(m_dialog->frameGeometry());
            break;
        case QEvent::Hide:
            SetMainDialogGeometry(QRect());
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
