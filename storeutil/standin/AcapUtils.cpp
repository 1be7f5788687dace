#include "storeutil/standin/AcapUtils.h"

#include <QRegularExpression>
#include <QVector>

#include <limits>

#include "core/TextBitwiseUtil.h"

namespace AcapUtilsFile {

const int kAppTextStart = 64;
const int kMaxTriggerIndex = 15;

const QRegularExpression &AppRecord()
{
    static const QRegularExpression re(QStringLiteral("appIdx=(\\d+)&showAreaFlag=(\\d+)"));
    return re;
}

const QRegularExpression &PointRecord()
{
    static const QRegularExpression re(
        QStringLiteral("x=([-+]?[0-9]*\\.?[0-9]+),y=([-+]?[0-9]*\\.?[0-9]+)"));
    return re;
}

// Leading decimal digits as an int; digits that do not fit give the largest int.
int LeadingInt(const QStringRef &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : std::numeric_limits<int>::max();
}

}  // namespace AcapUtilsFile

bool AcapUtils::ParseAppDetectRegionPos(const QString &text, QMap<int, AcapPositionInfo> &positions)
{
    QVector<int> ends;
    QVector<int> indexes;
    QRegularExpressionMatchIterator apps = AcapUtilsFile::AppRecord().globalMatch(text);
    while (apps.hasNext()) {
        const QRegularExpressionMatch match = apps.next();
        const int index = AcapUtilsFile::LeadingInt(match.capturedRef(1));
        positions[index].showAreaFlag = AcapUtilsFile::LeadingInt(match.capturedRef(2));
        ends.append(match.capturedEnd(0));
        indexes.append(index);
    }
    if (ends.isEmpty())
        return false;
    QRegularExpressionMatchIterator points = AcapUtilsFile::PointRecord().globalMatch(text);
    int owner = -1;
    while (points.hasNext()) {
        const QRegularExpressionMatch match = points.next();
        const int start = match.capturedStart(0);
        while (owner + 1 < ends.size() && ends.at(owner + 1) <= start)
            ++owner;
        if (owner < 0)
            continue;
        // Single precision, as the coordinates are sent.
        const float x = match.capturedRef(1).toFloat();
        const float y = match.capturedRef(2).toFloat();
        positions[indexes.at(owner)].points.append(QPointF(double(x), double(y)));
    }
    return true;
}

int AcapUtils::AlertEventTypeToAppIndexFlags(const QString &alertEventType)
{
    return TextBitwiseUtil::StringToBitFlag(alertEventType.mid(AcapUtilsFile::kAppTextStart));
}

void AcapUtils::ParseAppTrigger(const int &mask, QMap<int, bool> &triggers)
{
    for (int i = 0; i <= AcapUtilsFile::kMaxTriggerIndex; ++i) {
        if (mask & (1 << i))
            triggers[i] = true;
    }
}
