#include "player/analysis/BorvImgAnlysUtils.h"

#include <QStringList>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "media/MediaUtils.h"
#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysParam.h"
#include "player/analysis/sDetectResult.h"
#include "player/osd/BorvOsdAnlysPanel.h"

namespace BorvImgAnlysUtilsLocal {

std::atomic<BorvImgAnlysUtils::Clock> g_clock{&UTIL_GetCurrentTimeMS};

// qRound of a value that may lie beyond int (coordinates from a server's region text).
int RoundSaturated(double v)
{
    if (!(v == v)) {
        return 0;
    }
    const double top = std::numeric_limits<int>::max();
    const double bottom = std::numeric_limits<int>::min();
    return v >= top ? std::numeric_limits<int>::max() : (v <= bottom ? std::numeric_limits<int>::min() : qRound(v));
}

// a - b without overflow; the far ends of qint64 stand for "very long ago" or "far ahead".
qint64 Elapsed(qint64 a, qint64 b)
{
    qint64 d;
    if (__builtin_sub_overflow(a, b, &d)) {
        return a < b ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    return d;
}

}  // namespace BorvImgAnlysUtilsLocal

using namespace BorvImgAnlysUtilsLocal;

void BorvImgAnlysUtils::SetClock(Clock clock)
{
    g_clock.store(clock ? clock : &UTIL_GetCurrentTimeMS);
}

bool BorvImgAnlysUtils::IsAnlysNeeded(const BorvImgAnlysParam &param)
{
    return param.info.analyticsType != DETECT_TYPE_NONE;
}

void BorvImgAnlysUtils::InitDetection(BorvImgAnlysParam &param)
{
    param.detection = QSharedPointer<Detection>(Detection::CreateDetection(param.info.analyticsType));
    if (param.detection) {
        ConfigureDetection(*param.detection, param.info);
    }
}

void BorvImgAnlysUtils::ConfigureDetection(Detection &detection, const ImageAnalysisInfo &info)
{
    detection.SetSensitivity(info.analyticsSens);
    if (info.analyticsDirection == 0) {
        detection.SetDirection(1);
    } else if (info.analyticsDirection == 1) {
        detection.SetDirection(3);
    }
    detection.SetDwellTime(info.analyticsDwellTime);
    detection.SetObjectSize(info.analyticsObjSize);
    detection.SetInterval(info.interval);
    SetDetectionRegion(info.analyticsRegion, &detection);
}

void BorvImgAnlysUtils::ProcessImage(sDetectResult &result, const VideoFrameQt &frame, BorvImgAnlysParam &param)
{
    if (param.info.analyticsType == DETECT_TYPE_NONE) {
        result.Reset();
        return;
    }
    if (!param.detection) {
        InitDetection(param);
        if (!param.detection) {
            return;
        }
    }
    Detection &detection = *param.detection;
    std::unique_lock<std::mutex> lock(detection.AnalysisLock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        return;  // another task analyses with it: this frame is skipped, as the gate would
    }
    // The task may have waited in the queue while another analysed: it goes on from the
    // detector's last result, never from the older one it was given, so that the gate counts
    // from the frame analysed last and no result handed back is older than one handed back.
    if (detection.HasLastResult()) {
        result = detection.GetLastResult();
    }
    qint64 now;
    qint64 period;
    if (param.info.interval > 0) {
        now = frame.m_pts;
        period = static_cast<qint64>(param.info.interval) * 1000;
    } else {
        now = g_clock.load()();
        period = kDefaultPeriodMs;
    }
    // A frame one period after the last analysed one is due: at an interval of 1 s a stream of one
    // frame a second is analysed at every frame, not every other one.
    if (Elapsed(now, result.lastTimeMs) < period && frame.m_sessionId == result.lastSessionId) {
        return;
    }
    detection.ProcessFrame(frame, &result);
    result.lastTimeMs = now;
    result.lastSessionId = frame.m_sessionId;
    detection.SetLastResult(result);
}

DetectionZone BorvImgAnlysUtils::GetDetectionZone(const QString &text)
{
    DetectionZone zone;
    const int length = std::min(static_cast<int>(text.size()), DetectionZone::kCells);
    for (int i = 0; i < length; ++i) {
        if (text.at(i) == QLatin1Char('1')) {
            zone.At(i % DetectionZone::kColumns, i / DetectionZone::kColumns) = 1;
        }
    }
    return zone;
}

DetectionQuad BorvImgAnlysUtils::GetDetectionQuad(const QString &text)
{
    DetectionQuad quad;
    const QStringList fields = text.split(QLatin1Char(','));
    for (int i = 0; i < DetectionQuad::kValues; ++i) {
        bool ok = false;
        const int value = i < fields.size() ? fields.at(i).toInt(&ok) : 0;
        quad.values[i] = ok ? value : 0;
    }
    return quad;
}

QLine BorvImgAnlysUtils::GetDetectionLine(const QString &text)
{
    // The same comma-separated numbers as a quadrangle; a line takes the first four.
    const DetectionQuad quad = GetDetectionQuad(text);
    return QLine(quad.values[0], quad.values[1], quad.values[2], quad.values[3]);
}

QString BorvImgAnlysUtils::GetDetectionRegion(EDetectType type, const BorvOsdAnlysPanel *panel)
{
    if (!panel) {
        return QString();
    }
    switch (type) {
        case DETECT_TYPE_MOTION:
        case DETECT_TYPE_MISSING_OBJECT:
        case DETECT_TYPE_FOREIGN_OBJECT:
            return panel->GetDetectionZone();
        case DETECT_TYPE_LOITERING:
            return panel->GetDetectionQuad();
        case DETECT_TYPE_TALLY_COUNTER:
        case DETECT_TYPE_VIRTUAL_FENCE:
            return panel->GetDetectionLine();
        default:
            return QString();
    }
}

namespace BorvImgAnlysUtilsLocal {

// The zone and quadrangle of a region text for a type: the defaults for the one it does not give.
void ParseRegion(EDetectType type, const QString &text, DetectionZone &zone, DetectionQuad &quad)
{
    zone.Reset();
    quad.Reset();
    if (type >= DETECT_TYPE_MOTION && type <= DETECT_TYPE_FOREIGN_OBJECT) {
        zone = BorvImgAnlysUtils::GetDetectionZone(text);
    } else if (type == DETECT_TYPE_LOITERING) {
        quad = BorvImgAnlysUtils::GetDetectionQuad(text);
    }
}

}  // namespace BorvImgAnlysUtilsLocal

void BorvImgAnlysUtils::SetDetectionRegion(EDetectType type, const QString &text, BorvOsdAnlysPanel *panel)
{
    if (!panel) {
        return;
    }
    DetectionZone zone;
    DetectionQuad quad;
    ParseRegion(type, text, zone, quad);
    panel->SetDetectionZone(zone);
    panel->SetDetectionQuad(quad);
}

void BorvImgAnlysUtils::SetDetectionRegion(const QString &text, Detection *detection)
{
    if (!detection) {
        return;
    }
    DetectionZone zone;
    DetectionQuad quad;
    const EDetectType type = detection->GetAnlysType();
    ParseRegion(type, text, zone, quad);
    detection->SetDetectionQuad(quad);
    detection->SetDetectionZone(zone);
    if (type == DETECT_TYPE_TALLY_COUNTER || type == DETECT_TYPE_VIRTUAL_FENCE) {
        const QLine line = GetDetectionLine(text);
        detection->SetDetectionLine(line.p1(), line.p2());
    }
}

QPoint BorvImgAnlysUtils::GetPixelPoint(const QPoint &standard, const QSize &size)
{
    auto axis = [](int value, int length) {
        if (length <= 0) {
            return 0;
        }
        return qBound(0, RoundSaturated(static_cast<double>(value) * length / 10000.0), length - 1);
    };
    return QPoint(axis(standard.x(), size.width()), axis(standard.y(), size.height()));
}

QPoint BorvImgAnlysUtils::GetStandardPoint(const QPoint &pixel, const QSize &size)
{
    auto axis = [](int value, int length) {
        if (length <= 0) {
            return 0;
        }
        return qBound(0, RoundSaturated(static_cast<double>(value) * 10000.0 / length), 9999);
    };
    return QPoint(axis(pixel.x(), size.width()), axis(pixel.y(), size.height()));
}

double BorvImgAnlysUtils::GetObjectRatio(int size)
{
    return std::sqrt(static_cast<double>(size)) / 10;
}

QPolygon BorvImgAnlysUtils::GetQuadranglePolygon(const Quadrangle &quad, const QSize &size)
{
    QPolygon polygon;
    for (int i = 0; i < 4; ++i) {
        polygon << GetPixelPoint(QPoint(quad.values[2 * i], quad.values[2 * i + 1]), size);
    }
    return polygon;
}
