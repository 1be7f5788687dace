#include "apps/joystick/JoystickThread.h"

#include "apps/joystick/JoystickWorker.h"
#include "apps/joystick/MouseCtrl/MouseCtrlBase.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/JoystickLink.h"
#include "platform/ThreadName.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "widget/window/MainDialogBase.h"

std::mutex JoystickThread::s_lock;
JoystickThread *JoystickThread::s_instance = nullptr;

void JoystickThread::CreateInstance()
{
    MouseCtrlBase::CreateInstance();
    std::lock_guard<std::mutex> locker(s_lock);
    if (!s_instance) {
        s_instance = new JoystickThread();
    }
}

JoystickThread *JoystickThread::GetInstance()
{
    std::lock_guard<std::mutex> locker(s_lock);
    return s_instance;
}

void JoystickThread::FreeInstance()
{
    {
        std::lock_guard<std::mutex> locker(s_lock);
        delete s_instance;
        s_instance = nullptr;
    }
    MouseCtrlBase::FreeInstance();
}

JoystickThread::JoystickThread()
{
    qRegisterMetaType<QList<int>>("QList<int>");
    m_worker = new JoystickWorker();
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("JoystickThread"));
    ThreadName::Set(&m_thread, QStringLiteral("JoystickThread"));
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &JoystickThread::SigStartWorker, m_worker, &JoystickWorker::SlotStart, Qt::QueuedConnection);
    connect(this, &JoystickThread::SigStopWorker, m_worker, &JoystickWorker::SlotStop, Qt::QueuedConnection);
    connect(m_worker, &JoystickWorker::SigUpdateJoystickNotify, JoystickLink::GetInstance(),
            &JoystickLink::SlotUpdateJoystickNotify);
    connect(m_worker, &JoystickWorker::SigShowJoystickPlugged, JoystickLink::GetInstance(),
            &JoystickLink::SlotShowJoystickPlugged);
    if (BorvAppsStatus *apps = GlobalStore::GetAppsStatus()) {
        connect(apps, &BorvAppsStatus::SigLoadAppsStatusDone, this, &JoystickThread::SlotUpdateJoystickAppEnabled);
    }
}

JoystickThread::~JoystickThread()
{
    if (m_started) {
        Stop();  // the worker goes with the thread's end
    } else {
        delete m_worker;
    }
}

void JoystickThread::Start()
{
    if (m_started || !m_worker) {
        return;  // one run per instance
    }
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignOut, this, &JoystickThread::SigStopWorker, Qt::UniqueConnection);
        if (MouseCtrlBase *mouse = MouseCtrlBase::GetInstance()) {
            mouse->TrackMainDialog(dialog);
        }
    }
    m_started = true;
    m_thread.setStackSize(kStackBytes);
    m_thread.start(QThread::LowPriority);
}

void JoystickThread::Stop()
{
    if (!m_started) {
        return;
    }
    // The worker is deleted on its own thread as that ends, and a deleted receiver takes its
    // connections off each sender, reading the sender meanwhile: this object's connections to it
    // end here first, so that the worker's end touches nothing of this object's while this
    // thread waits (and perhaps goes on to free this object).
    disconnect(this, nullptr, m_worker, nullptr);
    m_thread.quit();
    m_thread.wait();
    // The thread's end deleted the worker (its deferred deletions run before wait returns).
    m_worker = nullptr;
}

bool JoystickThread::IsJoystickPlugged() const
{
    return m_worker && m_worker->IsJoystickPlugged();
}

JOYSTICK_MODE JoystickThread::GetMode(const QString &productName) const
{
    return m_worker ? m_worker->GetMode(productName) : JOYSTICK_MODE_JOYSTICK;
}

void JoystickThread::ConnectToWorker(const char *signal, const QObject *receiver, const char *slot)
{
    JoystickThread *thread = GetInstance();
    if (thread && thread->m_worker) {
        QObject::connect(thread->m_worker, signal, receiver, slot, Qt::UniqueConnection);
    }
}

void JoystickThread::DisconnectFromWorker(const char *signal, const QObject *receiver, const char *slot)
{
    JoystickThread *thread = GetInstance();
    if (thread && thread->m_worker) {
        QObject::disconnect(thread->m_worker, signal, receiver, slot);
    }
}

void JoystickThread::SlotUpdateJoystickAppEnabled()
{
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    if (apps && apps->IsAppEnabled(APP_JOYSTICK)) {
        emit SigStartWorker();
    } else {
        emit SigStopWorker();
    }
}
