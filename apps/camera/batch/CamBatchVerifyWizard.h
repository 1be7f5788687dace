#pragma once
// The two-page verification of several cameras found by the batch search: page 0 ticks the
// cameras (CamMultiSelectPage over the opener's filter and camera list), page 1 takes one
// account and a naming rule and verifies the ticked cameras not yet verified (CamMultiVerifyPage);
// Finish verifies. The setters only store: the pages take the values when they are made, so the
// opener sets everything before showing the wizard. While the request runs the wizard is masked
// with "Loading..."; a failure unmasks it on page 1 with the server's message; success closes
// the wizard and hands the returned records on (SigVerified, also an empty list). Deletes
// itself on close. GUI thread only.

#include <QList>
#include <QStringList>

#include "player/camera/CamSearchFilterParams.h"
#include "player/camera/CamVerifyData.h"
#include "widget/window/BorvWizard.h"

class CamMultiSelectPage;
class CamMultiVerifyPage;

class CamBatchVerifyWizard : public BorvWizard
{
    Q_OBJECT
public:
    CamBatchVerifyWizard();

    void SetServerId(const int &serverId) { m_serverId = serverId; }
    void SetFilterParams(CamSearchFilterParams params) { m_filterParams = std::move(params); }
    void SetCamList(QList<CamVerifyData> list) { m_camList = std::move(list); }
    void SetOccupiedNameList(const QStringList &names) { m_occupied = names; }
    void SetAutoFillNamePassword(const QString &user, const QString &password);
    CamMultiSelectPage *GetMultiSelectPage();
    CamMultiVerifyPage *GetMultiVerifyPage();

signals:
    void SigVerified(QList<CamVerifyData> VerifyDataList);

public slots:
    void SlotBeforeCamVerify();
    void SlotCamVerified(QList<CamVerifyData> list);
    void SlotVerifyFailed(QString strErrorMsg);

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    int m_serverId = 0;
    CamSearchFilterParams m_filterParams;
    QList<CamVerifyData> m_camList;
    QStringList m_occupied;
    QString m_autoUser;
    QString m_autoPassword;
    CamMultiSelectPage *m_selectPage = nullptr;
    CamMultiVerifyPage *m_verifyPage = nullptr;
};
