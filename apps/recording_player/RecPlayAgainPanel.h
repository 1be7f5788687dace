#pragma once
// The end of the recording player's playback when nothing repeats: the last picture of the
// first view, darkening over the layout panel below the info bar (FadeOutImgWidget), with the
// play-again button in its middle, whose images follow the player's background colour (black,
// else grey). Hidden until the end; playing hides it. GUI thread only.

#include <QObject>

class BorvBaseButton;
class BorvPlayer;
class FadeOutImgWidget;
class QRect;
class QWidget;

class RecPlayAgainPanel : public QObject
{
    Q_OBJECT
public:
    explicit RecPlayAgainPanel(QWidget *content);

    void Build();
    FadeOutImgWidget *GetFadeOut() const { return m_fadeOut; }
    BorvBaseButton *GetPlayAgainBtn() const { return m_playAgainBtn; }
    void SetBgColor(int color);
    // The picture to darken: the player's snapshot, or none.
    void TakePicture(BorvPlayer *player);
    // The darkening starts over.
    void Start();
    void Place(const QRect &area);
    // Shown over the views.
    void Show();
    void Hide();

private:
    FadeOutImgWidget *m_fadeOut = nullptr;
    BorvBaseButton *m_playAgainBtn = nullptr;
    int m_bgColor = -1;
};
