#pragma once
// The corner-handle images of the detection-zone editor's quadrangle, one shared set for the
// process: normal, hover and pressed, from the skin (module IMAGE_PROCESS). Init() loads them
// on first use and does nothing afterwards; the image size is the normal image's size in
// device-independent pixels, the padding size that plus 5 px each way. GUI thread.

#include <QImage>
#include <QSize>

enum IMAGE_ANALYSIS_BUTTON_STATUS : int
{
    IMAGE_ANALYSIS_BUTTON_NORMAL = 0,
    IMAGE_ANALYSIS_BUTTON_HOVER = 1,
    IMAGE_ANALYSIS_BUTTON_PRESSED = 2,
};

class VertexImageSet
{
public:
    static VertexImageSet &Instance();

    void Init();
    bool IsInitialised() const { return m_initialised; }
    QImage GetImage(IMAGE_ANALYSIS_BUTTON_STATUS status) const;
    QSize GetImageSize() const { return m_imageSize; }
    QSize GetImagePaddingSize() const { return m_paddingSize; }

private:
    bool m_initialised = false;
    QImage m_images[3];
    QSize m_imageSize;
    QSize m_paddingSize;
};
