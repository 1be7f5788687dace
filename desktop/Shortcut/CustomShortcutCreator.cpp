#include "desktop/Shortcut/CustomShortcutCreator.h"

#include <QAbstractItemView>
#include <QHash>
#include <QItemSelectionModel>
#include <QSet>

#include "core/DateTimeFormatter.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/desk/DesktopBase.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "webapi/WebApiUtils.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace CustomShortcutCreatorFile {

struct AppEntry
{
    BORV_APP type;
    const char *desc;
    const char *icon;
};

const AppEntry kApps[] = {
    {APP_LIVEVIEW, "vtry_common:common_liveview", "images/{0}/liveview_{1}.png"},
    {APP_TIMELINE, "event:event_timeline", "images/{0}/timeline_{1}.png"},
    {APP_CAMERA, "camera:ip_camera", "images/{0}/Camera_{1}.png"},
    {APP_EVENT, "vtry_common:common_event", "images/{0}/event_{1}.png"},
    {APP_EMAP, "vtry_common:common_emap", "images/{0}/emap_{1}.png"},
    {APP_SNAPSHOT, "vtry_common:common_snapshot", "images/{0}/snapshot_{1}.png"},
    {APP_LOG, "vtry_common:common_log", "images/{0}/log_{1}.png"},
    {APP_USER, "vtry_common:common_user", "images/{0}/user_{1}.png"},
    {APP_CMS, "vtry_common:common_central_management", "images/{0}/cms_{1}.png"},
    {APP_LMX, "vtry_common:common_lmx", "images/{0}/lmx_{1}.png"},
    {APP_VIDEO_ANALYTICS, "video_analytics:video_analytics", "images/{0}/QVA_{1}.png"},
};

const QHash<QString, QString> &CategNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("date"), QStringLiteral("event:date")},
        {QStringLiteral("server"), QStringLiteral("vtry_common:wardex_server")},
        {QStringLiteral("cam_status"), QStringLiteral("vtry_common:status")},
        {QStringLiteral("cam_group"), QStringLiteral("camera:group")},
        {QStringLiteral("cam_device"), QStringLiteral("menu:menu_device")},
        {QStringLiteral("cam_brand"), QStringLiteral("camera:camera_attr_vendor")},
        {QStringLiteral("evt_cam"), QStringLiteral("vtry_common:cameras")},
        {QStringLiteral("log_type"), QStringLiteral("vtry_common:common_type")},
        {QStringLiteral("privilege"), QStringLiteral("vtry_privilege:privilege_type")},
        {QStringLiteral("status"), QStringLiteral("vtry_common:status")},
        {QStringLiteral("recServ"), QStringLiteral("vtry_common:status")},
        {QStringLiteral("failover"), QStringLiteral("vtry_common:status")},
        {QStringLiteral("model"), QStringLiteral("vtry_common:crv_model")},
        {QStringLiteral("lmx_status"), QStringLiteral("vtry_common:status")},
        {QStringLiteral("lmx_model"), QStringLiteral("vtry_common:crv_model")},
    };
    return names;
}

// The entry's "entry" as text: a string as such, a number in decimal, "0" when absent.
QString EntryText(const Json::Value &entry)
{
    const Json::Value *member = VTRYJson::FindMember(entry, "entry");
    if (!member) {
        return QStringLiteral("0");
    }
    if (member->isString()) {
        return QString::fromStdString(member->asString());
    }
    if (member->isInt64()) {
        return QString::number(member->asInt64());
    }
    return QStringLiteral("0");
}

}  // namespace CustomShortcutCreatorFile

CustomShortcutCreator::CustomShortcutCreator(QWidget *listWidget) : QObject(listWidget), m_parent(listWidget)
{
}

void CustomShortcutCreator::SetAbstractItemView(QAbstractItemView *view)
{
    m_view = view;
}

void CustomShortcutCreator::SetCategory(BorvCategory *category)
{
    m_category = category;
}

void CustomShortcutCreator::GetListItemShortcutParam(Json::Value &, const QModelIndex &)
{
}

void CustomShortcutCreator::GetCategItemShortcutParam(Json::Value &)
{
}

QString CustomShortcutCreator::GetCurrentCategType() const
{
    return m_category ? m_category->GetCurrentCateg() : QString();
}

Json::Value CustomShortcutCreator::GetCurrentCategEntry() const
{
    return m_category ? m_category->GetCurrentEntry() : Json::Value();
}

bool CustomShortcutCreator::IsDateCategoryShortcut() const
{
    return GetCurrentCategType() == QLatin1String("date");
}

bool CustomShortcutCreator::IsEventCameraCategoryShortcut() const
{
    return GetCurrentCategType() == QLatin1String("evt_cam");
}

bool CustomShortcutCreator::IsAllEntry() const
{
    return CustomShortcutCreatorFile::EntryText(GetCurrentCategEntry()) == QLatin1String("-1");
}

void CustomShortcutCreator::GetShortcutBaseParam(BORV_APP type, Json::Value &json)
{
    if (!json.isObject()) {
        json = Json::Value(Json::objectValue);
    }
    json["className"] = BorvAppFactory::GetAppClassName(type).toStdString();
    json["icon"] = "";
    json["desc"] = "";
    for (const CustomShortcutCreatorFile::AppEntry &entry : CustomShortcutCreatorFile::kApps) {
        if (entry.type == type) {
            json["icon"] = entry.icon;
            json["desc"] = entry.desc;
            break;
        }
    }
    json["title"] = "";
    json["removable"] = true;
}

void CustomShortcutCreator::GetListItemShortcutBaseParam(Json::Value &json)
{
    Json::Value param(Json::objectValue);
    param["blIconPathInModule"] = true;
    param["itemId"] = 0;
    param["blHasPriv"] = true;
    json["param"] = param;
}

QString CustomShortcutCreator::GetCategTypeLocalStr(const QString &key)
{
    return CustomShortcutCreatorFile::CategNames().value(key, key);
}

void CustomShortcutCreator::GetCategItemShortcutBaseParam(Json::Value &json) const
{
    const QString key = GetCurrentCategType();
    const QString entry = CustomShortcutCreatorFile::EntryText(GetCurrentCategEntry());
    bool isNumber = false;
    const int number = entry.toInt(&isNumber, 10);
    json["title"] = entry == QLatin1String("-1") ? "[{0}-{1}]" : "[{0}]";
    if (!json["param"].isObject()) {
        json["param"] = Json::Value(Json::objectValue);
    }
    Json::Value &param = json["param"];
    param["blCategItem"] = true;
    Json::Value &categ = param["categInfo"];
    if (!categ.isObject()) {
        categ = Json::Value(Json::objectValue);
    }
    categ["type"] = key.toStdString();
    categ["typeLocalStr"] = GetCategTypeLocalStr(key).toStdString();
    categ["entryValLocalStr"] = GetCategEntryNameStrIdWithColonFormat(key, entry).toStdString();
    if (isNumber) {
        categ["entryVal"] = number;
    } else {
        categ["entryVal"] = entry.toStdString();
    }
}

void CustomShortcutCreator::PatchCategoryDateInfoToWebJson(Json::Value &categInfo) const
{
    if (!categInfo.isObject()) {
        categInfo = Json::Value(Json::objectValue);
    }
    if (IsAllEntry()) {
        categInfo["entryVal"] = "-1";
        categInfo["entryValLocalStr"] = "-1";
        return;
    }
    const Json::Value entry = GetCurrentCategEntry();
    const QString day = CustomShortcutCreatorFile::EntryText(entry);
    const QString half = QString::fromStdString(JsonIn(entry, "time_duration", ""));
    const QDateTime date = DateTimeFormatter::String2DateTime(day);
    // A text that is no date in the server's format leaves the day empty.
    const QString text = date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
    QString local = text;
    QString range = text + QStringLiteral(" 00:00 - 24:00");
    if (half == QLatin1String("am")) {
        local = text + QStringLiteral(" AM");
        range = text + QStringLiteral(" 00:00 - 12:00");
    } else if (half == QLatin1String("pm")) {
        local = text + QStringLiteral(" PM");
        range = text + QStringLiteral(" 12:00 - 24:00");
    }
    categInfo["entryValLocalStr"] = local.toStdString();
    categInfo["entryVal"] = range.toStdString();
}

QString CustomShortcutCreator::GetDisplayIcon(const QString &base64Jpeg)
{
    return QStringLiteral("data:image/jpeg;base64,") + base64Jpeg;
}

QString CustomShortcutCreator::ImgToSize(const QString &path, int scale)
{
    if (scale == 1) {
        return QStringLiteral("resources/images/1x/") + path;
    }
    if (scale == 2) {
        return QStringLiteral("resources/images/2x/") + path;
    }
    return path;
}

QString CustomShortcutCreator::GetDisplayTitle(const QString &name, qint64 utcSeconds)
{
    const TimeInfo *times = GlobalStore::GetTimeInfo();
    const QString when = times ? times->GetDateTimeString(unsigned(utcSeconds), QStringLiteral("yyyy/MM/dd hh:mm:ss"))
                               : QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC)
                                     .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    const int blank = when.indexOf(QLatin1Char(' '));
    const QString date = blank < 0 ? when : when.left(blank);
    const QString time = blank < 0 ? QString() : when.mid(blank + 1);
    return QStringLiteral("<div>%1</div><div>%2</div>").arg(name + QLatin1Char('_') + date, time);
}

QString CustomShortcutCreator::GetRedirectIconPath(const QString &api, int crvId, const QString &fileName)
{
    QMap<QString, QVariant> params;
    params.insert(QStringLiteral("filename"), fileName);
    QMap<QString, QVariant> extra;
    extra.insert(QStringLiteral("isImage"), true);
    const QUrlQuery query =
        WebApiUtils::MakeQUrlQuery(api, QStringLiteral("Load"), 1, crvId, params, crvId != 0, extra);
    return QStringLiteral("%1?%2&BorvToken=--------")
        .arg(QStringLiteral("/webapi/entry.cgi"), query.toString(QUrl::FullyEncoded));
}

BORV_APP CustomShortcutCreator::GetAppType() const
{
    BorvBaseWindow *window = m_parent ? GetBaseWindow(m_parent) : nullptr;
    BorvAppWindow *app = window ? window->GetApp() : nullptr;
    return app ? app->GetType() : APP_INVALID;
}

QList<Json::Value> CustomShortcutCreator::MakeListItemShortcuts()
{
    QList<Json::Value> shortcuts;
    QItemSelectionModel *selection = m_view ? m_view->selectionModel() : nullptr;
    if (!selection) {
        return shortcuts;
    }
    const BORV_APP type = GetAppType();
    // A view whose rows span several columns selects each of them: one shortcut per row.
    QSet<QPersistentModelIndex> rows;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        const QPersistentModelIndex row(index.sibling(index.row(), 0));
        if (rows.contains(row)) {
            continue;
        }
        rows.insert(row);
        Json::Value json(Json::objectValue);
        GetShortcutBaseParam(type, json);
        GetListItemShortcutBaseParam(json);
        GetListItemShortcutParam(json, index);
        shortcuts << json;
    }
    return shortcuts;
}

Json::Value CustomShortcutCreator::MakeCategItemShortcut()
{
    Json::Value json(Json::objectValue);
    GetShortcutBaseParam(GetAppType(), json);
    GetCategItemShortcutBaseParam(json);
    GetCategItemShortcutParam(json);
    return json;
}

void CustomShortcutCreator::HandToDesktop(const QList<Json::Value> &shortcuts) const
{
    auto *screen = m_parent ? dynamic_cast<ScreenBase *>(FindScreen(m_parent)) : nullptr;
    DesktopBase *desktop = screen ? screen->GetDesktop() : nullptr;
    if (!desktop) {
        return;
    }
    for (const Json::Value &json : shortcuts) {
        desktop->CreateShortcut(json);
    }
    // Saved also when the desktop refused one: the list is the desktop's own.
    desktop->SaveShortcutList();
}

void CustomShortcutCreator::SlotAddListItemShortcut()
{
    const QList<Json::Value> shortcuts = MakeListItemShortcuts();
    if (!shortcuts.isEmpty()) {
        HandToDesktop(shortcuts);
    }
}

void CustomShortcutCreator::SlotAddCategItemShortcut()
{
    if (!m_category) {
        return;
    }
    HandToDesktop({MakeCategItemShortcut()});
}

QAbstractItemView *CustomShortcutCreator::GetAbstractItemView() const
{
    return m_view.data();
}

BorvCategory *CustomShortcutCreator::GetCategory() const
{
    return m_category.data();
}

QWidget *CustomShortcutCreator::GetParentWidget() const
{
    return m_parent.data();
}
