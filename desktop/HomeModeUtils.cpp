#include "desktop/HomeModeUtils.h"

#include "core/DateTimeFormatter.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/UtilsStoreBridge.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/ClientSettingsUtils.h"
#include "platform/ClientSettingsStore.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

#include <QHash>
#include <QPair>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

namespace HomeModeUtilsFile {
// The client's UI language to the map service's language and region.
const QHash<QString, QPair<QString, QString>> &LangMap()
{
    static const QHash<QString, QPair<QString, QString>> map = {
        {"enu", {"en", "us"}},    {"cht", {"zh-TW", "tw"}}, {"chs", {"zh-CN", "cn"}}, {"jpn", {"ja", "jp"}},
        {"deu", {"de", "de"}},    {"krn", {"ko", "kr"}},    {"fra", {"fr", "fr"}},    {"ita", {"it", "it"}},
        {"esn", {"es", "es"}},    {"ptb", {"pt-BR", "br"}}, {"rus", {"ru", "ru"}},    {"dan", {"da", "dk"}},
        {"nor", {"no", "no"}},    {"sve", {"sv", "se"}},    {"nld", {"nl", "nl"}},    {"plk", {"pl", "pl"}},
        {"hun", {"hu", "hu"}},    {"ptg", {"pt-PT", "pt"}}, {"trk", {"tr", "tr"}},    {"csy", {"cs", "cz"}},
    };
    return map;
}

const char kDefaultMapService[] = "https://maps.googleapis.com";
const char kGeocodePath[] = "/maps/api/geocode/json";

QString Encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QPair<QString, QString> LangRow(const QString &clientLang)
{
    return LangMap().value(clientLang, LangMap().value(QStringLiteral("enu")));
}
}  // namespace HomeModeUtilsFile

QString HomeModeUtils::GetReasonString(int reason)
{
    switch (reason) {
    case 0:
        return StrTable::LoadStr(StrTable::vtry_common_common_none);
    case 1:
        return StrTable::LoadStr(StrTable::vtry_common_manual);
    case 2:
        return StrTable::LoadStr(StrTable::home_mode_geofence);
    case 3:
        return StrTable::LoadStr(StrTable::action_rule_action_rule);
    case 4:
    case 5:
        return StrTable::LoadStr(StrTable::vtry_common_schedule);
    default:
        return QString();
    }
}

QString HomeModeUtils::GetMobileOsString(int osType)
{
    switch (osType) {
    case 1:
        return QStringLiteral("iOS");
    case 2:
        return QStringLiteral("Android");
    default:
        return StrTable::LoadStr(StrTable::options_others);
    }
}

bool HomeModeUtils::IsScheduleOn(bool scheduleOn, bool onetimeDisableOn, bool onetimeEnableOn)
{
    return scheduleOn || onetimeDisableOn || onetimeEnableOn;
}

QString HomeModeUtils::GetNextSwitchTime(qint64 time, bool keep24Hour)
{
    const UtilsStoreBridge *bridge = UtilsStoreBridge::Get();
    const qint64 msecs = time / 1000;
    const QDateTime when = bridge->GetDateTimeFromUtc(msecs / 1000, true);
    const QDate today = bridge->CurrentDateTime().date();
    if (when.date() == today || when.date() == today.addDays(1)) {
        const StrTable::StringID day = when.date() == today ? StrTable::common_today : StrTable::extlang_tomorrow;
        return QStringLiteral("%0 %1").arg(StrTable::LoadStr(day), DateTimeFormatter::DateTime2TimeStr(when, keep24Hour));
    }
    return QStringLiteral("%1 %2").arg(DateTimeFormatter::DateTime2DateStr(when),
                                       DateTimeFormatter::DateTime2TimeStr(when, keep24Hour));
}

QString HomeModeUtils::GetDevNameHyperLinkText(int count, const QString &name)
{
    if (count <= 0) {
        return QStringLiteral("--");
    }
    const QString text = count == 1 ? name.toHtmlEscaped()
                                    : QStringLiteral("%1 %2").arg(count).arg(StrTable::LoadStr(StrTable::home_mode_devices));
    const QString colour =
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name();
    return QStringLiteral("<a href=\"HomeModeOverview\" style=\"color: %1; text-decoration: underline;\">%2</a>")
        .arg(colour, text);
}

BorvAppWindow *HomeModeUtils::GetBindingDevWin(QWidget *widget)
{
    if (!widget) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Wrong usage, please check caller.");
        return nullptr;
    }
    const int crvId = GetAppCrvId(widget);
    VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_DEBUG, "GetBindingDevWin %d", crvId);
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return nullptr;
    }
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_HOME_MODE_BINDING_DEV, crvId);
    if (!open.isEmpty()) {
        return open.first();
    }
    BorvAppWindow *made = qobject_cast<BorvAppWindow *>(
        windows->CreateApp(FindScreen(widget), APP_HOME_MODE_BINDING_DEV, crvId, GetAppWindow(widget)));
    if (!made) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Create app failed.");
    }
    return made;
}

QString HomeModeUtils::GetGoogleMapsQueryKey()
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    const QString stored = store->value(QLatin1String(kMapServiceKeyKey)).toString();
    return stored.isEmpty() ? QString() : ClientSettingsUtils::DecryptString(stored, false);
}

void HomeModeUtils::SetGoogleMapsQueryKey(const QString &key)
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    if (key.isEmpty()) {
        store->remove(QLatin1String(kMapServiceKeyKey));
    } else {
        store->setValue(QLatin1String(kMapServiceKeyKey), ClientSettingsUtils::EncryptString(key));
    }
}

bool HomeModeUtils::IsUsableMapEndpoint(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
           url.userInfo().isEmpty();
}

QString HomeModeUtils::GetGoogleMapsEndpoint()
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    const QString address = store->value(QLatin1String(kMapServiceAddressKey)).toString().trimmed();
    return IsUsableMapEndpoint(address) ? QUrl(address, QUrl::StrictMode).toString()
                                        : QString::fromLatin1(HomeModeUtilsFile::kDefaultMapService);
}

void HomeModeUtils::SetGoogleMapsEndpoint(const QString &address)
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    if (address.trimmed().isEmpty()) {
        store->remove(QLatin1String(kMapServiceAddressKey));
    } else {
        store->setValue(QLatin1String(kMapServiceAddressKey), address.trimmed());
    }
}

QString HomeModeUtils::GetGoogleMapsScriptUrl(const QString &callback)
{
    using namespace HomeModeUtilsFile;
    QString url = GetGoogleMapsEndpoint() + QStringLiteral("/maps/api/js?key=%1&language=%2&region=%3")
                                                .arg(Encoded(GetGoogleMapsQueryKey()), Encoded(GetGoogleMapsLang()),
                                                     Encoded(GetGoogleMapsRegion()));
    if (!callback.isEmpty()) {
        url += QLatin1String("&callback=") + Encoded(callback);
    }
    return url;
}

QString HomeModeUtils::GetGoogleMapsAddressQuery()
{
    using namespace HomeModeUtilsFile;
    return GetGoogleMapsEndpoint() + QLatin1String(kGeocodePath) + QStringLiteral("?key=%1&address=%2")
                                                                      .arg(Encoded(GetGoogleMapsQueryKey()), QStringLiteral("%2"));
}

QNetworkRequest HomeModeUtils::CreateLocationRequest(const QString &lat, const QString &lng)
{
    using namespace HomeModeUtilsFile;
    const QString query = QStringLiteral("?key=%1&latlng=%2,%3&language=%4")
                              .arg(Encoded(GetGoogleMapsQueryKey()), Encoded(lat), Encoded(lng),
                                   Encoded(GetGoogleMapsLang()));
    return QNetworkRequest(QUrl(GetGoogleMapsEndpoint() + QLatin1String(kGeocodePath) + query));
}

void HomeModeUtils::AskSwitch(QWidget *parent, int crvId, bool on)
{
    // The question names the way the switch goes: into home mode or out of it.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        parent, StrTable::LoadStr(on ? StrTable::home_mode_manual_switch_hint : StrTable::home_mode_manual_leave_hint),
        BORV_ICON_TYPE(0), MSG_BTNS_YES_NO);
    auto *noMore = new BorvCheckBox(StrTable::LoadStr(StrTable::home_mode_no_hint_when_manual_switch), box);
    box->AddCustomWidget(noMore, MSG_LAYOUT_BELOW_TEXT);
    box->UpdateUI();
    QObject::connect(box, &BorvMsgWidget::SigYesClicked, box, [noMore, crvId, on]() {
        if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
            home->AnswerConfirm(crvId, on, true, noMore->isChecked());
        }
    });
    QObject::connect(box, &BorvMsgWidget::SigNoClicked, box, [crvId, on]() {
        if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
            home->AnswerConfirm(crvId, on, false, false);
        }
    });
}

QString HomeModeUtils::GetGoogleMapsLang()
{
    return GetGoogleMapsLang(GetCurLanguage());
}

QString HomeModeUtils::GetGoogleMapsRegion()
{
    return GetGoogleMapsRegion(GetCurLanguage());
}

QString HomeModeUtils::GetGoogleMapsLang(const QString &clientLang)
{
    return HomeModeUtilsFile::LangRow(clientLang).first;
}

QString HomeModeUtils::GetGoogleMapsRegion(const QString &clientLang)
{
    return HomeModeUtilsFile::LangRow(clientLang).second;
}
