#pragma once
// Laid over a view whose recording has played to its end: the last picture darkening under a
// large play-again button (the black images on a black player background, else the gray ones).
// The button says SigPlay. GUI thread only.

#include "apps/recording_player/FadeOutImgWidget.h"

class BorvBaseButton;
class BorvBaseView;

class PlayAgainFadeOutMask : public FadeOutImgWidget
{
    Q_OBJECT
public:
    explicit PlayAgainFadeOutMask(QWidget *parent);

    // Covers the view with its player's present picture and starts darkening it.
    void Show(BorvBaseView *view);
    BorvBaseButton *GetButton() const { return m_button; }

signals:
    void SigPlay();

private:
    BorvBaseButton *m_button = nullptr;
};
