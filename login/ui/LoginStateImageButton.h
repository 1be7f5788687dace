#pragma once
// An image button of the login form (address search, sign-in options, the banner's info): it
// shows one image per state, stretched over the whole button, and nothing else, as a sheet's
// border-image rules would: hover (enabled only; while not pressed, or also while pressed with
// hoverWhilePressed), then disabled, then pressed, then the normal image; a state without an
// image shows the next. The kit's state-image painter paints it.
// Each image is read when a paint first needs it, so the form's first frame reads only the
// normal ones. GUI thread only.

#include "widget/button/BorvBaseButton.h"

class BorvStateImagePainter;

class LoginStateImageButton : public BorvBaseButton
{
    Q_OBJECT
public:
    struct StateImages
    {
        QString normal;
        QString hover;
        QString pressed;
        QString disabled;
        bool hoverWhilePressed = false;
    };

    LoginStateImageButton(const StateImages &images, QWidget *parent = nullptr);

    // The path of the image the next paint draws.
    QString CurrentImagePath() const;
    // How many of the state images have been read so far.
    int LoadedImageCount() const;

private:
    BorvStateImagePainter *m_painter;
};
