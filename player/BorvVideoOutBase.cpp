#include "player/BorvVideoOutBase.h"

#include <QWidget>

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
    // No GPU device exists in this build yet, so every cell draws through the plain form; the
    // GPU renderer is chosen here once the device can say that it is available.
    return new BorvVideoOutBase(videoOut);
}
