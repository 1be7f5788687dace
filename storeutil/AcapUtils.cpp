#include "storeutil/AcapUtils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVector>

#include <cmath>
#include <limits>
#include <mutex>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/TextBitwiseUtil.h"

namespace AcapUtilsFile {

// [0-9], not \d: the pattern engine would take other scripts' digits too.
const QRegularExpression &AppRecord()
{
    static const QRegularExpression re(QStringLiteral("appIdx=([0-9]+)&showAreaFlag=([0-9]+)"));
    return re;
}

const QRegularExpression &PointRecord()
{
    static const QRegularExpression re(
        QStringLiteral("x=([-+]?[0-9]*\\.?[0-9]+),y=([-+]?[0-9]*\\.?[0-9]+)"));
    return re;
}

// Decimal digits as an int; false when they do not fit.
bool AcapDigitsToInt(const QStringRef &digits, int &value)
{
    qint64 v = 0;
    for (const QChar c : digits) {
        v = v * 10 + (c.unicode() - '0');
        if (v > std::numeric_limits<int>::max())
            return false;
    }
    value = int(v);
    return true;
}

// A coordinate in single precision; one that does not convert (too large for a float) is 0.
float AcapCoordinate(const QStringRef &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

enum AcapDropped : int
{
    ACAP_DROPPED_INDEX = 1,
    ACAP_DROPPED_FLAG = 2,
    ACAP_DROPPED_RECORDS = 4,
    ACAP_DROPPED_POINTS = 8,
};

}  // namespace AcapUtilsFile

static void AcapUtilsRegisterOnStart()
{
    AcapUtils::RegisterMetaTypes();
}
Q_COREAPP_STARTUP_FUNCTION(AcapUtilsRegisterOnStart)

bool AcapUtils::ParseAppDetectRegionPos(const QString &text, AcapPositionMap &positions)
{
    using namespace AcapUtilsFile;
    int dropped = 0;
    // Parallel lists in text order: where each record ends and its index (-1: dropped).
    QVector<int> ends;
    QVector<int> indexes;
    // Points from here on lie beyond the records taken.
    int pointLimit = text.size();
    QRegularExpressionMatchIterator apps = AppRecord().globalMatch(text);
    while (apps.hasNext()) {
        const QRegularExpressionMatch match = apps.next();
        if (ends.size() >= kMaxAppRecords) {
            dropped |= ACAP_DROPPED_RECORDS;
            pointLimit = match.capturedStart(0);
            break;
        }
        int index = -1;
        if (!AcapDigitsToInt(match.capturedRef(1), index) || index > kMaxAppIndex) {
            dropped |= ACAP_DROPPED_INDEX;
            index = -1;
        }
        int flag = 0;
        if (!AcapDigitsToInt(match.capturedRef(2), flag)) {
            dropped |= ACAP_DROPPED_FLAG;
            flag = 0;
        }
        ends.append(match.capturedEnd(0));
        indexes.append(index);
        if (index >= 0)
            positions[index].showAreaFlag = flag;
    }
    if (ends.isEmpty())
        return false;
    QRegularExpressionMatchIterator points = PointRecord().globalMatch(text);
    int owner = -1;
    while (points.hasNext()) {
        const QRegularExpressionMatch match = points.next();
        const int start = match.capturedStart(0);
        if (start >= pointLimit)
            break;
        while (owner + 1 < ends.size() && ends.at(owner + 1) <= start)
            ++owner;
        if (owner < 0 || indexes.at(owner) < 0)
            continue;
        QList<QPointF> &list = positions[indexes.at(owner)].points;
        if (list.size() >= kMaxPointsPerApp) {
            dropped |= ACAP_DROPPED_POINTS;
            continue;
        }
        // Single precision, as the coordinates are sent; a number out of its range reads as 0.
        list.append(QPointF(double(AcapCoordinate(match.capturedRef(1))), double(AcapCoordinate(match.capturedRef(2)))));
    }
    if (dropped != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING,
                 "Application region text: parts dropped (index %d, flag %d, records %d, points %d)",
                 int((dropped & ACAP_DROPPED_INDEX) != 0), int((dropped & ACAP_DROPPED_FLAG) != 0),
                 int((dropped & ACAP_DROPPED_RECORDS) != 0), int((dropped & ACAP_DROPPED_POINTS) != 0));
    }
    return true;
}

int AcapUtils::AlertEventTypeToAppIndexFlags(const QString &alertEventType)
{
    return TextBitwiseUtil::StringToBitFlag(alertEventType.mid(kAppTextStart));
}

void AcapUtils::ParseAppTrigger(const int &mask, AcapTriggerMap &triggers)
{
    for (int i = 0; i <= kMaxTriggerIndex; ++i) {
        if (mask & (1 << i))
            triggers[i] = true;
    }
}

void AcapUtils::RegisterMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<AcapPositionMap>("AcapPositionMap");
        qRegisterMetaType<AcapTriggerMap>("AcapTriggerMap");
    });
}
