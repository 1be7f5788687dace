// Home mode's replies on arbitrary input: the text as a home-mode record whose bound devices
// fill the bound-devices table, and as the map service's reverse and forward geocoding answers. At most the
// table's row bound comes back, each text within its bound, the information text always one of
// the system texts, a blank and the version; an address within its bound, on one line, only
// from a text whose first result reads as JSON; a position only of two numbers in range. And
// as the map page's message of a dropped marker (a JSON list of its two arguments, as the web
// channel hands them over): a position only of two numbers, or texts of numbers, in range. And
// as a record whose "notify_event_list" fills the notification tab: at most the list's bound and
// its length, by group and type, each key a whole number and no CMS channel; whose
// "stream_profile" is the six boxes' indexes only when it reads as six of 0 to 2; whose
// "actrules" is every rule only as "-1" alone, its parts the whole text. And as an action-rule
// list reply: at most the bound of rule records, each an object of its "actRule" list.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <json/json.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "apps/homemode/GeofenceEditWin.h"
#include "apps/homemode/HomeModeBindingDevWin.h"
#include "apps/homemode/HomeModeMapView.h"
#include "apps/homemode/HomeModeMultiSelectField.h"
#include "apps/homemode/HomeModeOverviewWidget.h"
#include "apps/homemode/HomeModeProfileActRule.h"
#include "apps/homemode/HomeModeProfileNotify.h"
#include "apps/homemode/HomeModeProfileStm.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/HomeModeUtils.h"
#include "skin/UiEnvironment.h"
#include "strings/StrTable.h"

namespace {

using FuzzSupport::Require;

// A device picker as the General tab fills it, made once: "all", "none", devices 3, 5 and 9.
HomeModeMultiSelectField &Picker()
{
    static HomeModeMultiSelectField *picker = nullptr;
    if (!picker) {
        UiEnvironment::Init(false);
        picker = new HomeModeMultiSelectField(nullptr);
        picker->MenuAddModeAll(StrTable::vtry_common_common_all_cameras);
        picker->MenuAddModeNone(StrTable::vtry_common_common_none);
        picker->MenuAddSeparator();
        for (int id : {3, 5, 9}) {
            picker->MenuAddMode(id, QStringLiteral("Camera %1").arg(id));
        }
        picker->Setup();
    }
    return *picker;
}

void CheckDeviceList(const QString &text)
{
    HomeModeMultiSelectField &picker = Picker();
    picker.SetMode(text);
    const QString checked = picker.GetSelectedModesNumStr();
    const QString saved = picker.GetSavedModesStr();
    QList<int> named;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        if (ok) {
            named << id;
        }
    }
    const bool all = named == QList<int>{HomeModeMultiSelectField::kAllDevices};
    for (const QString &part : checked.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int id = part.toInt();
        Require(id == 3 || id == 5 || id == 9);
        Require(all || named.contains(id));
    }
    Require(!all || checked == QLatin1String("3,5,9"));
    Require(saved == (all ? QStringLiteral("-1") : checked));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The pickers are widgets: the application object is the widgets' one.
    FuzzSupport::GuiApp();
    const QString address = HomeModeOverviewWidget::ReadFormattedAddress(
        QByteArray(reinterpret_cast<const char *>(data), int(size)));
    Require(address.size() <= HomeModeOverviewWidget::kMaxAddressChars);
    Require(address == address.simplified());
    double lat = 1000;
    double lng = 1000;
    const bool located = GeofenceEditWin::ReadLocation(
        QByteArray(reinterpret_cast<const char *>(data), int(size)), &lat, &lng);
    Require(!located || (lat >= -90 && lat <= 90 && lng >= -180 && lng <= 180));
    Require(located || (lat == 1000 && lng == 1000));
    const QJsonDocument message = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (message.isArray() && message.array().size() >= 2) {
        const QJsonValue a = message.array().at(0);
        const QJsonValue b = message.array().at(1);
        QString latText;
        QString lngText;
        if (HomeModeMapView::ReadPosition(a.toVariant(), b.toVariant(), &latText, &lngText)) {
            Require(a.isDouble() || a.isString());
            Require(b.isDouble() || b.isString());
            bool okLat = false;
            bool okLng = false;
            const double droppedLat = latText.toDouble(&okLat);
            const double droppedLng = lngText.toDouble(&okLng);
            Require(okLat && okLng && std::fabs(droppedLat) <= 90 && std::fabs(droppedLng) <= 180);
        } else {
            Require(latText.isEmpty() && lngText.isEmpty());
        }
    }
    // The map service's answers are read keeping their first result only: the later ones are
    // skipped unread, so a text that is whole JSON up to its second result reads.
    Json::Value firstResult;
    if (VTRYJson::ParseBounded(FuzzSupport::Text(data, size), firstResult, 1) != 0)
        Require(address.isEmpty() && !located);
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const QVector<HomeModeBoundDevice> devices = HomeModeBindingDevWin::ReadDevices(value);
    const Json::Value &mobiles = VTRYJson::MemberOrNull(value, "geo_mobiles");
    Require(devices.size() <= HomeModeBindingDevWin::kMaxRows);
    Require(mobiles.isArray() || devices.isEmpty());
    Require(!mobiles.isArray() || devices.size() <= int(mobiles.size()));
    for (const HomeModeBoundDevice &device : devices) {
        Require(device.name.size() <= HomeModeBindingDevWin::kMaxTextChars);
        Require(device.user.size() <= HomeModeBindingDevWin::kMaxTextChars);
        // One of the system texts, a blank, the version within its bound.
        bool system = false;
        for (int os : {0, 1, 2}) {
            const QString text = HomeModeUtils::GetMobileOsString(os) + QLatin1Char(' ');
            system =
                system || (device.information.startsWith(text) &&
                           device.information.size() - text.size() <= HomeModeBindingDevWin::kMaxTextChars);
        }
        Require(system);
    }
    const QList<NotifySettingsEvent> events = HomeModeProfileNotify::ReadEvents(value);
    const Json::Value &list = VTRYJson::MemberOrNull(value, "notify_event_list");
    Require(events.size() <= HomeModeProfileNotify::kMaxEvents);
    Require(list.isArray() || events.isEmpty());
    Require(!list.isArray() || events.size() <= int(list.size()));
    for (int i = 0; i < events.size(); ++i) {
        const NotifySettingsEvent &event = events.at(i);
        bool groupOk = false;
        bool typeOk = false;
        const int group = event.group.toInt(&groupOk);
        const int type = event.name.toInt(&typeOk);
        Require(groupOk && typeOk && event.category == NS_CATEGORY_VNT && !event.cms);
        if (i > 0) {
            const int previousGroup = events.at(i - 1).group.toInt();
            Require(previousGroup < group || (previousGroup == group && events.at(i - 1).name.toInt() <= type));
        }
    }
    QList<int> indexes{7};
    const bool read = HomeModeProfileStm::ReadStreamProfile(QString::fromStdString(JsonIn(value, "stream_profile", "")), &indexes);
    Require(read ? indexes.size() == HomeModeProfileStm::kUses : indexes.isEmpty());
    for (int index : indexes) {
        Require(index >= 0 && index <= 2);
    }
    const QString actrules = QString::fromStdString(JsonIn(value, "actrules", ""));
    bool all = false;
    const QStringList parts = HomeModeProfileActRule::ReadActRules(actrules, &all);
    Require(parts.join(QLatin1Char(',')) == actrules);
    Require(all == (actrules == QLatin1String("-1")));
    const Json::Value rules = HomeModeProfileActRule::ReadRules(value);
    const Json::Value &ruleList = VTRYJson::MemberOrNull(value, "actRule");
    Require(rules.isArray() && rules.size() <= Json::ArrayIndex(HomeModeProfileActRule::kMaxRules));
    Require(ruleList.isArray() ? rules.size() <= ruleList.size() : rules.empty());
    for (const Json::Value &rule : rules) {
        Require(rule.isObject());
    }
    for (const char *member : {"cameras", "io_modules"}) {
        CheckDeviceList(QString::fromStdString(JsonIn(value, member, "")));
    }
    return 0;
}
