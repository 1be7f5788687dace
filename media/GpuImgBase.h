#pragma once
// A decoded picture kept by a GPU decoder. This build decodes in main memory only; the
// interface stays so that frames can carry either kind of picture.

#include <QImage>

class GpuImgBase
{
public:
    virtual ~GpuImgBase() = default;
    // Releases the picture's resources.
    virtual void Reset() = 0;
    // A main-memory copy of the picture.
    virtual QImage GetSnapshotImg() = 0;
};
