#include "storeutil/TransUtils.h"

#include <QHash>
#include <QModelIndex>
#include <QRegExp>
#include <QSet>

#include "core/DateTimeFormatter.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"

namespace TransUtilsFile {

const char *const kCtlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT", "LF",
                                   "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                   "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

bool IsCtlChar(ushort code)
{
    return code < 32 || code == 127;
}

QString CtlName(ushort code)
{
    return code == 127 ? QStringLiteral("DEL") : QLatin1String(kCtlNames[code]);
}

// The character that a bracketed name stands for, or -1.
int CtlCharOf(const QString &name)
{
    static const QHash<QString, int> kByName = [] {
        QHash<QString, int> map;
        for (int c = 0; c < 32; ++c)
            map.insert(QLatin1String(kCtlNames[c]), c);
        map.insert(QStringLiteral("DEL"), 127);
        return map;
    }();
    return kByName.value(name, -1);
}

}  // namespace TransUtilsFile

int TransUtils::PosStatus2DeviceStatus(POS_STATUS status)
{
    static const int kDeviceStatus[] = {1, 3, 7, 2, 12, 9, 8, 8, 11, 10};
    if (status < 0 || status > 9)
        return 8;
    return kDeviceStatus[status];
}

QString TransUtils::GetPosStatusStr(POS_STATUS status)
{
    static const StrTable::StringID kTexts[] = {
        StrTable::camera_conn_status_normal,      StrTable::camera_conn_status_failed,
        StrTable::camera_conn_status_disabled,    StrTable::camera_camera_deleted,
        StrTable::camera_conn_status_others,      StrTable::camera_conn_status_configuring,
        StrTable::camera_conn_status_setting,     StrTable::camera_conn_status_stopping,
        StrTable::camera_conn_status_migrating,
    };
    if (status < 0 || status >= int(sizeof(kTexts) / sizeof(kTexts[0])))
        return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
    return StrTable::LoadStr(kTexts[status]);
}

QColor TransUtils::GetPosStatusColor(POS_STATUS status)
{
    const bool red = status < 0 || status == 1 || status >= 9;
    const Skin *skin = GetSkinInstance();
    if (!skin)
        return QColor();
    return skin->GetColor(SKIN_MODULE::GENERAL, red ? SKIN_GENERAL::STATUS_TEXT_RED_COLOR
                                                   : SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
}

QString TransUtils::GetTransStatusString(TRANSACTION_STATUS status)
{
    switch (status) {
    case 1:
        return StrTable::LoadStr(StrTable::transactions_transactions_finished);
    case 2:
        return StrTable::LoadStr(StrTable::transactions_transactions_canceled);
    default:
        return StrTable::LoadStr(StrTable::transactions_transactions_incomplete);
    }
}

QString TransUtils::GetTransSourceString(TRANS_SOURCE source)
{
    switch (source) {
    case 0:
        return StrTable::LoadStr(StrTable::transactions_source_pos);
    case 1:
        return StrTable::LoadStr(StrTable::transactions_source_third_party);
    case 2:
        return StrTable::LoadStr(StrTable::transactions_source_barcode_reader);
    default:
        return QString();
    }
}

QString TransUtils::ReplaceCtrlChar(QChar c)
{
    if (!TransUtilsFile::IsCtlChar(c.unicode()))
        return QString(c);
    return QLatin1Char('<') + TransUtilsFile::CtlName(c.unicode()) + QLatin1Char('>');
}

QString TransUtils::GetDisplayPattern(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += ReplaceCtrlChar(c);
    return out;
}

QString TransUtils::ReplaceCtrlCharHighlight(QChar c, const QString &colour)
{
    if (!TransUtilsFile::IsCtlChar(c.unicode()))
        return QString(c);
    return QStringLiteral("<font color=%1>&lt;%2&gt;</font>").arg(colour, TransUtilsFile::CtlName(c.unicode()));
}

QString TransUtils::CtrlToRaw(const QString &text)
{
    // The class runs from A to z in code order (so "[", "_" and the like count too) and a run of
    // closing brackets belongs to the match: "<STX>>" names no entry and stays as typed.
    static const QRegExp kPattern(QStringLiteral("<[A-z]+>+"), Qt::CaseSensitive, QRegExp::RegExp);
    QRegExp rx(kPattern);
    QSet<QString> found;
    int from = 0;
    while ((from = rx.indexIn(text, from)) >= 0) {
        found.insert(rx.cap(0));
        from += qMax(1, rx.matchedLength());
    }
    QString out = text;
    for (const QString &match : found) {
        const int c = TransUtilsFile::CtlCharOf(match.mid(1, match.size() - 2));
        if (c > 0)
            out.replace(match, QString(QChar(ushort(c))), Qt::CaseSensitive);
    }
    return out;
}

QString TransUtils::GetDateString(const QModelIndex &index)
{
    return GetDateString(qint64(index.data(kBeginTimeRole).toUInt()));
}

QString TransUtils::GetDateString(qint64 beginUtc)
{
    // The server's record as it was stamped: its clock's moment, not one moved by this computer's
    // clock difference; "today" is the server's too.
    const TimeInfo *timeInfo = GlobalStore::GetTimeInfo();
    const QDateTime begin = timeInfo->GetDateTimeFromUtc(beginUtc, false);
    const QDate today = timeInfo->CurrentServerDateTime().date();
    const QString time = DateTimeFormatter::DateTime2TimeSecStr(begin, false);
    if (begin.date() == today)
        return QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::common_today), time);
    if (begin.date() == today.addDays(-1))
        return QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::common_yesterday), time);
    return DateTimeFormatter::DateTime2DateTimeSecStr(begin, false);
}
