/*
 * Answers the base controller's four id queries from the roles of a task row, which FillItem must
 * have written first. All go through Role, which gives 0 for an index without a model.
 */
#include "apps/videoanalytics/VATaskSnapshotController.h"

#include "apps/videoanalytics/VATaskRoles.h"

namespace VATaskSnapshotControllerFile {

// A role that was never written also reads as 0, so 0 does not tell a missing row from an unset
// id.
int Role(const QModelIndex &index, int role)
{
    return index.model() ? index.data(role).toInt() : 0;
}

}  // namespace VATaskSnapshotControllerFile

VATaskSnapshotController::VATaskSnapshotController(QObject *parent) : CameraController(parent) {}

VATaskSnapshotController::~VATaskSnapshotController() = default;

int VATaskSnapshotController::GetCamIdOnHost(const QModelIndex &index)
{
    return VATaskSnapshotControllerFile::Role(index, VA_ROLE_CAM_ID_ON_HOST);
}

int VATaskSnapshotController::GetCamIdOnRec(const QModelIndex &index)
{
    return VATaskSnapshotControllerFile::Role(index, VA_ROLE_CAM_ID_ON_REC);
}

int VATaskSnapshotController::GetDevId(const QModelIndex &index)
{
    return VATaskSnapshotControllerFile::Role(index, VA_ROLE_TASK_ID);
}

int VATaskSnapshotController::GetCrvId(const QModelIndex &index)
{
    return VATaskSnapshotControllerFile::Role(index, VA_ROLE_CRV_ID);
}
