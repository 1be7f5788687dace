#pragma once
// Page 1 (the last) of the verify wizard: the multi-camera verification form over the cameras
// of the wizard's field "CamVerifyList", taken anew each time the page is entered. Finish is
// refused while the form is locked (an invalid prefix, shown with its rule beside it); the
// wizard then calls VerifyCam. The form's
// three signals are relayed. GUI thread only.

#include "player/camera/CamVerifyData.h"
#include "widget/window/BorvWizardPage.h"

class CamBatchMultiVerify;

class CamMultiVerifyPage : public BorvWizardPage
{
    Q_OBJECT
public:
    CamMultiVerifyPage();

    void SetServerId(const int &serverId);
    void SetAutoFillNamePassword(const QString &user, const QString &password);
    void SetOccupiedNameList(const QStringList &names);
    void VerifyCam();
    CamBatchMultiVerify *GetForm() const { return m_form; }

    int NextId() override { return -1; }
    void InitializePage() override;
    void CleanupPage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;

signals:
    void SigBeforeCamVerify();
    void SigVerified(QList<CamVerifyData> CamVerifyList);
    void SigVerifyFailed(QString strErrorMsg);

private:
    CamBatchMultiVerify *m_form = nullptr;
};
