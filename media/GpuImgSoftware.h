#pragma once
// The GPU-image interface over a picture in main memory.

#include "media/GpuImgBase.h"

class GpuImgSoftware : public GpuImgBase
{
public:
    explicit GpuImgSoftware(const QImage &image = QImage());
    void Reset() override;
    QImage GetSnapshotImg() override;

private:
    QImage m_image;
};
