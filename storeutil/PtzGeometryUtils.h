#pragma once
// On-screen geometry and PTZ steering helpers: the PTZ direction of a drag vector,
// aspect-ratio fitting, 8-pixel alignment, tab order chains and the video-out mode.

#include <QImage>
#include <QList>
#include <QRect>

struct LensPtzCap;
class QWidget;

enum EVideoOutMode : int
{
    VIDEO_OUT_MODE_NORMAL = 0,
    VIDEO_OUT_MODE_MARKED = 1,
};

// The direction code (0 … 31 on a 32-point compass) of the vector for the camera's
// direction count; -1 for no direction, 33 for an unsupported count.
int GetPtzDir(int dx, int dy, const LensPtzCap &cap);
int GetPtzDirFor(int dx, int dy, int ptzCap, int directionCount);
QRect GetFixedRatioRect(QRect rect, int ratioWidth, int ratioHeight);
QRect GetAlignRect(QRect rect, int offset);
bool AvoidColorKey(QImage &image);
void SetTabOrder(const QList<QWidget *> &widgets);
void SetVideoOutMode(EVideoOutMode mode);
EVideoOutMode GetVdeoOutMode();
// The marker file that video-out mode 1 keeps: in the client's own config folder.
QString GetVideoOutModeMarkerPath();
