/*
 * Holds what is known of one add-on and answers display questions about it. ApplyJson reads a JSON
 * entry into the fields; the getters then work out status text, description, icon file and update
 * state from them at each call. Name and description are kept as string ids, so texts loaded from
 * them follow the current language. ApplyJson can be called again on the same record to refresh
 * it.
 */
#include "apps/appcenter/AppCntrItemStatus.h"

#include <json/json.h>

#include <QFile>
#include <QHash>

#include <algorithm>

#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace AppCntrItemStatusFile {

// Indexed by add-on number, so the order is fixed: "cms" has to stay at index 10. The assertion
// below checks only the count and would not notice two swapped entries.
const char *const kKeys[] = {"device_pack", "local_display", "lumenbox", "door", "transactions", "ip_speaker",
                             "joystick", "io_module", "", "time_lapse", "cms", "failover", "dual_auth", "kestoria",
                             "edge_recording", "liveview_multicast", "youtube_live", "client", "seal_check", "vtryc",
                             "glancer", "pocketlens", "till_probe", "till_mimic", "axis_barcode_reader_tools",
                             "video_convertor"};
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == APPLICATION_LAST + 1, "one key per add-on number");

// These sizes go with the "_128" and "_64" suffixes passed by the two icon getters; a change has
// to cover both.
constexpr int kLargeIcon = 128;
constexpr int kSmallIcon = 64;
// The application centre's own icon comes no larger.
constexpr int kLargestOwnIcon = 72;

const Json::Value &Member(const Json::Value &object, const char *key)
{
    return VTRYJson::MemberOrNull(object, key);
}

// The integer elements of an array member, in order; other elements are skipped.
QList<int> Ints(const Json::Value &object, const char *key)
{
    QList<int> out;
    const Json::Value &array = Member(object, key);
    if (!array.isArray()) {
        return out;
    }
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(array.size(), AppCntrItemStatus::kMaxListItems);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        // asInt throws on a value it cannot convert, such as a nested array, hence the test first.
        if (array[i].isInt()) {
            out << array[i].asInt();
        }
    }
    return out;
}

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

int StrIdOf(const Json::Value &ref)
{
    // -1 marks a reference that is not an object.
    return ref.isObject() ? StrTable::LookupStrID(GetStringKey(ref)) : -1;
}

}  // namespace AppCntrItemStatusFile

AppCntrItemStatus::AppCntrItemStatus()
    : m_appType(APP_INVALID)
{
}

QString AppCntrItemStatus::KeyOf(int app)
{
    // The check has to precede the table access: a missing id arrives as -1 and gives an empty
    // string, and so does 26, one past the last key.
    if (app < 0 || app > APPLICATION_LAST) {
        return QString();
    }
    return QString::fromLatin1(AppCntrItemStatusFile::kKeys[app]);
}

// Lists are emptied or replaced, so a second call does not append duplicates. The fields read from
// service and update change only if the entry has that block. m_downloading and m_downloadPercent
// are not touched, so a refresh in the middle of a download keeps its progress.
void AppCntrItemStatus::ApplyJson(const Json::Value &item)
{
    using namespace AppCntrItemStatusFile;
    m_application = static_cast<APPLICATION>(JsonIn(item, "id", -1));
    m_key = KeyOf(m_application);
    m_className = Text(item, "className");
    m_nameStrId = StrIdOf(Member(item, "name"));
    // Derived from the class name just read, so it has to follow that line. IconPath later tells
    // by this type whether to look for an app icon.
    m_appType = BorvAppFactory::GetTypeByClassName(m_className);

    m_ops.clear();
    for (int op : Ints(item, "ops")) {
        m_ops << static_cast<APPLICATION_OPERATION>(op);
    }
    m_tags.clear();
    for (int tag : Ints(item, "tags")) {
        m_tags << static_cast<APPLICATION_TAG>(tag);
    }

    const Json::Value &desc = Member(item, "desc");
    m_descStrId = StrIdOf(desc);
    m_descArgs.clear();
    const Json::Value &args = Member(desc, "formatArgs");
    if (args.isArray()) {
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(args.size(), kMaxListItems);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const QString content = Text(args[i], "content");
            if (!content.isEmpty()) {
                m_descArgs << content;
            }
        }
    }
    m_class = JsonIn(item, "class", 0);

    const Json::Value &service = Member(item, "service");
    if (service.isObject()) {
        m_serviceId = JsonIn(service, "id", 0);
        // Defaults to true if absent, unlike the two flags after it.
        m_isCmsSync = JsonIn(service, "isCMSSync", true);
        m_enabled = JsonIn(service, "blEnabled", false);
        m_autoUpdate = JsonIn(service, "autoUpdate", false);
        m_enableCrvList = Ints(service, "enableCrvList");
        m_modelName = Text(service, "modelName");
        const Json::Value &info = Member(service, "Info");
        m_version = Text(info, "version");
        m_minVersion = Text(info, "vtryMinVersion");
        m_maintainer = Text(info, "maintainer");
        m_date = Text(info, "date");
    }
    const Json::Value &update = Member(item, "update");
    if (update.isObject()) {
        m_newVersion = Text(update, "new_version");
        m_updateStatus = JsonIn(update, "status", 0);
    }

    m_screenshots.clear();
    const Json::Value &shots = Member(item, "screenshots");
    if (shots.isArray()) {
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(shots.size(), kMaxListItems);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const std::string shot = JsonText(shots[i]);
            if (!shot.empty()) {
                m_screenshots << QString::fromStdString(shot);
            }
        }
    }
}

// The order of the tests decides: an entry that offers a download has no status text, even with
// m_downloading set. Otherwise progress outranks the running state, as in "45% " followed by the
// downloading text.
QString AppCntrItemStatus::GetStatusStr() const
{
    if (m_ops.contains(APPLICATION_OPERATION_DOWNLOAD)) {
        return QString();
    }
    if (m_downloading) {
        return QStringLiteral("%1% ").arg(m_downloadPercent) +
               StrTable::LoadStr(StrTable::vtry_client_download_task_downloading);
    }
    return StrTable::LoadStr(m_enabled ? StrTable::common_running : StrTable::common_stopped);
}

// Argument i replaces {i}: with the argument "x", "Use {0}" becomes "Use x", or "Use " if withArgs
// is false. Placeholders without an argument stay in the text.
QString AppCntrItemStatus::GetDesc(bool withArgs) const
{
    QString text = StrTable::LoadStr(m_descStrId);
    for (int i = 0; i < m_descArgs.size(); ++i) {
        text.replace(QStringLiteral("{%1}").arg(i), withArgs ? m_descArgs.at(i) : QString());
    }
    return text;
}

// Tries the app's icon, then the add-on's own picture, then the application centre's. suffix has
// to name the same size as appIconSize, since the second step goes by suffix alone.
QString AppCntrItemStatus::IconPath(int appIconSize, const char *suffix) const
{
    if (m_appType != APP_INVALID) {
        // An add-on with an app of its own shows the app's icon, in the largest size the app has
        // up to the one asked for (app icons come no larger than the application centre's own).
        for (int size : {appIconSize, AppCntrItemStatusFile::kLargestOwnIcon, 64, 48}) {
            // Keeps to the size asked for or below: a request for 128 tries 128, 72, 64 and 48,
            // while one for 64 passes over 72.
            if (size > appIconSize) {
                continue;
            }
            const QString path = BorvAppFactory::GetAppIconPath(m_appType, size);
            if (!path.isEmpty() && QFile::exists(path)) {
                return path;
            }
        }
    }
    const QString module = GetSkinInstance()->GetPath(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::ADDONS_ICON_PATH)
                               .arg(m_key + QLatin1String(suffix));
    if (QFile::exists(module)) {
        return module;
    }
    // Not every add-on has a picture of its own: the application centre's stands in, so that no
    // card shows an empty square.
    return BorvAppFactory::GetAppIconPath(APP_APP_CENTER, std::min(appIconSize, AppCntrItemStatusFile::kLargestOwnIcon));
}

QString AppCntrItemStatus::GetLargeIconPath() const
{
    return IconPath(AppCntrItemStatusFile::kLargeIcon, "_128");
}

QString AppCntrItemStatus::GetSmallIconPath() const
{
    return IconPath(AppCntrItemStatusFile::kSmallIcon, "_64");
}

// The operations list alone decides; m_newVersion and m_updateStatus are not consulted.
bool AppCntrItemStatus::UpdateAvailable() const
{
    return m_ops.contains(APPLICATION_OPERATION_UPDATE);
}

// Works from the number alone, without a record. An add-on outside the table gets a null string,
// so callers have to allow for an empty name.
QString AppCntrItemStatus::GetServiceName(APPLICATION app)
{
    // Built once, on the first call. It holds string ids, not texts, so a later language change
    // still takes effect.
    static const QHash<int, int> kNames = {
        {APPLICATION_DEVICE_PACK, StrTable::cms_lensmod},
        {APPLICATION_LOCAL_DISPLAY, StrTable::localdisplay_local_display},
        {APPLICATION_LUMENBOX, StrTable::vtry_common_common_lmx},
        {APPLICATION_DOOR, StrTable::axis_access_controller_axis_access_controller},
        {APPLICATION_TRANSACTIONS, StrTable::transactions_transactions},
        {APPLICATION_JOYSTICK, StrTable::joystick_joystick},
        {APPLICATION_CMS, StrTable::vtry_common_common_central_management},
    };
    const auto it = kNames.constFind(app);
    return it == kNames.constEnd() ? QString() : StrTable::LoadStr(it.value());
}
