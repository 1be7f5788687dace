#pragma once
// The snapshots of the analytics task list: the camera snapshot controller keyed by task, so that
// the cache, the request in flight and SigThumbnailReady carry the task id (VA_ROLE_TASK_ID); the
// picture is that of the task's camera, asked of the row's server. A row without a model gives 0
// for every id. GUI thread only.

#include "apps/camera/list/CameraController.h"

class VATaskSnapshotController : public CameraController
{
    Q_OBJECT
public:
    explicit VATaskSnapshotController(QObject *parent = nullptr);
    ~VATaskSnapshotController() override;

    int GetCamIdOnHost(const QModelIndex &index) override;
    int GetCamIdOnRec(const QModelIndex &index) override;
    int GetDevId(const QModelIndex &index) override;
    int GetCrvId(const QModelIndex &index) override;
};
