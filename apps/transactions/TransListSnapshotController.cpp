#include "apps/transactions/TransListSnapshotController.h"

#include "apps/transactions/TransPosDefs.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

namespace TransListSnapshotControllerFile {

int Role(const QModelIndex &index, int role)
{
    return index.model() ? index.data(role).toInt() : 0;
}

}  // namespace TransListSnapshotControllerFile

using TransListSnapshotControllerFile::Role;

TransListSnapshotController::TransListSnapshotController(QObject *parent) : CameraController(parent) {}

TransListSnapshotController::~TransListSnapshotController() = default;

int TransListSnapshotController::GetCamIdOnHost(const QModelIndex &index)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? sources->GetCamIdOnHost(GetCrvId(index), GetCamIdOnRec(index)) : 0;
}

int TransListSnapshotController::GetCamIdOnRec(const QModelIndex &index)
{
    return Role(index, POS_IDX_PAIREDCAM_ID);
}

int TransListSnapshotController::GetDevId(const QModelIndex &index)
{
    return Role(index, POS_IDX_ID);
}

int TransListSnapshotController::GetCrvId(const QModelIndex &index)
{
    return Role(index, POS_IDX_CRV_ID);
}
