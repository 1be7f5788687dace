#pragma once
// PLACEHOLDER: polls the server for the progress of a batch process (add or batch edit).
// Replaced by the camera batch wizards' helper; until then StartAddProgressPolling only records
// the process id, and a test or the wizard in its place reports progress and the end through
// ReportProgress and ReportDone. GUI thread only.

#include <QObject>

class CamBatchAddHelper : public QObject
{
    Q_OBJECT
public:
    explicit CamBatchAddHelper(QObject *parent);

    void StartAddProgressPolling(int processId);
    int GetProcessId() const { return m_processId; }
    void ReportProgress(int percent);
    void ReportDone();

signals:
    void SigUpdateAddProgress(int percent);
    void SigBatchProcessDone();

private:
    int m_processId = 0;
};
