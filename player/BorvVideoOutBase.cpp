#include "player/BorvVideoOutBase.h"

#include <QWidget>

#include "core/VideoRoad.h"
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
    // On the OpenGL road decoded pictures stay in their YUV planes and the OpenGL renderer
    // converts and enhances them; on the CPU road they are converted on the decoding thread and
    // the plain form is never shown.
    if (VideoRoad::Instance()->Get().road == VideoRoad::ROAD_OPENGL) {
        return new BorvVideoOutGl(videoOut);
    }
    return new BorvVideoOutBase(videoOut);
}
