/*
 * Loads the three handle images once and derives the handle's sizes from the normal one; before
 * Init the getters give null images and invalid sizes.
 */
#include "player/osd/VertexImageSet.h"

#include "skin/Skin.h"

VertexImageSet &VertexImageSet::Instance()
{
    static VertexImageSet set;
    return set;
}

void VertexImageSet::Init()
{
    if (m_initialised) {
        return;
    }
    Skin *skin = GetSkinInstance();
    m_images[IMAGE_ANALYSIS_BUTTON_NORMAL] =
        QImage(skin->GetPath(SKIN_MODULE::IMAGE_PROCESS, SKIN_IMAGE_PROCESS::ANALYSIS_CORNER_NORMAL));
    m_images[IMAGE_ANALYSIS_BUTTON_HOVER] =
        QImage(skin->GetPath(SKIN_MODULE::IMAGE_PROCESS, SKIN_IMAGE_PROCESS::ANALYSIS_CORNER_HOVER));
    m_images[IMAGE_ANALYSIS_BUTTON_PRESSED] =
        QImage(skin->GetPath(SKIN_MODULE::IMAGE_PROCESS, SKIN_IMAGE_PROCESS::ANALYSIS_CORNER_PRESSED));
    const QImage &normal = m_images[IMAGE_ANALYSIS_BUTTON_NORMAL];
    // A 32-pixel-wide image with ratio 2 counts as 16 wide. A null image gives size 0 x 0 and
    // padding 5 x 5.
    double ratio = normal.isNull() ? 1.0 : normal.devicePixelRatioF();
    if (!(ratio > 0.0)) {
        ratio = 1.0;
    }
    m_imageSize = QSize(qRound(normal.width() / ratio), qRound(normal.height() / ratio));
    m_paddingSize = m_imageSize + QSize(5, 5);
    m_initialised = true;
}

QImage VertexImageSet::GetImage(IMAGE_ANALYSIS_BUTTON_STATUS status) const
{
    // The enum is backed by int and can carry other values, so the index is checked.
    return status >= 0 && status < 3 ? m_images[status] : QImage();
}
