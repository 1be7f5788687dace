#pragma once
// The camera migration wizard of a central-management host: cameras (page 0), destination server
// (page 1), recordings (page 2). Finish asks first when the destination owns a chosen camera, and
// when the old recordings are to be deleted (that cannot be undone); when they are to move with
// the cameras it has the host check the file service of every server involved
// ("BORV.Vantory.CMS" "BatCheckSambaService") and asks before it is turned on. Then one
// "BORV.Vantory.Camera" "Migrate" v7 goes out for all cameras; on success the cameras are marked
// migrating in the global source list, SigMigrateDone is emitted and the wizard closes. A refusal
// keeps it open. Deletes itself when closed. GUI thread only.

#include <QList>
#include <QStringList>

#include <json/json.h>

#include "store/BorvDevInfo.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvWizard.h"

class MigrateCamPage;
class MigrateRecordPage;
class MigrateServerPage;

class MigrateWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PAGE_ID : int
    {
        PAGE_CAMERA = 0,
        PAGE_SERVER = 1,
        PAGE_RECORD = 2,
    };

    MigrateWizard();

    QList<BorvDevInfo> GetSelectedCamList() const;
    int GetSelectedCrvId() const;
    MigrateCamPage *GetCamPage() const { return m_camPage; }
    MigrateServerPage *GetServerPage() const { return m_serverPage; }
    MigrateRecordPage *GetRecordPage() const { return m_recordPage; }

    // The "crvIdList" of the file-service check: the destination, then the owner of every camera
    // in picker order (repeats kept), the host (0) left out.
    static QString SambaCrvIdList(int destId, const QList<BorvDevInfo> &cameras);
    // The parameters of "Migrate".
    static Json::Value MigrateParams(int destId, const QList<BorvDevInfo> &cameras, int delMode,
                                     const QString &sharePath);

signals:
    void SigMigrateDone();

public slots:
    void SlotCheckSamba();
    void SlotMigrate();

protected:
    void DoFinish() override;

private:
    void AskDeleteThenCheck();
    void CheckSambaBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void MigrateBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

    MigrateCamPage *m_camPage = nullptr;
    MigrateServerPage *m_serverPage = nullptr;
    MigrateRecordPage *m_recordPage = nullptr;
};
