/*
 * Hands the button's per-state images to a painter it creates and keeps for itself, then answers
 * questions about images by asking that painter.
 */
#include "login/ui/LoginStateImageButton.h"

#include "widget/button/BorvStateImagePainter.h"

LoginStateImageButton::LoginStateImageButton(const StateImages &images, QWidget *parent)
    : BorvBaseButton(parent), m_painter(new BorvStateImagePainter(this, false))
{
    m_painter->SetHoverWhilePressed(images.hoverWhilePressed);
    // Position alone tells the painter which state a path serves, so keep this order in step with
    // its look constants.
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {images.normal, images.hover, images.pressed,
                                                              images.disabled};
    m_painter->AddButton(this, paths);
}

QString LoginStateImageButton::CurrentImagePath() const
{
    return m_painter->PathOf(this);
}

int LoginStateImageButton::LoadedImageCount() const
{
    return m_painter->ReadImageCount(this);
}
