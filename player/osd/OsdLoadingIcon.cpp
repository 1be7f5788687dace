#include "player/osd/OsdLoadingIcon.h"

#include <QMovie>

OsdLoadingIcon::OsdLoadingIcon(QWidget *parent) : QLabel(parent), m_movie(new QMovie(this))
{
    setMovie(m_movie);
}

void OsdLoadingIcon::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_movie->state() != QMovie::Running) {
        m_movie->start();
    }
}

void OsdLoadingIcon::hideEvent(QHideEvent *event)
{
    m_movie->stop();
    // A stopped movie keeps its reader as it was: the open file and the decoder with its
    // buffers. Naming the file again gives the reader an unopened device and drops the decoder;
    // the next start reads the file from its beginning, as a stopped movie's start does anyway.
    if (m_movie->device() && m_movie->device()->isOpen()) {
        m_movie->setFileName(m_movie->fileName());
    }
    QLabel::hideEvent(event);
}
