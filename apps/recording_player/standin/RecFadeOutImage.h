#pragma once
// STAND-IN: the last picture of a recording that has ended, with the play-again button, until the
// player's fade-out image lands (replaced by the real RecFadeOutImage with its fade animation and
// black or grey button images, which keeps these members). Here the picture is shown at once,
// scaled over the video area, with the play-again button in its middle. GUI thread only.

#include <QImage>
#include <QWidget>

class QPushButton;

class RecFadeOutImage : public QWidget
{
    Q_OBJECT
public:
    explicit RecFadeOutImage(QWidget *parent);

    void SetImage(const QImage &image);
    void StartFade();
    QPushButton *GetPlayAgainBtn() const { return m_playAgain; }
    void SetBgColor(int color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
    QPushButton *m_playAgain = nullptr;
    int m_bgColor = 0;
};
