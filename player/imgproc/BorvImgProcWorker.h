#pragma once
// One worker of the image-processing pool: lives in its own thread and runs the task the pool
// gives it (SlotProcess, queued into that thread), then reports SigWorkerFinished, which the
// pool receives on the GUI thread. The pool sets the task while the worker is idle; the task
// pointer is handed over under a standard mutex, so that the thread checker sees the ordering
// that the queued calls give (it cannot see Qt's event queue).

#include <QObject>
#include <QSharedPointer>
#include <mutex>

class BorvImgProcTask;

class BorvImgProcWorker : public QObject
{
    Q_OBJECT
public:
    BorvImgProcWorker();
    ~BorvImgProcWorker() override;

    void SetTask(QSharedPointer<BorvImgProcTask> task);
    QSharedPointer<BorvImgProcTask> GetTask() const;

public slots:
    void SlotProcess();

signals:
    void SigWorkerFinished(BorvImgProcWorker *pWorker);

private:
    mutable std::mutex m_lock;
    QSharedPointer<BorvImgProcTask> m_task;
};
