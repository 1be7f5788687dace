/*
 * Keeps one QImage and hands out deep copies of it as snapshots.
 */
#include "media/GpuImgSoftware.h"

GpuImgSoftware::GpuImgSoftware(const QImage &image) : m_image(image)
{
}

void GpuImgSoftware::Reset()
{
    m_image = QImage();
}

QImage GpuImgSoftware::GetSnapshotImg()
{
    return m_image.copy();
}
