#pragma once
// The window around the single-camera verification form (CamBatchSingleVerify), opened by the
// batch search page for its selected camera. The setters forward at once to the form: server id
// and record before the occupied names, which the form turns into the names to avoid. OK
// verifies unless the form is locked (an invalid name or prefix: refused at that field, its
// reason beside it); Cancel and the header's close ask first when the form is dirty. While the request runs the window is masked with
// "Saving..."; a failure unmasks it and shows the server's message, the inputs kept; success
// closes the window and hands the returned records on (SigVerified). Deletes itself on close,
// the form and its helper with it. GUI thread only.

#include "player/camera/CamVerifyData.h"
#include "widget/window/BorvWindow.h"

class CamBatchSingleVerify;

class CamVerifyWindow : public BorvWindow
{
    Q_OBJECT
public:
    CamVerifyWindow();
    ~CamVerifyWindow() override;

    void SetServerId(const int &serverId);
    void SetCamVerifyData(CamVerifyData data);
    void SetOccupiedNameList(const QStringList &names);
    void SetAutoFillNamePassword(const QString &user, const QString &password);
    CamBatchSingleVerify *GetForm() const { return m_form; }

    static constexpr int kStatusMs = 5000;

signals:
    void SigVerified(QList<CamVerifyData> VerifyDataList);

public slots:
    void SlotClose();
    void SlotVerifyCam();
    void SlotBeforeCamVerify();
    void SlotCamVerified(QList<CamVerifyData> list);
    void SlotVerifyFailed(QString strErrorMsg);

private:
    void InitUi();
    void SetupBottomBar();

    CamBatchSingleVerify *m_form = nullptr;
};
