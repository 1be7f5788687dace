#include "apps/camera/standin/CamBatchAddHelper.h"

CamBatchAddHelper::CamBatchAddHelper(QObject *parent) : QObject(parent) {}

void CamBatchAddHelper::StartAddProgressPolling(int processId)
{
    m_processId = processId;
}

void CamBatchAddHelper::ReportProgress(int percent)
{
    emit SigUpdateAddProgress(percent);
}

void CamBatchAddHelper::ReportDone()
{
    m_processId = 0;
    emit SigBatchProcessDone();
}
