/*
 * Decides when the live journal is due for rotation and drives the task that carries it out. A
 * written line arms a single-shot timer, its timeout checks the file size, and an oversized file
 * starts the thread with a new task. The task's stop and restart requests pass through this
 * object's signals to the writer, and the writer's answer returns the same way. The timer and
 * m_rotating belong to this object's thread.
 */
#include "core/JournalRotator.h"

#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include "core/JournalRotateTask.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"

JournalRotator::JournalRotator(QObject *parent) : QObject(parent)
{
    m_pollingTimer = new QTimer(this);
    m_pollingTimer->setInterval(60000);
    m_pollingTimer->setSingleShot(true);
    connect(m_pollingTimer, &QTimer::timeout, this, &JournalRotator::PollForRotate);
    JournalUtils::StartTimerWhenAppExists(m_pollingTimer);
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("RotateThread"));
    m_thread->setStackSize(2 * 1024 * 1024);
    // Runs on this object's thread once the rotation thread has left its event loop.
    connect(m_thread, &QThread::finished, this, &JournalRotator::SlotThreadFinished, Qt::QueuedConnection);
}

JournalRotator::~JournalRotator()
{
    // The task may still be waiting for the writer's answer, so the event loop is ended without
    // it. Once the thread has stopped, a task that deleteLater has not removed can be deleted from
    // here; otherwise the QPointer is null. The rotation thread may be writing a line, so a caller
    // holding the journal mutex would deadlock in the wait.
    m_thread->quit();
    m_thread->wait();
    delete m_task.data();
}

void JournalRotator::SetPollingInterval(int ms)
{
    m_pollingTimer->setInterval(ms);
}

void JournalRotator::SetRotateSourceAndDestination(const QString &source, const QString &destination)
{
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_NOTICE, "Getting rotate source = [%s], destination = [%s]",
             source.toUtf8().constData(), destination.toUtf8().constData());
    m_source = source;
    m_destination = destination;
}

void JournalRotator::RestartPollingTimer()
{
    m_pollingTimer->start();
}

void JournalRotator::ArmPolling()
{
    // Lines come from any thread; the timer is this object's.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A running timer is left alone, or steady logging could keep putting the check off.
            if (!m_pollingTimer->isActive())
                JournalUtils::StartTimerWhenAppExists(m_pollingTimer);
        },
        Qt::QueuedConnection);
}

QString JournalRotator::GetTempJournalPath() const
{
    return m_source + QStringLiteral("/") + JournalUtils::GetTempJournalName();
}

bool JournalRotator::IsRotating() const
{
    return m_rotating;
}

void JournalRotator::SlotThreadFinished()
{
    m_thread->wait();  // the thread is ending; a new rotation can only start once it has
    m_rotating = false;
    emit SigRotateFinished();
}

bool JournalRotator::CheckTempJournalRotate()
{
    const QFileInfo info(GetTempJournalPath());
    if (!info.exists())
        return false;
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG2, "Temp journal file size polling, size = [%s]",
             QByteArray::number(info.size()).constData());
    // Strictly above: with the default threshold a file of exactly 10485760 bytes is not yet
    // rotated.
    return info.size() > m_threshold;
}

void JournalRotator::PollForRotate()
{
    if (!JournalUtils::DoJournal(m_source))
        return;
    JournalUtils::CreateDir(m_source);
    JournalUtils::CreateDir(m_destination);
    // A rotation under way owns the thread and m_task, so another has to wait until
    // SlotThreadFinished clears the flag.
    if (CheckTempJournalRotate() && !IsRotating())
        RotateTempJournal();
    // Cleared after the check, so that the check's own journal line does not arm the next one.
    m_written.store(false);
}

void JournalRotator::RotateTempJournal()
{
    // Created without a parent because Qt does not move an object that has one to another thread.
    auto *task = new JournalRotateTask(nullptr, m_source, m_destination);
    task->SetRotateThreshold(m_threshold);
    task->moveToThread(m_thread);
    m_task = task;
    m_rotating = true;
    connect(m_thread, &QThread::started, task, &JournalRotateTask::Start);
    connect(task, &JournalRotateTask::SigDone, m_thread, &QThread::quit);
    // Deleting the task also drops its connections, so the next start of the reused thread reaches
    // just the new task.
    connect(task, &JournalRotateTask::SigDone, task, &QObject::deleteLater);
    connect(task, &JournalRotateTask::SigStopJournalWriter, this, &JournalRotator::SigStopJournalWriter,
            Qt::QueuedConnection);
    connect(task, &JournalRotateTask::SigRestartJournalWriter, this, &JournalRotator::SigRestartJournalWriter,
            Qt::QueuedConnection);
    // Queued to the rotation thread, so that waiting for the folder lock and renaming files do not
    // block this object's thread.
    connect(this, &JournalRotator::SigWriterStopped, task, &JournalRotateTask::SlotWriterStopped,
            Qt::QueuedConnection);
    m_thread->start(QThread::InheritPriority);
}
