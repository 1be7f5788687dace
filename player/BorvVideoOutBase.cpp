#include "player/BorvVideoOutBase.h"

#include <QWidget>

#include "media/gpu/Qt/Extractor/FrameExtractorYuv.h"
#include "player/BorvVideoOutGl.h"

BorvVideoOutBase::BorvVideoOutBase(BorvVideoOutWidget *videoOut) : m_videoOut(videoOut) {}

BorvVideoOutBase::~BorvVideoOutBase() = default;

void BorvVideoOutBase::SetVisible(bool visible)
{
    m_visible = visible;
}

bool BorvVideoOutBase::IsHidden() const
{
    return !m_visible;
}

QWidget *BorvVideoOutBase::GetWidget() const
{
    return nullptr;
}

void BorvVideoOutBase::UpdateWidget()
{
    if (QWidget *widget = GetWidget()) {
        widget->update();
    }
}

BorvVideoOutBase *BorvVideoOutBase::GetVideoOutWidget(BorvVideoOutWidget *videoOut)
{
    // Where OpenGL with shaders exists, decoded pictures stay in their YUV planes and the OpenGL
    // renderer converts and enhances them; otherwise they are converted to RGB on the CPU and
    // the plain form is never shown.
    const bool gl = BorvVideoOutGl::IsGlAvailable();
    FrameExtractorYuv::SetEnabled(gl);
    if (gl) {
        return new BorvVideoOutGl(videoOut);
    }
    return new BorvVideoOutBase(videoOut);
}
