#pragma once
// The thumbnails of the POS device list: the camera snapshot controller keyed by device, so that
// the cache, the request in flight and SigThumbnailReady carry the device id (POS_IDX_ID); the
// picture is that of the device's paired camera (POS_IDX_PAIREDCAM_ID on the device's server
// POS_IDX_CRV_ID), asked of that server. A row without a model gives 0 for every id. GUI thread
// only.

#include "apps/camera/list/CameraController.h"

class TransListSnapshotController : public CameraController
{
    Q_OBJECT
public:
    explicit TransListSnapshotController(QObject *parent = nullptr);
    ~TransListSnapshotController() override;

    int GetCamIdOnHost(const QModelIndex &index) override;
    int GetCamIdOnRec(const QModelIndex &index) override;
    int GetDevId(const QModelIndex &index) override;
    int GetCrvId(const QModelIndex &index) override;
};
