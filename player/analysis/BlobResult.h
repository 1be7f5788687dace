#pragma once
// One tracked object of an analysis result: how long it has been tracked, the colour of its
// path, the centres of its box (oldest first) and its current box, in frame pixels.

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <list>

struct BlobResult
{
    qint64 trackedMs = 0;
    unsigned char pathColour[3] = {0, 0, 0};  // red, green, blue
    std::list<QPoint> path;
    QRect reportRect;
};
