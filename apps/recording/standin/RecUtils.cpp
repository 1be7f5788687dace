#include "apps/recording/standin/RecUtils.h"

#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"

int RecUtils::GetCustomLabelCnt(const QList<RecLabel> &labels)
{
    int count = 0;
    for (const RecLabel &label : labels) {
        count += label.categ == 2 ? 1 : 0;
    }
    return count;
}

int RecUtils::GetAvailCustLabelType(const QList<RecLabel> &labels)
{
    if (GetCustomLabelCnt(labels) >= 10) {
        return 0;
    }
    int used = 0;
    for (const RecLabel &label : labels) {
        if (label.categ == 2) {
            used |= label.type;
        }
    }
    for (int bit = 1; bit != 0; bit <<= 1) {
        if (!(used & bit)) {
            return bit;
        }
    }
    return 0;
}

QString RecUtils::GetRecDownloadFormat(REC_EVENT_TYPE type)
{
    if (type != REC_EVENT_TYPE_RECORDING) {
        return QStringLiteral(".mp4");
    }
    BorvSessionData *session = GlobalStore::GetSession();
    const QString format = session ? session->GetStrData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), QString()).toCaseFolded()
                                   : QString();
    return format.isEmpty() ? QStringLiteral(".mp4") : format;
}

QString RecUtils::GetDownloadName(QString name, unsigned time, REC_EVENT_TYPE type)
{
    TimeInfo *times = GlobalStore::GetTimeInfo();
    const QString date = times ? times->GetDateTimeString(time, QStringLiteral("yyyyMMdd")) : QString();
    const QString clock = times ? times->GetDateTimeString(time, QStringLiteral("hhmmss")) : QString();
    return QStringLiteral("%1 - %2 - %3%4").arg(name, date, clock, GetRecDownloadFormat(type));
}
