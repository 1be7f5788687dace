#pragma once
// An image button of the login form (address search, sign-in options, the banner's info): it
// shows one image per state, stretched over the whole button, and nothing else, as a sheet's
// border-image rules would: hover (enabled only; while not pressed, or also while pressed with
// hoverWhilePressed), then disabled, then pressed, then the normal image; a state without an
// image shows the next.
// Each image is read when a paint first needs it, so the form's first frame reads only the
// normal ones. GUI thread only.

#include <QPixmap>

#include "widget/BorvBaseButton.h"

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum State
    {
        STATE_NORMAL,
        STATE_HOVER,
        STATE_PRESSED,
        STATE_DISABLED,
        STATE_COUNT
    };
    State CurrentState() const;

    QString m_paths[STATE_COUNT];
    QPixmap m_images[STATE_COUNT];
    bool m_loaded[STATE_COUNT] = {};
    bool m_hoverWhilePressed = false;
};
