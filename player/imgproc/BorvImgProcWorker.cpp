#include "player/imgproc/BorvImgProcWorker.h"

#include "player/imgproc/BorvImgProcTask.h"

BorvImgProcWorker::BorvImgProcWorker() = default;
BorvImgProcWorker::~BorvImgProcWorker() = default;

void BorvImgProcWorker::SetTask(QSharedPointer<BorvImgProcTask> task)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_task = std::move(task);
}

QSharedPointer<BorvImgProcTask> BorvImgProcWorker::GetTask() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_task;
}

void BorvImgProcWorker::SlotProcess()
{
    {
        // The local reference ends here, so the worker never holds the task longer than the
        // pool does.
        const QSharedPointer<BorvImgProcTask> task = GetTask();
        if (task) {
            task->Run();
        }
    }
    {
        // The results written by Run are published through the lock the pool takes when it
        // reads the task back (GetTask) on the GUI thread.
        std::lock_guard<std::mutex> locker(m_lock);
    }
    emit SigWorkerFinished(this);
}
