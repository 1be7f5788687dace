#include "player/imgproc/BorvImgProcWorker.h"

#include "player/imgproc/BorvImgProcTask.h"

BorvImgProcWorker::BorvImgProcWorker() = default;
BorvImgProcWorker::~BorvImgProcWorker() = default;

void BorvImgProcWorker::SlotProcess()
{
    if (m_task) {
        m_task->Run();
    }
    emit SigWorkerFinished(this);
}
