/*
 * Turns the category keys and counts of the JSON replies into what a category tree needs: a
 * display name, a sortable id and a count for each entry, and the load parameters of a selected
 * one. Names are chosen by category type first and by key second, with the key "-1" standing for
 * the category's total. Ids are text made to sort in display order, and GetEntryParams later reads
 * some of them back as numbers. Half days are recognised by their display name, so naming and
 * interval code must change together. Server, group and time data come from GlobalStore, whose
 * pointers are tested before use.
 */
#include "widget/category/BorvCategoryUtils.h"

#include <QDateTime>
#include <QHash>
#include <QHBoxLayout>
#include <QMap>
#include <QTreeWidgetItem>
#include <QWidget>

#include <json/json.h>

#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/CamStatusUtils.h"
#include "strings/StrTable.h"
#include "widget/analytics/VAUtils.h"

namespace BorvCategoryUtilsFile {

// Seconds since the epoch of a date far ahead (2222-11-01): ids count down from it, so that a
// later day has the smaller id.
constexpr qint64 CukFarDateSec = 7979011200LL;

using CuNames = QMap<int, StrTable::StringID>;

// A failed conversion leaves code at 0, which is a real code in several tables, so callers must
// test the result before they use code.
bool CuToCode(const std::string &key, int &code)
{
    bool ok = false;
    code = QString::fromStdString(key).toInt(&ok, 10);
    return ok;
}

// Makes one character of each byte. That is exact for numbers and ASCII words; text beyond ASCII
// has to go through CuUtf8, or one letter would come out as several.
QString CuLatin1(const std::string &key)
{
    return QString::fromLatin1(key.data(), int(key.size()));
}

// For keys that carry a name, such as a brand or a model. The explicit length spares a search for
// the terminating zero.
QString CuUtf8(const std::string &key)
{
    return QString::fromUtf8(key.data(), int(key.size()));
}

// The part after the first "-" (UTF-8); a key without "-" unchanged.
QString CuAfterDash(const std::string &key)
{
    // Only the first dash divides, so a name may hold dashes itself: "12-Front-Door" gives
    // "Front-Door".
    const size_t dash = key.find('-');
    if (dash == std::string::npos) {
        return CuLatin1(key);
    }
    return CuUtf8(key.substr(dash + 1));
}

// The name of a code from a table; a code without a name, or a key that is no number, keeps
// the key.
QString CuByCode(const CuNames &names, const std::string &key)
{
    int code = 0;
    if (CuToCode(key, code) && names.contains(code)) {
        return StrTable::LoadStr(names.value(code));
    }
    return CuLatin1(key);
}

// Has no entry for a failed connection: CuEntryName tests for that with IsCamDisconnectSts before
// it looks here.
const CuNames &CuCamStatusNames()
{
    static const CuNames names{{1, StrTable::camera_conn_status_normal},
                               {2, StrTable::camera_camera_deleted},
                               {7, StrTable::camera_conn_status_disabled},
                               {12, StrTable::camera_conn_status_others}};
    return names;
}

const CuNames &CuDeviceNames()
{
    static const CuNames names{
        {1, StrTable::camera_categ_fix_camera},         {2, StrTable::camera_categ_video_server},
        {4, StrTable::camera_categ_ptz_camera},         {8, StrTable::camera_categ_panoramic_camera},
        {64, StrTable::camera_categ_multi_lens_camera}, {128, StrTable::camera_categ_intercom_camera},
        {4096, StrTable::appcenter_title_pocketlens}};
    return names;
}

// Both tables are built once, at the first call, and returned by reference, so callers may keep
// the reference.
const CuNames &CuRecServNames(bool failover)
{
    static const CuNames recServ{
        {0, StrTable::camera_conn_status_normal},           {1, StrTable::camera_conn_status_disabled},
        {3, StrTable::camera_conn_status_failed},           {15, StrTable::vtry_common_incompatible},
        {18, StrTable::vtry_centralized_failovered_header}, {22, StrTable::camera_conn_status_others}};
    // Starts as a copy of recServ, which must therefore be declared first. Writing to entry 0
    // detaches the copy, so recServ keeps its normal status while a failover server with code 0
    // reads as standby. A code added to recServ reaches both tables.
    static const CuNames failoverNames = [] {
        CuNames names = recServ;
        names[0] = StrTable::vtry_centralized_failover_standby;
        return names;
    }();
    return failover ? failoverNames : recServ;
}

// Serves both archiving_status and timelapse_status, so a change here shows in both categories.
const CuNames &CuTaskStatusNames()
{
    static const CuNames names{{0, StrTable::vtry_common_common_enabled},
                               {1, StrTable::vtry_common_common_disabled},
                               {2, StrTable::archive_onetime_task_complete},
                               {3, StrTable::camera_camera_deleted},
                               {4, StrTable::vtry_common_status_abnormal}};
    return names;
}

// Names the "-1" entry of a category. A new category needs a line in this table, otherwise its
// total is shown as the bare key "-1".
QString CuAllName(const std::string &categ)
{
    static const QMap<std::string, StrTable::StringID> totals{
        {"date", StrTable::vtry_common_categ_all_dates},
        {"evt_cam", StrTable::vtry_common_categ_all_camera_grp},
        {"camera", StrTable::vtry_common_categ_all_camera_grp},
        {"cam_group", StrTable::vtry_common_categ_all_camera_grp},
        {"cam_status", StrTable::vtry_common_categ_all_status},
        {"iomodule_status", StrTable::vtry_common_categ_all_status},
        {"recServ", StrTable::vtry_common_categ_all_status},
        {"failover", StrTable::vtry_common_categ_all_status},
        {"lmx_status", StrTable::vtry_common_categ_all_status},
        {"pos_status", StrTable::vtry_common_categ_all_status},
        {"archiving_status", StrTable::vtry_common_categ_all_status},
        {"timelapse_status", StrTable::vtry_common_categ_all_status},
        {"archiving_type", StrTable::vtry_common_categ_all_status},
        {"timelapse_type", StrTable::vtry_common_categ_all_status},
        {"trans_status", StrTable::vtry_common_categ_all_status},
        {"ipspeaker_status", StrTable::vtry_common_categ_all_status},
        {"cam_device", StrTable::vtry_common_categ_all_device},
        {"model", StrTable::vtry_common_categ_all_device},
        {"lmx_model", StrTable::vtry_common_categ_all_device},
        {"pos_device", StrTable::vtry_common_categ_all_device},
        {"cam_brand", StrTable::vtry_common_categ_all_brand},
        {"iomodule_brand", StrTable::vtry_common_categ_all_brand},
        {"log_type", StrTable::vtry_common_categ_all_levels},
        {"server", StrTable::vtry_centralized_all_servers},
        {"timelapse_rec_task", StrTable::time_lapse_task_all},
        {"iva_task", StrTable::time_lapse_task_all},
        {"iva_analyze_type", StrTable::vtry_common_categ_all_types},
    };
    if (categ == "iomodule_name") {
        return QStringLiteral("All I/O Modules");
    }
    const auto it = totals.find(categ);
    return it == totals.end() ? CuLatin1("-1") : StrTable::LoadStr(it.value());
}

// Names a single entry. Each category has its own branch because the same number means different
// things: 1 is a normal status in cam_status but a failed one in lmx_status. Categories without a
// branch show the key itself. The total "-1" is taken out beforehand by MapKeyToEntryName.
QString CuEntryName(const std::string &categ, const std::string &key)
{
    int code = 0;
    const bool isCode = CuToCode(key, code);
    // The two half-day texts are also data: GetDateTimeInterval compares the stored name with
    // these exact strings to tell which half an entry is. Changing or translating them here alone
    // would make a half day load its whole day.
    if (categ == "date") {
        if (key == "am") {
            return QStringLiteral("00 - 12");
        }
        if (key == "pm") {
            return QStringLiteral("12 - 24");
        }
        return CuLatin1(key);
    }
    // These keys have the form id, dash, name. For evt_cam, GetEntryId uses the part before the
    // dash and this the part after it, so "12-Door" has the id 00000000012 and the name "Door".
    if (categ == "evt_cam" || categ == "iomodule_name" || categ == "pos_device" ||
        categ == "timelapse_rec_task" || categ == "iva_task") {
        return CuAfterDash(key);
    }
    if (categ == "cam_status" || categ == "iomodule_status") {
        // Must come before the table lookup: the table does not know the disconnected codes, and
        // they would be shown as plain numbers.
        if (isCode && IsCamDisconnectSts(code)) {
            return StrTable::LoadStr(StrTable::camera_conn_status_failed);
        }
        return CuByCode(CuCamStatusNames(), key);
    }
    if (categ == "cam_group") {
        if (isCode) {
            if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
                // A linear search by group id. If the source list is absent or holds no such
                // group, the key stays as the name.
                for (const BorvSrcInfo &group : sources->GetGroupSrcMap()) {
                    if (group.id == code) {
                        return group.name;
                    }
                }
            }
        }
        return CuLatin1(key);
    }
    if (categ == "cam_device") {
        return CuByCode(CuDeviceNames(), key);
    }
    if (categ == "cam_brand" || categ == "iomodule_brand") {
        return key == "unrecognized" ? StrTable::LoadStr(StrTable::camera_conn_status_unrecognized)
                                     : CuUtf8(key);
    }
    if (categ == "log_type") {
        static const CuNames names{{1, StrTable::vtry_log_log_information},
                                   {2, StrTable::vtry_log_log_warning},
                                   {3, StrTable::vtry_log_log_error}};
        return CuByCode(names, key);
    }
    if (categ == "notify") {
        if (isCode && code == 1) {
            return QStringLiteral("Vantory");
        }
        if (isCode && code == 2) {
            return QStringLiteral("CRVM");
        }
        return CuLatin1(key);
    }
    if (categ == "server") {
        BorvServerList *servers = GlobalStore::GetServerList();
        BorvServerInfo record;
        // Unlike the other lookups this gives an empty name, not the key, when the key is no
        // number, the list is absent or the server is not found.
        if (!isCode || !servers || servers->GetServerInfo(code, record, false) != 0) {
            return QString();
        }
        return record.GetName();
    }
    if (categ == "recServ" || categ == "failover") {
        return CuByCode(CuRecServNames(categ == "failover"), key);
    }
    if (categ == "model") {
        return CuUtf8(key);
    }
    if (categ == "lmx_status") {
        static const CuNames names{{0, StrTable::camera_conn_status_normal},
                                   {1, StrTable::camera_conn_status_failed},
                                   {2, StrTable::camera_conn_status_disabled},
                                   {3, StrTable::vtry_common_incompatible}};
        // An unknown, empty or non-numeric status becomes "others" here, so the key fallback of
        // CuByCode is not reached. In pos_status below only an empty key does so, and an unlisted
        // code such as 9 is shown as "9".
        if (!isCode || !names.contains(code)) {
            return StrTable::LoadStr(StrTable::camera_conn_status_others);
        }
        return CuByCode(names, key);
    }
    if (categ == "lmx_model") {
        return key.empty() ? StrTable::LoadStr(StrTable::camera_conn_status_others) : CuUtf8(key);
    }
    if (categ == "pos_status") {
        static const CuNames names{{0, StrTable::camera_conn_status_normal},
                                   {1, StrTable::camera_conn_status_failed},
                                   {2, StrTable::camera_conn_status_disabled},
                                   {3, StrTable::camera_camera_deleted},
                                   {4, StrTable::camera_conn_status_others}};
        if (key.empty()) {
            return StrTable::LoadStr(StrTable::camera_conn_status_others);
        }
        return CuByCode(names, key);
    }
    if (categ == "archiving_status" || categ == "timelapse_status") {
        return CuByCode(CuTaskStatusNames(), key);
    }
    if (categ == "archiving_type") {
        static const CuNames names{{1, StrTable::archive_one_time},
                                   {3, StrTable::archive_schedule_execution}};
        return CuByCode(names, key);
    }
    if (categ == "timelapse_type") {
        static const CuNames names{{0, StrTable::archive_one_time},
                                   {1, StrTable::archive_schedule_execution}};
        return CuByCode(names, key);
    }
    if (categ == "trans_status") {
        static const CuNames names{{1, StrTable::transactions_transactions_finished},
                                   {2, StrTable::transactions_transactions_canceled},
                                   {3, StrTable::transactions_transactions_incomplete}};
        return CuByCode(names, key);
    }
    if (categ == "ipspeaker_status") {
        static const CuNames names{{0, StrTable::vtry_common_status_normal},
                                   {1, StrTable::vtry_common_status_disabled},
                                   {2, StrTable::vtry_common_status_disconnected},
                                   {3, StrTable::camera_conn_status_others}};
        return CuByCode(names, key);
    }
    if (categ == "iva_analyze_type") {
        return isCode ? VAUtils::AnalyticsType2Str(code) : CuLatin1(key);
    }
    return CuLatin1(key);
}

// Converts through the application's TimeInfo where there is one, otherwise through Qt's own
// reading of the date and time.
qint64 CuUtcSec(const QDateTime &dateTime)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    return time ? qint64(time->GetUtcInSecFromDateTime(dateTime, true)) : dateTime.toSecsSinceEpoch();
}

using CuRefs = QMap<int, const char *>;

// isCode has to be tested along with the table: text that is no number arrives with code 0, and
// tables such as recServ have an entry 0 it would wrongly match.
QString CuRefByCode(const CuRefs &refs, int code, bool isCode, const QString &text)
{
    return isCode && refs.contains(code) ? QString::fromLatin1(refs.value(code)) : text;
}

// The start of a day written in the date format of the moment, in seconds since the epoch, or
// false for a text that is no date. A tree of a year of days asks its days' ids at every count
// reply, and every local time read costs the C library a look at the zone file: the days read
// are kept (per thread, for the format they were read in).
bool CuDayStart(const QString &date, qint64 &seconds)
{
    struct Days
    {
        QString format;
        QHash<QString, qint64> starts;
    };
    constexpr int kKeptDays = 8192;
    thread_local Days days;
    const QString format = DateTimeFormatter::GetQtDateFotmat();
    // The same text can mean another day in another format, as 01/02/2024 does, so days read under
    // the old format are dropped.
    if (format != days.format) {
        days.format = format;
        days.starts.clear();
    }
    const auto kept = days.starts.constFind(date);
    if (kept != days.starts.constEnd()) {
        seconds = *kept;
        return true;
    }
    const QDateTime time = DateTimeFormatter::String2DateTime(date);
    // An invalid QDate reports year 0. Failures are not kept, so such a text is parsed again at
    // each call, and seconds stays as the caller set it.
    if (time.date().year() == 0) {
        return false;
    }
    seconds = time.toMSecsSinceEpoch() / 1000;
    // Bounds the memory: when 8192 days are kept, the next new one empties the table and starts it
    // afresh. Losing them costs only another parse.
    if (days.starts.size() >= kKeptDays) {
        days.starts.clear();
    }
    days.starts.insert(date, seconds);
    return true;
}

}  // namespace BorvCategoryUtilsFile

using namespace BorvCategoryUtilsFile;

// Pads numbers with zeros to 11 characters so that they sort as text in numeric order: "9" and
// "10" become 00000000009 and 00000000010, where unpadded "10" would come first. Text that is no
// number is returned unchanged, and longer numbers are not cut.
QString ConvToSortableId(const QString &id)
{
    bool ok = false;
    // 64 bits are needed because date ids such as 6279004800 do not fit an int and would be left
    // unpadded.
    id.toLongLong(&ok, 10);
    if (!ok) {
        return id;
    }
    return id.rightJustified(11, QLatin1Char('0'));
}

// Accepts both shapes of a count: a plain integer, or an object with its own count under "-1". A
// missing or non-integer count gives -1, which differs from a real count of 0.
int GetEntryCount(const Json::Value &value)
{
    if (value.isObject()) {
        const Json::Value &total = value["-1"];
        return total.isInt() ? total.asInt() : -1;
    }
    return value.isInt() ? value.asInt() : -1;
}

// For dates the day comes from strTopKey, and key matters only when it is "am" or "pm".
QString GetEntryId(const std::string &categ, const std::string &key, const std::string &strTopKey)
{
    if (key == "-1") {
        // "!" comes before the digits and the minus sign in character order, so the total sorts
        // ahead of the numeric ids.
        return QStringLiteral("!");
    }
    if (categ == "date") {
        return GetDateEntryId(QString::fromStdString(strTopKey), QString::fromStdString(key));
    }
    if (categ == "evt_cam") {
        const size_t dash = key.find('-');
        if (dash == std::string::npos) {
            return QStringLiteral("-2");
        }
        return ConvToSortableId(QString::fromStdString(key.substr(0, dash)));
    }
    return ConvToSortableId(QString::fromStdString(key));
}

// Subtracts the day's start from a far date, so newer days sort first. A day starting at
// 1700006400 gets 06279004800, its am 06279004799 and its pm 06279004798; the next day, 86400
// seconds later, gets 06278918400. The offsets of 1 and 2 keep the three ids of a day distinct and
// its halves next to it.
QString GetDateEntryId(const QString &date, const QString &halfDay)
{
    qint64 seconds = 0;
    if (!CuDayStart(date, seconds)) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Failed to convert data format");
        // A text that is no date still gets an id, taken from the present moment, so it sorts at
        // about today.
        seconds = QDateTime::currentDateTime().toMSecsSinceEpoch() / 1000;
    }
    if (halfDay == QLatin1String("am")) {
        seconds += 1;
    } else if (halfDay == QLatin1String("pm")) {
        seconds += 2;
    }
    return ConvToSortableId(QString::number(CukFarDateSec - seconds));
}

QString MapKeyToEntryName(std::string categ, std::string key)
{
    // "-1" is itself a valid integer, so it has to be caught before CuEntryName would treat it as
    // an entry's code.
    if (key == "-1") {
        return CuAllName(categ);
    }
    return CuEntryName(categ, key);
}

// Adds to out without clearing it. Categories other than those named here, and a null item, leave
// it as it was.
void GetEntryParams(std::string categ, QTreeWidgetItem *item, Json::Value &out)
{
    if (!item) {
        return;
    }
    if (categ == "date") {
        GetDateTimeInterval(item, out);
    } else if (categ == "evt_cam" || categ == "log_type" || categ == "iomodule_name") {
        bool ok = false;
        // Undoes the padding of ConvToSortableId: 00000000012 is read back as 12. Base 10 is given
        // so that leading zeros cannot mean octal. The total's "!" is no number and yields item_id
        // 0.
        const int id = item->data(CATEG_COL_ENTRY_ID, Qt::UserRole).toString().toInt(&ok, 10);
        out["item_id"] = ok ? id : 0;
    }
}

// Writes the bounds of a day or half day as epoch seconds. In UTC and without a TimeInfo, a day
// starting at 1700006400 ends at 1700092800; its am ends and its pm starts at 1700049600.
// time_duration is written only for a half, so a reused object keeps an earlier value.
void GetDateTimeInterval(QTreeWidgetItem *item, Json::Value &out)
{
    if (!item) {
        return;
    }
    const QString name = item->data(CATEG_COL_NAME, Qt::UserRole).toString();
    // The top key holds the date for half days too, whose own name is only an hour range.
    const QDateTime day =
        DateTimeFormatter::String2DateTime(item->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString());
    out["from_start"] = Json::Int64(CuUtcSec(day));
    // Goes by calendar day, not by adding 86400 seconds, because a day on which the clocks change
    // has 23 or 25 hours.
    out["from_end"] = Json::Int64(CuUtcSec(day.addDays(1)));
    QDateTime noon = day;
    noon.setTime(QTime(12, 0, 0, 0));
    if (name == QLatin1String("00 - 12")) {
        out["time_duration"] = "am";
        out["from_end"] = Json::Int64(CuUtcSec(noon));
    } else if (name == QLatin1String("12 - 24")) {
        out["time_duration"] = "pm";
        out["from_start"] = Json::Int64(CuUtcSec(noon));
    }
}

// The counterpart of MapKeyToEntryName that returns a "section:key" string reference instead of
// loaded text. Names that are data, such as groups, servers and brands, come back as they are, as
// does a value that no table knows, so the result may be either kind.
QString GetCategEntryNameStrIdWithColonFormat(const QString &categ, QVariant value)
{
    const QString text = value.toString();
    bool isCode = false;
    const int code = value.toInt(&isCode);
    const std::string type = categ.toStdString();
    // Gives the reference for the total, or an empty string for any other value; the branches
    // below test for empty to go on to their table.
    auto all = [&](const char *ref) { return isCode && code == -1 ? QString::fromLatin1(ref) : QString(); };

    if (type == "cam_status" || type == "iomodule_status") {
        static const CuRefs refs{{1, "camera:conn_status_normal"},
                                 {2, "camera:camera_deleted"},
                                 {3, "camera:conn_status_failed"},
                                 {7, "camera:conn_status_disabled"},
                                 {12, "camera:conn_status_others"}};
        const QString total = all("vtry_common:categ_all_status");
        return total.isEmpty() ? CuRefByCode(refs, code, isCode, text) : total;
    }
    if (type == "cam_group") {
        if (isCode && code == -1) {
            return QStringLiteral("vtry_common:categ_all_camera_grp");
        }
        if (isCode) {
            if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
                for (const BorvSrcInfo &group : sources->GetGroupSrcMap()) {
                    if (group.id == code) {
                        return group.name;
                    }
                }
            }
        }
        return text;
    }
    if (type == "cam_device") {
        static const CuRefs refs{{1, "camera:categ_fix_camera"},
                                 {2, "camera:categ_video_server"},
                                 {4, "camera:categ_ptz_camera"},
                                 {8, "camera:categ_panoramic_camera"},
                                 {64, "camera:categ_multi_lens_camera"}};
        const QString total = all("vtry_common:categ_all_device");
        return total.isEmpty() ? CuRefByCode(refs, code, isCode, text) : total;
    }
    if (type == "cam_brand" || type == "iomodule_brand") {
        if (isCode && code == -1) {
            return QStringLiteral("vtry_common:categ_all_brand");
        }
        return text == QLatin1String("unrecognized") ? QStringLiteral("camera:conn_status_unrecognized")
                                                     : text;
    }
    if (type == "server") {
        // The total and the local host, codes -1 and 0, are settled before the server list is
        // asked. Whatever then has no name, including a value that is no number, becomes the
        // unknown status.
        if (isCode && code == -1) {
            return QStringLiteral("vtry_centralized:all_servers");
        }
        if (isCode && code == 0) {
            return QStringLiteral("vtry_common:local_host");
        }
        BorvServerList *servers = GlobalStore::GetServerList();
        const QString name = servers && isCode ? servers->GetServName(code, false, false) : QString();
        return name.isEmpty() ? QStringLiteral("vtry_common:status_unknown") : name;
    }
    if (type == "date") {
        return isCode && code == -1 ? QStringLiteral("vtry_common:categ_all_dates") : text;
    }
    if (type == "log_type") {
        static const CuRefs refs{
            {1, "vtry_log:log_information"}, {2, "vtry_log:log_warning"}, {3, "vtry_log:log_error"}};
        const QString total = all("vtry_common:categ_all_types");
        return total.isEmpty() ? CuRefByCode(refs, code, isCode, text) : total;
    }
    if (type == "recServ" || type == "failover") {
        // Failover names keep the section split that the stored shortcuts carry.
        static const CuRefs recServ{
            {0, "camera:conn_status_normal"},           {1, "camera:conn_status_disabled"},
            {3, "camera:conn_status_failed"},           {15, "vtry_common:incompatible"},
            {18, "vtry_centralized:failovered_header"}, {22, "camera:conn_status_others"}};
        static const CuRefs failover{
            {0, "vtry_centralized:failover_standby"},   {1, "camera_conn:status_disabled"},
            {3, "camera_conn:status_failed"},           {15, "vtry_common:incompatible"},
            {18, "vtry_centralized:failovered_header"}, {22, "camera_conn:status_others"}};
        const QString total = all("vtry_common:categ_all_status");
        return total.isEmpty() ? CuRefByCode(type == "failover" ? failover : recServ, code, isCode, text)
                               : total;
    }
    if (type == "model" || type == "lmx_model") {
        if (isCode && code == -1) {
            return QStringLiteral("vtry_common:categ_all_device");
        }
        return text.isEmpty() ? QStringLiteral("camera:conn_status_others") : text;
    }
    if (type == "lmx_status") {
        static const CuRefs refs{{0, "camera:conn_status_normal"},
                                 {1, "camera:conn_status_failed"},
                                 {2, "camera:conn_status_disabled"},
                                 {3, "vtry_common:incompatible"},
                                 {4, "camera:conn_status_others"}};
        const QString total = all("vtry_common:categ_all_status");
        return total.isEmpty() ? CuRefByCode(refs, code, isCode, text) : total;
    }
    return text;
}

// Builds a layer with a strip 4 pixels wide along its right edge; the stretch before it takes the
// remaining width. The parent owns the layer and the layer owns the strip. The caller sets the
// geometry, and must show the layer if the parent is already visible.
QWidget *GetCategShadowLayer(QWidget *parent)
{
    auto *layer = new QWidget(parent);
    // Lets presses and moves through to the widgets beneath, which the layer would otherwise
    // cover.
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *strip = new QWidget(layer);
    strip->setFixedWidth(4);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its image comes from the application style sheet by object name.
    strip->setObjectName(QStringLiteral("CategShadowStrip"));
    auto *layout = new QHBoxLayout(layer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(strip);
    return layer;
}

// Cuts the span start to end down to the filter, where a bound of 0 means no limit on that side.
// Filter 100 to 200 turns 150 to 300 into 150 to 200. The inputs are copies, so the outputs may be
// the same variables the caller passed in.
void GetTimeOverlap(int filterStart, int filterEnd, int start, int end, int &outStart, int &outEnd)
{
    outStart = filterStart != 0 && start < filterStart ? filterStart : start;
    outEnd = filterEnd != 0 && end > filterEnd ? filterEnd : end;
    // No overlap: 300 to 400 against the same filter gives start 300 and end 200, and is reported
    // as 1 to 1. Spans that merely touch are kept, with equal start and end.
    if (outEnd < outStart) {
        outStart = 1;
        outEnd = 1;
    }
}

// True when a single day or half day of the date category is selected, not the total.
bool IsDescOnlyShowTime(const QString &categ, const Json::Value &entry)
{
    // The object test must come first, since looking up a member in a JSON string or number is an
    // error in jsoncpp.
    if (categ != QLatin1String("date") || !entry.isObject()) {
        return false;
    }
    const Json::Value &value = entry["entry"];
    // A missing or non-string entry counts as the total and so gives false.
    const std::string text = value.isString() ? value.asString() : std::string("-1");
    return text != "-1";
}
