#pragma once
// "Batch Edit Archiving Tasks": copies chosen settings of one archiving task (the base task) onto
// other tasks in one server job. The attribute page (which settings), then the selection page
// (which tasks); Finish sends "BatchEditTask" through the wizard's ArchBatchEditHelper, masked
// while it runs. Accepted: the wizard closes and SigBatchEditProcessStart hands the job's id to
// the list, which follows it. Refused: the server's text in a box, the wizard stays on its page.
// Deletes itself when closed (a pending request goes with it). GUI thread only.

#include "widget/window/BorvWizard.h"

class ArchBatchEditAttributePage;
class ArchBatchEditHelper;
class ArchBatchEditSelectPage;

class ArchBatchEditWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit ArchBatchEditWizard(int taskId);

    ArchBatchEditAttributePage *GetAttrPage();
    ArchBatchEditSelectPage *GetSelectPage();
    ArchBatchEditHelper *GetHelper() const { return m_helper; }

signals:
    void SigBatchEditProcessStart(int ProcessId);

public slots:
    void SlotArchEdited(int EditProcessId);
    void SlotShowMsgWidget(QString strMsg);

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    int m_taskId;
    ArchBatchEditHelper *m_helper = nullptr;
    ArchBatchEditAttributePage *m_attrPage = nullptr;
    ArchBatchEditSelectPage *m_selectPage = nullptr;
};
