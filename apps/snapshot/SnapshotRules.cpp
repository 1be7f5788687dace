#include "apps/snapshot/SnapshotRules.h"

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/BoundedImage.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "strings/StrTable.h"
#include "widget/category/BorvCategoryUtils.h"

namespace SnapshotRulesFile {

constexpr int kPageSize = 50;
// The user's preview durations by index, in ms: 0 none, -1 until closed.
constexpr int kPreviewDurations[] = {0, 5000, 10000, 15000, 20000, -1};
constexpr int kDefaultPreviewMs = 15000;

QString RecordText(const Json::Value &object, const char *key)
{
    return QString::fromStdString(VTRYJson::ToText(VTRYJson::MemberOrNull(object, key)));
}

Json::Value WithoutMembers(Json::Value params, std::initializer_list<const char *> names)
{
    if (params.isObject()) {
        for (const char *name : names) {
            params.removeMember(name);
        }
    }
    return params;
}

}  // namespace SnapshotRulesFile

int SnapshotRules::PreviewHideMs(bool previewEnabled, int durationIndex, int givenMs)
{
    using namespace SnapshotRulesFile;
    if (!previewEnabled) {
        return 0;
    }
    const int count = int(sizeof(kPreviewDurations) / sizeof(kPreviewDurations[0]));
    if (durationIndex < 0 || durationIndex >= count) {
        return givenMs > 0 ? givenMs : kDefaultPreviewMs;
    }
    return givenMs > 0 ? givenMs : kPreviewDurations[durationIndex];
}

bool SnapshotRules::IsSmallPreview(QSize preview, QSize threshold)
{
    return preview.width() < threshold.width() && preview.height() < threshold.height();
}

QString SnapshotRules::PreviewFileName(const QString &camName, const QString &timeText)
{
    return DownloadInfo::CleanFileName(QStringLiteral("%1-%2.jpg").arg(camName, timeText));
}

QString SnapshotRules::FileSizeDisplay(int bytes)
{
    static const StrTable::StringID units[] = {StrTable::vtry_common_size_byte, StrTable::vtry_common_size_kb,
                                               StrTable::vtry_common_size_mb, StrTable::vtry_common_size_gb,
                                               StrTable::vtry_common_size_tb};
    double value = bytes;
    int unit = 0;
    while (unit < 4 && std::trunc(value / 1024.0) > 0) {
        value /= 1024.0;
        ++unit;
    }
    // std::round rounds halves away from zero.
    return QStringLiteral("%1 %2").arg(static_cast<long long>(std::round(value))).arg(StrTable::LoadStr(units[unit]));
}

QString SnapshotRules::GenFileName(const QString &fileName, const QString &camName, const QString &timeText)
{
    const QString marker =
        fileName.contains(QLatin1String("-Modified")) ? QStringLiteral("-Modified") : QStringLiteral(".jpg");
    const int at = fileName.lastIndexOf(marker);
    const QString tail = at < 0 ? fileName : fileName.mid(std::max(0, at - 4));
    // The camera's name and the server's file name go into a local file name: made plain.
    return DownloadInfo::CleanFileName(QStringLiteral("%1-%2%3").arg(camName, timeText, tail));
}

Json::Value SnapshotRules::ObjList(const QList<int> &ids)
{
    Json::Value list(Json::arrayValue);
    for (int id : ids) {
        Json::Value element(Json::objectValue);
        element["id"] = QStringLiteral("%1:%2").arg(0).arg(id).toStdString();
        list.append(element);
    }
    return list;
}

QImage SnapshotRules::DecodePicture(const std::string &base64)
{
    if (base64.empty() || base64.size() > size_t(kMaxPictureText)) {
        return QImage();
    }
    const QByteArray::FromBase64Result bytes = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(base64.data(), int(base64.size())), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || !bytes.decoded.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) {
        return QImage();
    }
    // The header's size first: a picture announcing millions of pixels, or more than its bytes
    // hold, is not decoded at all.
    QImage image;
    BoundedImage::Decode(bytes.decoded, kMaxPicturePixels, image, "jpeg");
    return image;
}

QString SnapshotRules::EntryId(const Json::Value &entry)
{
    return HasJsonMember(entry, "id") ? SnapshotRulesFile::RecordText(entry, "id") : QStringLiteral("!");
}

bool SnapshotRules::IsDayEntry(const Json::Value &entry)
{
    return JsonIn(entry, "category", "") == std::string("date") && JsonIn(entry, "entry", "-1") != std::string("-1");
}

Json::Value SnapshotRules::FilterParams(const Json::Value &committed, const Json::Value &entry, bool all, int page,
                                        const QString &sortRule)
{
    using namespace SnapshotRulesFile;
    Json::Value params = committed.isObject() ? committed : Json::Value(Json::objectValue);
    if (!all && EntryId(entry) != QLatin1String("!") && IsDayEntry(entry)) {
        int from = 0;
        int to = 0;
        GetTimeOverlap(JsonIn(params, "from", 0), JsonIn(params, "to", 0), JsonIn(entry, "from_start", 0),
                       JsonIn(entry, "from_end", 0), from, to);
        params["from"] = from;
        params["to"] = to;
    }
    params["start"] = std::max(0, page) * kPageSize;
    if (!sortRule.isEmpty()) {
        params["sortInfo"] = QStringLiteral("%1,%2").arg(sortRule, QStringLiteral("asc")).toStdString();
    }
    return params;
}

QString SnapshotRules::CommandMethod(int cmd)
{
    static const char *const methods[] = {"Delete",         "Lock",           "Unlock",
                                          "DeleteFiltered", "LockFiltered",   "UnlockFiltered",
                                          "DeleteFiltered", "LockFiltered",   "UnlockFiltered"};
    return cmd >= 0 && cmd < 9 ? QString::fromLatin1(methods[cmd]) : QString();
}

Json::Value SnapshotRules::CommandParams(int cmd, const Json::Value &objList, const Json::Value &params,
                                         bool filterActive)
{
    using namespace SnapshotRulesFile;
    if (cmd >= 0 && cmd <= 2) {
        Json::Value out(Json::objectValue);
        out["objList"] = objList.isArray() ? objList : Json::Value(Json::arrayValue);
        return out;
    }
    Json::Value out = params.isObject() ? params : Json::Value(Json::objectValue);
    if (cmd == 3) {
        out["deleteAllCommand"] = !filterActive;
        return out;
    }
    return WithoutMembers(out, {"start", "limit", "sortInfo"});
}

bool SnapshotRules::IsInEntry(const Json::Value &record, const Json::Value &entry, const QString &categKey)
{
    if (JsonIn(entry, "entry", "-1") == std::string("-1")) {
        return true;
    }
    if (categKey != QLatin1String("date")) {
        return false;
    }
    const long long created = JsonIn(record, "createdTm", 0LL);
    return JsonIn(entry, "from_start", 0LL) <= created && created < JsonIn(entry, "from_end", 0LL);
}

SnapshotRules::SelectionState SnapshotRules::Selection(const QList<bool> &selectedLocked,
                                                       const Privileges &privileges)
{
    SelectionState state;
    if (selectedLocked.isEmpty()) {
        return state;
    }
    const bool allLocked = std::all_of(selectedLocked.begin(), selectedLocked.end(), [](bool b) { return b; });
    const bool anyLocked = std::any_of(selectedLocked.begin(), selectedLocked.end(), [](bool b) { return b; });
    state.edit = privileges.view;
    state.download = privileges.download;
    state.deleteSelected = !allLocked && privileges.remove;
    state.lockSelected = !allLocked && privileges.lock;
    state.unlockSelected = anyLocked && privileges.lock;
    return state;
}

SnapshotRules::UpdatePlan SnapshotRules::PlanUpdate(const Json::Value &reply,
                                                    const std::function<bool(const QString &)> &isKnown,
                                                    const Json::Value &entry, const QString &categKey, int lastUpdate,
                                                    const QString &sortRule)
{
    using namespace SnapshotRulesFile;
    UpdatePlan plan;
    const Json::Value &data = VTRYJson::MemberOrNull(reply, "data");
    if (data.isArray()) {
        for (Json::ArrayIndex i = 0; i < data.size(); ++i) {
            const Json::Value &record = data[i];
            if (!record.isObject()) {
                continue;
            }
            const int updated = JsonIn(record, "update_time", 0);
            plan.newestUpdate = std::max(plan.newestUpdate, updated);
            if (updated <= lastUpdate) {
                continue;
            }
            const QString id = RecordText(record, "recordId");
            if (isKnown(id)) {
                plan.refill << int(i);
            } else if (IsInEntry(record, entry, categKey)) {
                plan.added << id;
            }
        }
    }
    const Json::Value &deleted = VTRYJson::MemberOrNull(
        VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(reply, "auInfo"), "deleteByRecordId"), "data");
    plan.deleted = deleted.isArray() && deleted.size() > 0;
    const QString sortInfo = QString::fromStdString(JsonIn(reply, "sortInfo", "snapshot_time,asc"));
    plan.sortChanged = sortInfo.section(QLatin1Char(','), 0, 0) != sortRule;
    plan.refresh = !plan.added.isEmpty() || plan.deleted || plan.sortChanged;
    return plan;
}

int SnapshotRules::SizeLimitMaxMb(int volSpaceGB)
{
    return std::min(std::max(1, volSpaceGB), INT_MAX / 1024) * 1024;
}

SnapshotRules::SAVE_CHECK SnapshotRules::CheckSave(bool dirty, bool sizeValid, bool folderChosen, bool sizeChecked,
                                                   bool daysChecked, bool daysValid)
{
    if (!dirty && sizeValid && folderChosen) {
        return SAVE_NO_CHANGE;
    }
    if (!folderChosen || (sizeChecked && !sizeValid) || (daysChecked && !daysValid)) {
        return SAVE_INVALID;
    }
    return SAVE_GO;
}
