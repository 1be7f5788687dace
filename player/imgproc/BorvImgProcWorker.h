#pragma once
// One worker of the image-processing pool: lives in its own thread and runs the task the pool
// gives it (SlotProcess, queued into that thread), then reports SigWorkerFinished, which the
// pool receives on the GUI thread. The pool sets the task while the worker is idle.

#include <QObject>
#include <QSharedPointer>

class BorvImgProcTask;

class BorvImgProcWorker : public QObject
{
    Q_OBJECT
public:
    BorvImgProcWorker();
    ~BorvImgProcWorker() override;

    void SetTask(QSharedPointer<BorvImgProcTask> task) { m_task = task; }
    QSharedPointer<BorvImgProcTask> GetTask() const { return m_task; }

public slots:
    void SlotProcess();

signals:
    void SigWorkerFinished(BorvImgProcWorker *pWorker);

private:
    QSharedPointer<BorvImgProcTask> m_task;
};
