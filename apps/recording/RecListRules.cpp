/*
 * Turns loosely typed JSON and plain values into the decisions of the recording list: request
 * parameters, filter matches, enabled commands and sizes. Nothing is kept between calls except
 * constant rules that are parsed once. EntryParams writes the parameter set that IsRecEventVisible
 * later tests pushed records against, so the member names (from_start, from_end, evtSrcType,
 * evtSrcId, cameraIds) have to match on both sides. IsRecEventVisible asks CheckSource first and
 * then drops out at the first test that fails; after the source test, an empty or zero criterion
 * restricts nothing.
 */
#include "apps/recording/RecListRules.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <climits>
#include <cstdlib>

#include "apps/recording/BookmarkUtils.h"
#include "core/VTRYJson.h"
#include "widget/category/BorvCategoryUtils.h"

namespace RecListRulesFile {

// Unit of TimeOfDay, long long so that the arithmetic there stays in 64 bits.
const long long kDaySeconds = 86400;

// The parse result is not looked at, so the text has to be valid JSON; the callers here pass
// literals. A text from which nothing is stored gives a null value.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A member of another type reads as the empty text, which the filter tests take as no restriction.
QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// A comma-separated list member, without empty parts.
QStringList List(const Json::Value &object, const char *key)
{
    // Parts are not trimmed: "1,,2" gives "1" and "2", but "1, 2" gives "1" and " 2", which
    // matches no number text.
    return Text(object, key).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Seconds of the day, also for a time before 1970.
long long TimeOfDay(long long t)
{
    // The remainder of a negative time is negative, so a day is added and the remainder taken
    // again: -1 gives -1, then 86399. The result counts from midnight UTC.
    return ((t % kDaySeconds) + kDaySeconds) % kDaySeconds;
}

// 0 Sunday, 1 Monday ... 6 Saturday, in local time.
int WeekDay(long long t)
{
    // Qt numbers Monday 1 to Sunday 7; the remainder by 7 turns only Sunday into 0.
    return QDateTime::fromSecsSinceEpoch(t).date().dayOfWeek() % 7;
}

// A parameter set without "evtSrcType" is read with the default 0 and so counts as a server source
// too.
bool IsServerSource(int type)
{
    return type >= 0 && type <= 2;
}

// Leaves the target key out when the record has no such member, so the reader sees an absent
// member and not a null one.
void CopyMember(Json::Value &out, const char *to, const Json::Value &record, const char *from)
{
    if (const Json::Value *member = VTRYJson::FindMember(record, from)) {
        out[to] = *member;
    }
}

}  // namespace RecListRulesFile

// ---- Category entries and counts ---------------------------------------------------------------

Json::Value RecListRules::EntryParams(const Json::Value &filterParams, const Json::Value &entry,
                                      const QString &currentCateg, bool filterDefault)
{
    using namespace RecListRulesFile;
    // "!" marks an entry without an id, the null entry of the whole list included. RecListWidget
    // uses the same mark when it compares entries.
    const QString id = HasJsonMember(entry, "id") ? Text(entry, "id") : QStringLiteral("!");
    Json::Value params = filterParams.isObject() ? filterParams : Json::Value(Json::objectValue);
    // Read from the filter's own source type, so this has to come before the lines below that may
    // set "evtSrcType" to 2.
    params["blTotalCntOnly"] =
        currentCateg == QLatin1String("server") && IsServerSource(JsonIn(params, "evtSrcType", 0));

    const std::string category = JsonIn(entry, "category", "");
    if (category != "evt_cam") {
        // With the filter at its defaults, a server entry selects its server by id. Once the user
        // has set a filter, the filter's source is left as it is. An id that is no number becomes
        // 0.
        if (currentCateg == QLatin1String("server") && filterDefault && id != QLatin1String("!")) {
            params["evtSrcType"] = 2;
            params["evtSrcId"] = id.toInt(nullptr, 10);
        }
    } else if (JsonIn(entry, "item_id", 0) > 0) {
        // The entry's camera takes the place of the filter's camera list. An item_id of 0 or less
        // names no single camera, and the filter's list stands.
        params["cameraIds"] = std::to_string(JsonIn(entry, "item_id", 0));
        params["includeAllCam"] = false;
    }

    // Checked at every page load: the rule is made into a checker once.
    static const std::shared_ptr<const VTRYJson::ValidateWorker> kEntryChecker =
        VTRYJson::Validator().MakeWorker(
            Parse(R"({"type":"object","required":{"category":"string","entry":"string","count":"int"}})"));
    // Validate gives 0 for a pass. An entry without the three required members, such as a null
    // one, adds nothing beyond what was set above.
    if (entry.isObject() && kEntryChecker && kEntryChecker->Validate(entry) == 0) {
        Json::Value entryParams(Json::objectValue);
        const std::string key = JsonIn(entry, "entry", "");
        // Key "-1" brings no day range, so the filter's times stand alone. For a day, the overlap
        // goes into from_start and from_end beside fromTime and toTime; IsRecEventVisible applies
        // both pairs.
        if (category == "date" && key != "-1") {
            int start = 0;
            int end = 0;
            GetTimeOverlap(int(JsonIn(params, "fromTime", 0LL)), int(JsonIn(params, "toTime", 0LL)),
                           int(JsonIn(entry, "from_start", 0LL)), int(JsonIn(entry, "from_end", 0LL)), start,
                           end);
            entryParams["from_start"] = start;
            entryParams["from_end"] = end;
        } else if (category == "server" && key != "-1") {
            entryParams["evtSrcId"] = QString::fromStdString(key).toInt(nullptr, 10);
            entryParams["evtSrcType"] = 2;
        }
        VTRYJson::ApplyTo(params, entryParams, true);
    }
    return params;
}

// The server form needs only "server". The other form needs both "date" and "evt_cam" with their
// "-1" counts, whichever of the two is shown: {"date":{"-1":5},"evt_cam":{"-1":5}} passes, and
// without "evt_cam" it fails.
Json::Value RecListRules::CategRule(const QString &categ)
{
    using namespace RecListRulesFile;
    // Parsed once: each load of the category asks for a rule.
    static const Json::Value kServerRule =
        Parse(R"({"type":"object","required":{"server":{"type":"object","optional":{"*":"int"}}},
            "optional":{"total":"int"}})");
    static const Json::Value kDateCameraRule = Parse(R"({"type":"object","required":{
        "date":{"type":"object","required":{"-1":"int"},
                "optional":{"*":{"type":"object","required":{"-1":"int","am":"int","pm":"int"}}}},
        "evt_cam":{"type":"object","required":{"-1":"int"},"optional":{"*":{"type":"object","optional":{"*":"int"}}}}},
        "optional":{"total":"int"}})");
    return categ == QLatin1String("server") ? kServerRule : kDateCameraRule;
}

// Zero counts in the date and camera form, with both "-1" keys that this form's rule requires.
Json::Value RecListRules::EmptyCateg()
{
    return RecListRulesFile::Parse(R"({"date":{"-1":0},"evt_cam":{"-1":0},"total":0})");
}

// As numbers "9" comes before "10", which text order would turn round. Text that does not begin
// with a number counts as 0. Strings are taken by value because CompareFn asks for that signature.
bool RecListRules::CompareCamera(std::string a, std::string b)
{
    return std::atoi(a.c_str()) < std::atoi(b.c_str());
}

// Gives the latest day first as long as the keys are written year first with fixed widths.
bool RecListRules::CompareDate(std::string a, std::string b)
{
    return a > b;
}

bool RecListRules::CompareText(std::string a, std::string b)
{
    return a < b;
}

// Server keys fall through to text order, so "10" stands before "9" there.
RecListRules::CompareFn RecListRules::CompareFor(const QString &categ)
{
    if (categ == QLatin1String("evt_cam")) {
        return &CompareCamera;
    }
    if (categ == QLatin1String("date")) {
        return &CompareDate;
    }
    return &CompareText;
}

// ---- Pushed recordings ------------------------------------------------------------------------

int RecListRules::RecordReason(const Json::Value &record)
{
    // Being present decides, not the type: a "reason" that is no number gives -1 and "cause" is
    // not tried.
    if (HasJsonMember(record, "reason")) {
        return JsonIn(record, "reason", -1);
    }
    return JsonIn(record, "cause", -1);
}

// Mount (3) and archiving (6) sources ask for crvId 0 and their own id; other types compare crvId.
// For type 2 with id 3, a record with crvId 3 and no mount or archive id passes, while the same
// record with mountId 5 fails at the last line.
bool RecListRules::CheckSource(const Json::Value &record, const Json::Value &params)
{
    using namespace RecListRulesFile;
    // A server member of another type is a missing one.
    const Json::Value *server = VTRYJson::FindMember(record, "crvId");
    if (!server || !server->isInt()) {
        return true;
    }
    const int type = JsonIn(params, "evtSrcType", 0);
    const int id = JsonIn(params, "evtSrcId", 0);
    const int crvId = JsonIn(record, "crvId", 0);
    const int mountId = JsonIn(record, "mountId", 0);
    const int archId = JsonIn(record, "archId", 0);
    if (type == 3) {
        if (crvId != 0 || mountId != id) {
            return false;
        }
    } else if (type == 6) {
        if (crvId != 0 || archId != id) {
            return false;
        }
    } else if (!(type == 2 && id == -1) && crvId != id) {
        // Recording server -1 is the set of all servers: any server's recording belongs to it.
        return false;
    }
    // Keeps mounted and archived recordings out of a server's list even when their crvId equals
    // the wanted id, as with 0.
    return !IsServerSource(type) || (mountId == 0 && archId == 0);
}

bool RecListRules::IsRecEventVisible(const Json::Value &record, const Json::Value &params)
{
    using namespace RecListRulesFile;
    if (!CheckSource(record, params)) {
        return false;
    }
    const long long toTime = JsonIn(params, "toTime", 0LL);
    const long long fromEnd = JsonIn(params, "from_end", 0LL);
    // The smaller of two set ends wins: 500 and 300 give 300. When one end is 0, meaning not set,
    // the minimum is 0 and the maximum picks the other: 500 and 0 give 500. Both 0 leaves no upper
    // limit.
    long long upper = qMin(toTime, fromEnd);
    if (upper == 0) {
        upper = qMax(toTime, fromEnd);
    }
    const long long lower = qMax(JsonIn(params, "fromTime", 0LL), JsonIn(params, "from_start", 0LL));
    const long long start = JsonIn(record, "startTime", 0LL);
    const long long stop = JsonIn(record, "stopTime", 0LL);

    const long long dayFrom = JsonIn(params, "dayRangeFrom", 0LL);
    const long long dayTo = JsonIn(params, "dayRangeTo", 0LL);
    // Both values 0 means no time-of-day filter. In a plain range, a recording is dropped only
    // when it ends before the range or starts after it, so touching the range is enough.
    if (dayFrom != 0 || dayTo != 0) {
        const long long s = TimeOfDay(start);
        const long long e = TimeOfDay(stop);
        if (dayFrom < dayTo) {
            if (e < dayFrom || s > dayTo) {
                // Here the range runs over midnight, as from 79200 to 21600. Only a recording
                // whose start and stop both lie in the gap between 21600 and 79200 is dropped.
                // Equal ends leave no gap, so everything passes.
                return false;
            }
        } else if (dayTo < s && s < dayFrom && dayTo < e && e < dayFrom) {
            return false;
        }
    }

    // Either end may match: a recording from Saturday 23:50 to Sunday 00:10 passes for "6" and for
    // "0".
    const QStringList days = List(params, "frequency");
    if (!days.isEmpty() && !days.contains(QString::number(WeekDay(start))) &&
        !days.contains(QString::number(WeekDay(stop)))) {
        return false;
    }

    // Only the start counts, the lower limit included and the upper excluded: with 100 and 200, a
    // start of 100 passes and 200 does not. A start before 1970 is treated as 0.
    const long long from = qMax(0LL, start);
    if (from < lower || (upper > 0 && from >= upper)) {
        return false;
    }

    // 2 asks for archived records, any other value except 0 for those not archived.
    const int locked = JsonIn(params, "locked", 0);
    if (locked != 0 && JsonIn(record, "archived", false) != (locked == 2)) {
        return false;
    }

    const QString keyword = Text(params, "bookmarkKeyword");
    if (!keyword.isEmpty()) {
        // A record without bookmarks is still handed to the matcher, as a null value.
        const Json::Value *bookmarks = VTRYJson::FindMember(record, "bookmark");
        if (!BookmarkUtils::IsBookmarkMatch(bookmarks ? *bookmarks : Json::Value::nullSingleton(), keyword)) {
            return false;
        }
    }

    const int systemLabel = JsonIn(params, "systemLabel", 0);
    const int customLabel = JsonIn(params, "customLabel", 0);
    // One shared bit in either mask is enough: a filter of 6 accepts a record label of 2. The two
    // kinds of label are alternatives, not both required.
    if ((systemLabel != 0 || customLabel != 0) && (JsonIn(record, "systemLabel", 0) & systemLabel) == 0 &&
        (JsonIn(record, "customLabel", 0) & customLabel) == 0) {
        return false;
    }

    // Modes and cameras are compared as text, so the lists have to hold plain decimal numbers.
    const QStringList reasons = List(params, "reason");
    if (!reasons.isEmpty() && !reasons.contains(QString::number(RecordReason(record)))) {
        return false;
    }

    const QStringList cameras = List(params, "cameraIds");
    return cameras.isEmpty() || cameras.contains(QString::number(JsonIn(record, "cameraId", 0)));
}

// The category decides the shape; an unknown category gives an empty object.
Json::Value RecListRules::ConvertToCategoryItem(const Json::Value &record, const QString &categ)
{
    using namespace RecListRulesFile;
    Json::Value out(Json::objectValue);
    if (categ == QLatin1String("date")) {
        CopyMember(out, "time", record, "startTime");
    } else if (categ == QLatin1String("evt_cam")) {
        CopyMember(out, "crvId", record, "crvId");
        CopyMember(out, "cameraId", record, "cameraId");
        CopyMember(out, "cameraName", record, "camera_name");
    } else if (categ == QLatin1String("server")) {
        CopyMember(out, "key", record, "crvId");
    }
    return out;
}

// ---- Commands ---------------------------------------------------------------------------------

RecListRules::ButtonState RecListRules::ComputeButtons(const ButtonInput &in)
{
    ButtonState out;
    const int n = in.selected.size();
    const bool server = in.categ == QLatin1String("server");
    // The first selected row alone decides which of the two play privileges applies.
    const bool playPriv = n > 0 && in.selected.first().archId != 0 ? in.privPlayArch : in.privPlay;
    out.play = playPriv && n > 0;
    out.download = in.privDownload && n > 0;
    // An empty list without a filter has nothing to delete. With the condition bar shown, a total
    // of 0 does not switch deleting off here.
    const bool del = in.privDelete && !(in.totalCount == 0 && !in.conditionBarShown);
    bool lockCat = in.privLock && !server;
    bool unlockCat = lockCat;
    out.share = n == 1 && in.mgrPriv;
    // Without a filter, the entry of all recordings offers no category delete except on a CMS
    // host.
    bool delCat = !server && del && !(!in.conditionBarShown && in.currentEntryAll && !in.cmsHost);
    out.deleteAllVisible = !in.conditionBarShown;
    bool delAll = del && out.deleteAllVisible;

    int locked = 0;
    int recording = 0;
    bool lockable = false;
    bool closing = false;
    for (const SelRow &row : in.selected) {
        locked += row.locked ? 1 : 0;
        recording += row.recording ? 1 : 0;
        lockable = lockable || (!row.locked && !row.recording);
        closing = closing || row.recMode == -1;
    }
    out.labelRow = n == 1 && !in.selected.first().recording && in.selected.first().recMode != -1;

    // From here on the flags are only taken away or set for the selection. The menu flags at the
    // end are built from them and so have to follow every veto.
    if (!in.proxyHasRows) {
        delCat = lockCat = unlockCat = false;
    }
    if (in.currentEntryAll) {
        lockCat = unlockCat = false;
    }
    bool delSel = del;
    bool lockSel = false;
    bool unlockSel = false;
    // One row still being recorded blocks locking and unlocking of the whole selection. An empty
    // selection has locked == n (0 == 0), which also turns deletion of the selection off. Of three
    // finished rows with one locked, both lock and unlock are offered.
    if (recording == 0) {
        if (locked == n) {
            delSel = false;
        }
        unlockSel = in.privLock && locked > 0;
        lockSel = in.privLock && lockable;
    }
    // A mounted source allows no change, whatever was granted above.
    if (in.mountSource) {
        delAll = delSel = delCat = lockSel = lockCat = unlockSel = unlockCat = false;
    }
    // Each selected row has to be still recording and none already closing.
    out.truncate = in.privTruncate && n > 0 && recording == n && !closing;

    out.deleteAll = delAll;
    out.deleteSelected = delSel;
    out.deleteCategory = delCat;
    out.deleteMenu = delAll || delSel || delCat;
    out.lockSelected = lockSel;
    out.lockCategory = lockCat;
    out.lock = lockSel || lockCat;
    out.unlockSelected = unlockSel;
    out.unlockCategory = unlockCat;
    out.unlock = unlockSel || unlockCat;
    out.lockMenu = out.lock || out.unlock;
    out.viewMenu = in.totalCount > 0;
    return out;
}

// The selection commands start from an empty object, so no filter member gets into them. The
// others take over the entry's parameters whole, and with them the source. "Trunc" carries ids
// only, in archive mode too.
Json::Value RecListRules::CommandParams(const QString &method, const Json::Value &idList,
                                        const Json::Value &entryParams, bool archMode)
{
    Json::Value params(Json::objectValue);
    if (method == QLatin1String("Lock") || method == QLatin1String("UnLock") ||
        method == QLatin1String("DeleteMulti") || method == QLatin1String("Trunc")) {
        params["idList"] = idList.isArray() ? idList : Json::Value(Json::arrayValue);
        if (archMode && method != QLatin1String("Trunc")) {
            for (const char *key : {"evtSrcType", "evtSrcId"}) {
                if (const Json::Value *member = VTRYJson::FindMember(entryParams, key)) {
                    params[key] = *member;
                }
            }
        }
    } else if (entryParams.isObject()) {
        params = entryParams;
    }
    params.removeMember("limit");
    params.removeMember("offset");
    return params;
}

Json::Value RecListRules::IdListElement(int playCrvId, int recId)
{
    Json::Value element(Json::objectValue);
    element["crvId"] = std::to_string(playCrvId);
    element["id"] = "0:" + std::to_string(recId);
    return element;
}

// archId is asked first, so a row with both ids set is shared as an archived one.
Json::Value RecListRules::ShareParams(int recId, int crvId, int archId, int mountId)
{
    Json::Value params(Json::objectValue);
    params["id"] = recId;
    params["crvId"] = crvId;
    if (archId > 0) {
        params["evtType"] = 2;
        params["evtSrcId"] = archId;
    } else if (mountId > 0) {
        params["evtType"] = 1;
        params["evtSrcId"] = mountId;
    } else {
        params["evtType"] = 0;
        params["evtSrcId"] = 0;
    }
    return params;
}

double RecListRules::PlainSizeMb(double mb)
{
    // Sizes come from the server: anything not a size, or beyond a petabyte, counts as none.
    return std::isfinite(mb) && mb > 0 && mb < 1e9 ? mb : 0.0;
}

// 0.4 and 0.6 MB round to 0 and 1, giving 1 MB. 0.3 and 0.2 MB both round to 0, so kilobytes are
// counted: 307.2 is cut to 307, then 307 + 204.8 is cut to 511.
void RecListRules::DownloadSize(const QList<double> &sizesMb, int &size, QString &unit)
{
    double total = 0;
    for (double mb : sizesMb) {
        total += std::floor(PlainSizeMb(mb) + 0.5);
    }
    // The sum is limited while still a double, because converting one beyond the int range is
    // undefined.
    size = int(qMin(total, double(INT_MAX)));
    unit = QStringLiteral("MB");
    if (size != 0) {
        return;
    }
    unit = QStringLiteral("KB");
    for (double mb : sizesMb) {
        size = int(size + PlainSizeMb(mb) * 1024);
    }
}
