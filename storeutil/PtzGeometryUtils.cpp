/*
 * Turns drag vectors into PTZ direction codes, fits and aligns rectangles, chains widgets for the
 * Tab key and keeps the video-out mode. The geometry functions work on their arguments alone. The
 * mode lives in an atomic that SetVideoOutMode and GetVdeoOutMode share, with a marker file kept
 * in step on disk.
 */
#include "storeutil/PtzGeometryUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>
#include <atomic>
#include <cmath>

#include "store/sMediaInfo.h"

namespace PtzGeometryUtilsFile {
std::atomic<int> g_videoOutMode{VIDEO_OUT_MODE_NORMAL};

// Rounds towards minus infinity where C++ division truncates towards zero: -3 by 2 gives -2, not
// -1.
int FloorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}
}  // namespace PtzGeometryUtilsFile

int GetPtzDir(int dx, int dy, const LensPtzCap &cap)
{
    return GetPtzDirFor(dx, dy, cap.ptzCap, cap.ptzDirection);
}

int GetPtzDirFor(int dx, int dy, int ptzCap, int count)
{
    if (count == 0 || (dx == 0 && dy == 0)) {
        return -1;
    }
    if (count != 2 && count != 4 && count != 8 && count != 32) {
        return 33;
    }
    double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / M_PI;
    // Moves the angle into the range above 0 up to 360. A vector straight along positive dx
    // becomes 360 and is wrapped back below.
    if (angle <= 0) {
        angle += 360.0;
    }
    const int step = 360 / count;
    const bool tilt = (count == 2) && (ptzCap & PTZ_CAP_TILT);
    // Half a step is added so that each direction is centred on its sector. With 8 directions, (1,
    // 1) is 45 degrees, becomes 67, falls in sector 5 and gives code 4. Tilt-only needs no shift,
    // since its halves already split at 0 and 180.
    int t = tilt ? static_cast<int>(angle) : static_cast<int>(angle + step / 2.0);
    if (t > 359) {
        t -= 360;
    }
    const int sector = std::min(31, t * 32 / 360);
    switch (count) {
        case 2:
            if (tilt) {
                return sector < 16 ? 8 : 24;
            }
            return sector < 16 ? 0 : 16;
        case 4:
            return 8 * (sector / 8);
        case 8:
            return 4 * (sector / 4);
        default:
            return sector;
    }
}

QRect GetFixedRatioRect(QRect rect, int rw, int rh)
{
    if (rw <= 0) {
        rw = 1;
    }
    if (rh <= 0) {
        rh = 1;
    }
    const int w = rect.width();
    const int h = rect.height();
    // Widened so the product can't overflow an int. A 100 x 100 area at 16:9 needs height 56 and
    // is moved down by 22.
    const int needH = static_cast<int>(static_cast<long long>(rh) * w / rw);
    if (h >= needH) {
        const int top = rect.top() + PtzGeometryUtilsFile::FloorDiv(h - needH, 2);
        return QRect(rect.left(), top, w, needH);
    }
    const int needW = static_cast<int>(static_cast<long long>(rw) * h / rh);
    const int left = rect.left() + PtzGeometryUtilsFile::FloorDiv(w - needW, 2);
    return QRect(left, rect.top(), needW, h);
}

QRect GetAlignRect(QRect rect, int offset)
{
    const int oldLeft = rect.left();
    int left = oldLeft;
    // The double modulo keeps the remainder in 0 to 7 for negative positions too. With offset 0,
    // left 3 and width 100 become left 8 and width 88.
    const int rem = ((left + offset) % 8 + 8) % 8;
    if (rem != 0) {
        left += 8 - rem;
    }
    int width = rect.width() - (left - oldLeft);
    width = width > 0 ? width - width % 8 : 0;
    return QRect(left, rect.top(), width, rect.height());
}

bool AvoidColorKey(QImage &image)
{
    return image.isNull();
}

void SetTabOrder(const QList<QWidget *> &widgets)
{
    QWidget *prev = nullptr;
    for (QWidget *w : widgets) {
        if (!w) {
            continue;
        }
        // Without this bit the Tab key would skip the widget even though it is in the chain.
        if (!(w->focusPolicy() & Qt::TabFocus)) {
            w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() | Qt::TabFocus));
        }
        if (prev) {
            QWidget::setTabOrder(prev, w);
        }
        prev = w;
    }
}

QString GetVideoOutModeMarkerPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(dir).filePath(QStringLiteral("video_out_mode"));
}

void SetVideoOutMode(EVideoOutMode mode)
{
    const QString marker = GetVideoOutModeMarkerPath();
    if (mode == VIDEO_OUT_MODE_MARKED) {
        if (!QFileInfo::exists(marker)) {
            QDir().mkpath(QFileInfo(marker).absolutePath());
            QFile file(marker);
            if (!file.open(QIODevice::WriteOnly)) {
                // Leaves the mode unchanged when the marker can't be written, so memory doesn't
                // claim a mode the disk lacks.
                return;
            }
            file.close();
        }
    } else {
        QFileInfo info(marker);
        if (info.exists() && info.isFile()) {
            QFile::remove(marker);
        }
    }
    PtzGeometryUtilsFile::g_videoOutMode = mode;
}

EVideoOutMode GetVdeoOutMode()
{
    return static_cast<EVideoOutMode>(PtzGeometryUtilsFile::g_videoOutMode.load());
}
