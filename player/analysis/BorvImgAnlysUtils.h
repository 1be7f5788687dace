#pragma once
// The analytics stage of the image-processing task and the text forms of detection regions.
//
// ProcessImage creates a detector when the task carries none (by analysis type; the cell makes
// its own before it sends its first task, so that every task of a play shares one), takes up the
// detector's last result in place of the one the task carries, throttles the analysis (once per
// interval of frame time when an interval is set, else at most every 100 ms of wall-clock time: a
// frame a whole period after the last analysed one is analysed; a new play session at once) and lets the
// detector fill the result, which it keeps as its last. A task that finds the detector held by another skips
// its analysis and keeps the result it carries. Type 0 resets the result on every frame.
//
// Regions travel as text between the analytics panel, the camera settings and the detector:
// the zone as 1200 characters row by row ("1" marks a cell), the quadrangle as numbers separated
// by commas (x and y of each corner), the line as the numbers of its two end points. Standard coordinates are
// 0..10000 on both axes, whatever the frame size.
//
// Threads: ProcessImage and InitDetection run on the pool's workers; the text and point helpers
// anywhere; the panel functions on the GUI thread.

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include "player/analysis/Detection.h"

class BorvImgAnlysParam;
class BorvOsdAnlysPanel;
class ImageAnalysisInfo;
class VideoFrameQt;
struct sDetectResult;

class BorvImgAnlysUtils
{
public:
    // The default analysis period when no interval is set.
    static constexpr qint64 kDefaultPeriodMs = 100;

    static bool IsAnlysNeeded(const BorvImgAnlysParam &param);
    // Makes the detector of the settings' type (none for an unknown type) and configures it.
    static void InitDetection(BorvImgAnlysParam &param);
    // Gives a detector the settings: sensitivity, direction, dwell time, object size, interval
    // and region.
    static void ConfigureDetection(Detection &detection, const ImageAnalysisInfo &info);
    static void ProcessImage(sDetectResult &result, const VideoFrameQt &frame, BorvImgAnlysParam &param);

    static DetectionZone GetDetectionZone(const QString &text);
    static DetectionQuad GetDetectionQuad(const QString &text);
    // The line text "x1,y1,x2,y2," of the line detectors: a missing or non-numeric field is 0.
    static QLine GetDetectionLine(const QString &text);
    static QString GetDetectionRegion(EDetectType type, const BorvOsdAnlysPanel *panel);
    static void SetDetectionRegion(EDetectType type, const QString &text, BorvOsdAnlysPanel *panel);
    static void SetDetectionRegion(const QString &text, Detection *detection);

    static QPoint GetPixelPoint(const QPoint &standard, const QSize &size);
    static QPoint GetStandardPoint(const QPoint &pixel, const QSize &size);
    // sqrt(size) / 10: 0.1 for 1, 0.5 for 25.
    static double GetObjectRatio(int size);
    static QPolygon GetQuadranglePolygon(const Quadrangle &quad, const QSize &size);

    // The wall clock of the default period, in ms; tests give their own.
    typedef qint64 (*Clock)();
    static void SetClock(Clock clock);
};
