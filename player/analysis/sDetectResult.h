#pragma once
// The result of one client-side analysis of a frame: tracked objects to draw as paths,
// detection frames (a non-empty list means the detector is alerting), two further lists, the
// counters a detector keeps across frames, a per-frame value, and the time and play session of
// the last analysed frame (which throttle the next analysis).

#include <QMetaType>
#include <QRect>
#include <QtGlobal>

#include <list>

#include "player/analysis/BlobResult.h"

struct sDetectResult
{
    sDetectResult() { Reset(); }
    // Empties the lists and sets every number to 0.
    void Reset()
    {
        blobs.clear();
        objectRects.clear();
        auxListA.clear();
        auxListB.clear();
        counterA = 0;
        counterB = 0;
        frameValue = 0;
        lastTimeMs = 0;
        lastSessionId = 0;
    }

    std::list<BlobResult> blobs;
    std::list<QRect> objectRects;
    std::list<QRect> auxListA;
    std::list<QRect> auxListB;
    int counterA;
    int counterB;
    int frameValue;
    qint64 lastTimeMs;
    int lastSessionId;
};

Q_DECLARE_METATYPE(sDetectResult)
