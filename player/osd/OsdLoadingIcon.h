#pragma once
// The loading icon of a cell's on-screen display: a label that plays its animation (a QMovie it
// owns, which movie() gives) only while it is on screen. Shown, the movie starts from its first
// frame; hidden, by itself or with the cell, the movie stops and lets go of its decoder (the
// open file, its buffers and the decoder's frame state), which the next start makes again from
// the file. GUI thread only.

#include <QLabel>

class QMovie;

class OsdLoadingIcon : public QLabel
{
    Q_OBJECT
public:
    explicit OsdLoadingIcon(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QMovie *m_movie;
};
