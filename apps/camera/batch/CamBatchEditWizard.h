#pragma once
// "Batch Edit Cameras": copies chosen settings of one camera (the gold camera) to cameras and
// camera groups in one server task. Page 0 picks the settings (CamAttributeSelectPage), page 1
// the targets (CamCameraSelectPage); Finish sends "CamBatEditCopyApply" through the wizard's
// CamBatchAddHelper with "goldCamId" and "camOwnerCrvId" first and the pages' members after
// them, masked with "Saving..." while it runs. Accepted: the wizard closes (deleting itself) and
// then SigBatEditProcessStart hands the task id to the camera list. Refused: the server's text in
// a box, the wizard stays on the camera page and Finish can be pressed again. GUI thread only.

#include "player/camera/CamEditorParams.h"
#include "widget/window/BorvWizard.h"

class CamAttributeSelectPage;
class CamBatchAddHelper;
class CamCameraSelectPage;

class CamBatchEditWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit CamBatchEditWizard(const CamEditorParams &params);

    const CamEditorParams &GetParams() const { return m_params; }
    CamAttributeSelectPage *GetAttributeSelectPage();
    CamCameraSelectPage *GetCameraSelectPage();
    CamBatchAddHelper *GetCamBatchHelper();

signals:
    void SigBatEditProcessStart(int ProcessId);

public slots:
    void SlotCamEdited(int EditProcessId);
    void SlotShowMsgWidget(QString strMsg);

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    CamEditorParams m_params;
    CamAttributeSelectPage *m_attributePage = nullptr;
    CamCameraSelectPage *m_cameraPage = nullptr;
    CamBatchAddHelper *m_helper = nullptr;
};
