/*
 * Shows one server's home-mode record in a status and a geofence panel and hands the user's switch
 * clicks to the store. A store update runs through SlotUpdateUi to CheckMapService and UpdateUi,
 * which fills the texts and, when the position or radius changed, looks up the address and reloads
 * the map. A probe of the map script sets m_probeState, from which UpdateMapState decides whether
 * Show Map can be used. Clicks on the switch go to the store's ConfirmSwitch, and its signals
 * bring back a question or the state to return to.
 */
#include "apps/homemode/HomeModeOverviewWidget.h"

#include "apps/homemode/GeofenceEditWin.h"
#include "apps/homemode/HomeModeMapView.h"
#include "apps/homemode/MapServiceWin.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QHBoxLayout>
#include <QNetworkReply>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/HomeModeUtils.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "widget/button/BorvButton.h"
#include "widget/button/SwitchButton.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeOverviewWidgetFile {
constexpr int kIconSize = 72;
constexpr int kGuideWidth = 393;
constexpr int kGuideHeight = 300;
constexpr int kGuideTextWidth = 600;
// The style sheet's padding of a button on both sides, and its border.
constexpr int kButtonPadding = 2 * 14 + 4;
const char kIconPath[] = ":/ux/images/%x/home_mode/icon_indicator_home_%1.png";
const char kGuidePath[] = ":/ux/images/%x/home_mode/geofence_guide_intro.png";

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

// Latitude and longitude as the position line shows them (up to 10 significant digits).
QString Coordinate(double value)
{
    return QString::number(value, 'g', 10);
}
}  // namespace HomeModeOverviewWidgetFile

HomeModeOverviewWidget::HomeModeOverviewWidget(QWidget *parent) : QWidget(parent)
{
    // No record is read here: the switch stays disabled and the geofence panel's stack hidden
    // until UpdateUi first finds a record. InitSignal and RetranslateUi need the widgets InitUi
    // makes.
    InitUi();
    InitSignal();
    RetranslateUi();
}

void HomeModeOverviewWidget::InitUi()
{
    using namespace HomeModeOverviewWidgetFile;
    const Skin *skin = GetSkinInstance();
    const QMargins fieldMargins = skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS);
    const int fieldSpacing = SkinInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
    const int lineHeight = SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::DEFAULT_LINE_HEIGHT);

    m_scroll = new BorvScrollArea(this, true);
    // Made without a parent, as setWidget below hands it over to the scroll area, which then owns
    // it.
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(fieldSpacing);

    // The status panel.
    auto *status = new BorvFieldSet(m_content);
    m_statusSet = status;
    auto *statusBody = new QWidget;
    auto *grid = new QGridLayout(statusBody);
    grid->setContentsMargins(fieldMargins);
    grid->setSpacing(0);
    const int widths[] = {102, 280, 200};
    // One loop serves both directions, since the grid has three columns of fixed minimum width and
    // also three rows.
    for (int c = 0; c < 3; ++c) {
        grid->setColumnMinimumWidth(c, widths[c]);
        grid->setRowMinimumHeight(c, lineHeight);
    }
    // Column 3 holds nothing and takes the spare width, which keeps the captions and values
    // together on the left.
    grid->setColumnStretch(3, 1);
    m_homeIcon = new QLabel(statusBody);
    m_homeIcon->setFixedSize(kIconSize, kIconSize);
    m_statusCaption = new BorvElideLabel(statusBody);
    m_switch = new SwitchButton(statusBody);
    // Stays disabled until UpdateUi has read the real state and the user's right to switch; before
    // that a click would start from a state nobody knows.
    m_switch->setEnabled(false);
    m_reasonCaption = new BorvElideLabel(statusBody);
    m_reasonValue = new BorvElideLabel(statusBody);
    m_timeCaption = new BorvElideLabel(statusBody);
    m_timeValue = new BorvElideLabel(statusBody);
    grid->addWidget(m_homeIcon, 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_statusCaption, 0, 1);
    grid->addWidget(m_switch, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_reasonCaption, 1, 1);
    grid->addWidget(m_reasonValue, 1, 2);
    grid->addWidget(m_timeCaption, 2, 1);
    grid->addWidget(m_timeValue, 2, 2);
    InitFldset(status, statusBody, false);

    // The geofence panel: the guide without a bound device, else the details.
    auto *geofence = new BorvFieldSet(m_content);
    m_geoSet = geofence;
    auto *geoBody = new QWidget;
    auto *geoColumn = new QVBoxLayout(geoBody);
    geoColumn->setContentsMargins(0, 0, 0, 0);
    m_geoStack = new QStackedWidget(geoBody);
    // Hidden until ShowGeofencePage picks a page, so that no empty details flash up before the
    // record is there. UpdateMapState reads this same hidden state to tell whether a page has been
    // shown.
    m_geoStack->hide();
    geoColumn->addWidget(m_geoStack);

    m_detailsPage = new QWidget(m_geoStack);
    auto *details = new QGridLayout(m_detailsPage);
    details->setContentsMargins(fieldMargins);
    details->setVerticalSpacing(fieldSpacing);
    details->setHorizontalSpacing(0);
    details->setColumnMinimumWidth(0, 250);
    details->setColumnMinimumWidth(1, 400);
    details->setColumnStretch(2, 1);
    for (int r = 0; r < 3; ++r) {
        details->setRowMinimumHeight(r, lineHeight);
    }
    // Row 6 is empty and takes the spare height, so that rows 0 to 5 stay packed at the top.
    details->setRowStretch(6, 1);
    m_devCaption = new BorvElideLabel(m_detailsPage);
    m_devLink = new BorvElideLabel(m_detailsPage);
    // The value can be a link, and these two settings let a click on it fire linkActivated, which
    // opens the window of bound devices.
    m_devLink->setTextFormat(Qt::RichText);
    m_devLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_settingsCaption = new BorvElideLabel(m_detailsPage);
    m_settingsValue = new BorvElideLabel(m_detailsPage);
    m_positionCaption = new BorvElideLabel(m_detailsPage);
    m_positionValue = new QLabel(m_detailsPage);
    m_positionValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long address takes more lines, never past the panel.
    m_positionValue->setWordWrap(true);
    details->addWidget(m_devCaption, 0, 0);
    details->addWidget(m_devLink, 0, 1, 1, 2);
    details->addWidget(m_settingsCaption, 1, 0);
    details->addWidget(m_settingsValue, 1, 1, 1, 2);
    details->addWidget(m_positionCaption, 2, 0);
    details->addWidget(m_positionValue, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(7);
    m_showMap = new BorvButton(QString(), m_detailsPage);
    m_showMap->setObjectName(QStringLiteral("HomeModeShowMap"));
    m_showMap->setCheckable(true);
    m_showMap->setEnabled(false);
    m_setLocation = new BorvButton(QString(), m_detailsPage);
    m_setLocation->setObjectName(QStringLiteral("HomeModeSetLocation"));
    m_setLocation->setEnabled(false);
    // Unlike the two buttons before it, this one is not disabled: it opens the map service's
    // settings, which are needed most when there is no key or the service cannot be reached.
    m_mapService = new BorvButton(QString(), m_detailsPage);
    m_mapService->setObjectName(QStringLiteral("HomeModeMapService"));
    m_mapState = new QLabel(m_detailsPage);
    m_mapState->setObjectName(QStringLiteral("HomeModeMapState"));
    m_mapState->setWordWrap(true);
    m_mapState->hide();
    buttons->addWidget(m_showMap);
    buttons->addWidget(m_setLocation);
    buttons->addWidget(m_mapService);
    buttons->addStretch(1);
    details->addLayout(buttons, 3, 0, 1, 3);
    // Why there is no map, in words.
    details->addWidget(m_mapState, 4, 0, 1, 3);
    // The map, under 16 pixels of space, while "Show Map" is checked.
    m_mapBox = new QWidget(m_detailsPage);
    m_mapBox->setObjectName(QStringLiteral("HomeModeMapBox"));
    m_mapBox->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::HOME_MODE, SKIN_HOME_MODE::GEO_WEBVIEW_SIZE));
    // The note and the map share the box, one in front at a time. The note is in front until the
    // view reports that its page has loaded.
    m_mapStack = new QStackedLayout(m_mapBox);
    m_mapNote = new QLabel(m_mapBox);
    m_mapNote->setObjectName(QStringLiteral("HomeModeMapNote"));
    m_mapNote->setWordWrap(true);
    m_mapNote->setAlignment(Qt::AlignCenter);
    m_mapNote->setStyleSheet(QStringLiteral("background-color: #EEEEEE; border: 1px solid #BFBFBF;"));
    m_mapStack->addWidget(m_mapNote);
    m_mapBox->hide();
    details->addWidget(m_mapBox, 5, 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    // The guide is not added here; GuidePage adds it to the stack when it is first needed.
    m_geoStack->addWidget(m_detailsPage);
    InitFldset(geofence, geoBody, false);

    column->addWidget(status);
    column->addWidget(geofence);
    column->addStretch(1);
    m_scroll->setWidget(m_content);
    m_scroll->setWidgetResizable(true);
    UpdateIconHome();
}

void HomeModeOverviewWidget::InitSignal()
{
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeOverviewWidget::SlotUpdateUi);
        connect(home, &HomeModeInfo::SigRevertSwitch, this, &HomeModeOverviewWidget::SlotUpdateSwitch);
        connect(home, &HomeModeInfo::SigConfirmSwitch, this, &HomeModeOverviewWidget::SlotConfirmSwitch);
    }
    connect(m_switch, &SwitchButton::SigToggleBtn, this, &HomeModeOverviewWidget::SlotSwitchHomeMode);
    connect(m_devLink, &QLabel::linkActivated, this, &HomeModeOverviewWidget::SlotOpenBindingDevWin);
    connect(m_setLocation, &QAbstractButton::clicked, this, &HomeModeOverviewWidget::SlotOpenGeofenceEditWin);
    connect(m_showMap, &QAbstractButton::clicked, this, &HomeModeOverviewWidget::SlotShowMap);
    connect(m_mapService, &QAbstractButton::clicked, this, &HomeModeOverviewWidget::SlotOpenMapService);
}

QWidget *HomeModeOverviewWidget::GuidePage()
{
    using namespace HomeModeOverviewWidgetFile;
    // Built on the first call and kept, so that a page that goes straight to the details does not
    // load the picture.
    if (m_guidePage) {
        return m_guidePage;
    }
    m_guidePage = new QWidget(m_geoStack);
    auto *guide = new QVBoxLayout(m_guidePage);
    guide->setContentsMargins(0, 0, 0, 0);
    guide->setSpacing(0);
    auto *picture = new QLabel(m_guidePage);
    picture->setPixmap(DpiUtils::GetScaledPixmap(QLatin1String(kGuidePath), QSize(kGuideWidth, kGuideHeight)));
    picture->setFixedSize(kGuideWidth, kGuideHeight);
    m_guideText = new QLabel(m_guidePage);
    m_guideText->setTextFormat(Qt::RichText);
    m_guideText->setWordWrap(true);
    m_guideText->setFixedWidth(kGuideTextWidth);
    m_guideText->setAlignment(Qt::AlignHCenter);
    guide->addWidget(picture, 0, Qt::AlignHCenter);
    guide->addWidget(m_guideText, 0, Qt::AlignHCenter);
    guide->addStretch(1);
    // RetranslateUi runs in the constructor, when this label does not exist yet, and skips it; the
    // first text therefore has to be set here.
    m_guideText->setText(StrTable::LoadStr(StrTable::home_mode_geofence_guide_intro));
    m_geoStack->addWidget(m_guidePage);
    return m_guidePage;
}

void HomeModeOverviewWidget::RetranslateUi()
{
    m_statusCaption->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_statusSet->SetTitle(StrTable::LoadStr(StrTable::vtry_common_status));
    m_geoSet->SetTitle(StrTable::LoadStr(StrTable::home_mode_geofence));
    if (m_guideText) {
        m_guideText->setText(StrTable::LoadStr(StrTable::home_mode_geofence_guide_intro));
    }
    m_devCaption->setText(LoadStrColon(StrTable::home_mode_binding_devices));
    m_settingsCaption->setText(LoadStrColon(StrTable::vtry_common_setting));
    m_positionCaption->setText(LoadStrColon(StrTable::home_mode_address));
    m_setLocation->setText(StrTable::LoadStr(StrTable::home_mode_set_position));
    m_showMap->setText(StrTable::LoadStr(StrTable::vtry_common_show_map));
    m_mapService->setText(StrTable::LoadStr(StrTable::home_mode_map_service));
    UpdateCaptions();
    m_reasonValue->setText(StrTable::LoadStr(StrTable::vtry_common_common_none));
    m_timeValue->setText(QStringLiteral("--"));
}

void HomeModeOverviewWidget::UpdateCaptions()
{
    // Both captions turn with m_on: while home mode is on they introduce the reason it was enabled
    // and the time it next goes off, otherwise the reason it was disabled and the time it next
    // comes on. Callers set m_on first.
    m_reasonCaption->setText(
        LoadStrColon(m_on ? StrTable::home_mode_enable_reason : StrTable::home_mode_disable_reason));
    m_timeCaption->setText(
        LoadStrColon(m_on ? StrTable::home_mode_next_disable_time : StrTable::home_mode_next_enable_time));
}

QString HomeModeOverviewWidget::DelayText(int seconds)
{
    if (seconds <= 0) {
        return StrTable::LoadStr(StrTable::vtry_common_common_none);
    }
    // Below a minute the seconds are shown as they are; from there on adding 30 before the integer
    // division rounds to the nearest minute. 45 stays 45 seconds, 89 gives (89 + 30) / 60 = 1
    // minute, 90 gives 120 / 60 = 2 minutes.
    if (seconds < 60) {
        return QString::number(seconds) + QLatin1Char(' ') + StrTable::LoadStr(StrTable::vtry_common_common_second);
    }
    // One minute, else minutes in the plural.
    const int minutes = (seconds + 30) / 60;
    return QString::number(minutes) + QLatin1Char(' ') +
           StrTable::LoadStr(minutes == 1 ? StrTable::vtry_common_common_minute : StrTable::vtry_common_time_minutes);
}

QString HomeModeOverviewWidget::SettingsText(const Json::Value &info)
{
    // get is called on an object only, because jsoncpp raises an error when a member is looked up
    // in an array or a number. A record of another type leaves the device list null and the Wi-Fi
    // part out.
    const Json::Value mobiles = info.isObject() ? info.get("geo_mobiles", Json::Value()) : Json::Value();
    bool wifi = false;
    if (mobiles.isArray()) {
        for (const Json::Value &mobile : mobiles) {
            // One device bound by Wi-Fi is enough to make the network's name part of the text.
            wifi = wifi || JsonIn(mobile, "bind_wifi", false);
        }
    }
    // A radius of 100 and a delay of 90 seconds give the radius word with ": 100 " and the word
    // for metres, then " / " and the delay word with ": 2 " and the word for minutes.
    QString text = StrTable::LoadStr(StrTable::home_mode_radius) + QStringLiteral(": %0 ").replace(
                       QLatin1String("%0"), QString::number(JsonIn(info, "geo_radius", 0))) +
                   StrTable::LoadStr(StrTable::vtry_common_meters) + QStringLiteral(" / ") +
                   StrTable::LoadStr(StrTable::home_mode_trigger_delay) + QStringLiteral(": ") +
                   DelayText(JsonIn(info, "geo_delay_time", 0));
    if (wifi) {
        // The form of arg that takes both texts fills the places in one pass, so a network name
        // that itself contains "%1" is shown unaltered.
        text += QStringLiteral(" / %1: %2")
                    .arg(StrTable::LoadStr(StrTable::home_mode_wifi_ssid),
                         QString::fromStdString(JsonIn(info, "wifi_ssid", "")));
    }
    return text;
}

void HomeModeOverviewWidget::SlotUpdateUi(int CrvId)
{
    if (CrvId == GetAppCrvId(this)) {
        // Standing in the path of each update costs little: CheckMapService returns at once while
        // a probe runs or its result is held.
        CheckMapService();
        UpdateUi();
    }
}

void HomeModeOverviewWidget::UpdateUi()
{
    using namespace HomeModeOverviewWidgetFile;
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const Json::Value info = home ? home->GetJson(GetAppCrvId(this)) : Json::Value();
    // Without a record the page keeps what it shows; going on would present the defaults, such as
    // home mode off, as if the server had said so.
    if (!info.isObject() || info.empty()) {
        return;
    }
    const bool scheduled = HomeModeUtils::IsScheduleOn(JsonIn(info, "mode_schedule_on", false),
                                                       JsonIn(info, "onetime_disable_on", false),
                                                       JsonIn(info, "onetime_enable_on", false));
    const long long next = JsonIn(info, "mode_schedule_next_time", 0LL);
    // Set ahead of the calls below, since UpdateIconHome and UpdateCaptions both read the member.
    m_on = JsonIn(info, "on", false);
    UpdateIconHome();
    m_switch->SetOn(m_on);
    // Switching home mode and editing its settings are separate rights, the second being asked for
    // at Set Location below; a user may hold just one of them.
    m_switch->setEnabled(PrivUtils::IsOperAllow(Privilege::PRIV_OPER_SWITCH_HOME_MODE));
    UpdateCaptions();
    m_reasonValue->setText(HomeModeUtils::GetReasonString(JsonIn(info, "reason", 0)));
    // A next time is shown only while some schedule is on, and -1 is never formatted as a time;
    // both cases show "--".
    m_timeValue->setText(next != -1 && scheduled ? HomeModeUtils::GetNextSwitchTime(next, false)
                                                 : QStringLiteral("--"));

    const Json::Value mobiles = info.get("geo_mobiles", Json::Value());
    const int count = mobiles.isArray() ? static_cast<int>(mobiles.size()) : 0;
    const double lat = JsonIn(info, "geo_lat", 0.0);
    const double lng = JsonIn(info, "geo_lng", 0.0);
    // The guide while there is neither a bound device nor a geofence; a geofence whose devices
    // were all unbound keeps its details and its Set Location button.
    const bool placed = lat != 0.0 || lng != 0.0;
    // No device at 0, 0 brings the guide; no device at 12.5, 0 brings the details, as one
    // coordinate other than zero is enough; two devices at 0, 0 bring the details as well.
    ShowGeofencePage(count == 0 && !placed ? GuidePage() : m_detailsPage);
    if (count == 0 && !placed) {
        return;
    }
    m_settingsValue->setText(SettingsText(info));
    m_setLocation->setEnabled(PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE));
    // The first element is read only when the count is above zero. The link's text is made from
    // the count and the first device's name.
    m_devLink->setText(count == 0 ? QStringLiteral("--")
                                  : HomeModeUtils::GetDevNameHyperLinkText(
                                        count, QString::fromStdString(JsonIn(mobiles[0], "name", ""))));
    const int radius = JsonIn(info, "geo_radius", 0);
    // Updates also come for changes that leave the geofence alone, and those must not repeat the
    // address request or reload the map page. m_hasPosition forces the first pass. The members are
    // stored before the two calls because UpdateAddress and UpdateGeoMap take the position from
    // them.
    if (!m_hasPosition || lat != m_lat || lng != m_lng || radius != m_radius) {
        m_hasPosition = true;
        m_lat = lat;
        m_lng = lng;
        m_radius = radius;
        UpdateAddress();
        UpdateGeoMap();
    }
}

HomeModeOverviewWidget::~HomeModeOverviewWidget()
{
    // The page is going away, so requests still running are stopped here, with nobody left to take
    // their answers.
    if (m_addressReqId != 0) {
        AbortReq(m_addressReqId);
    }
    if (m_probe) {
        // abort() makes the reply emit finished, so SlotCheckGoogleApi can still run at this
        // point. That works because the child widgets live until QWidget's own destructor, and it
        // also hands the reply to deleteLater.
        m_probe->abort();
    }
}

void HomeModeOverviewWidget::CheckMapService()
{
    // Once for the window (again after the service's settings change); never without a key.
    if (m_probeState != PROBE_NONE) {
        // The state leaves PROBE_NONE on the first call, for PROBE_NO_KEY or for PROBE_RUNNING and
        // then PROBE_OK or PROBE_FAILED. Setting it back to PROBE_NONE, as SlotOpenMapService
        // does, is what allows another probe.
        return;
    }
    if (HomeModeUtils::GetGoogleMapsQueryKey().isEmpty()) {
        m_probeState = PROBE_NO_KEY;
        UpdateMapState();
        return;
    }
    m_probeState = PROBE_RUNNING;
    UpdateMapState();
    QNetworkRequest request{QUrl(HomeModeUtils::GetGoogleMapsScriptUrl())};
    // Redirects have to be followed, or a 302 would end the probe with a status other than 200 and
    // count as unreachable. This policy still refuses a step from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_probe = BorvNetworkMgr::GetThreadInstance()->get(request);
    connect(m_probe.data(), &QNetworkReply::finished, this, &HomeModeOverviewWidget::SlotCheckGoogleApi);
}

void HomeModeOverviewWidget::SlotCheckGoogleApi()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // The reply is taken from sender(), so this slot works only when called by the signal, and a
    // reply other than the current probe is ignored.
    if (!reply || reply != m_probe) {
        return;
    }
    m_probe.clear();
    // deleteLater rather than delete, as the reply is still in the middle of emitting finished. It
    // can be read until control is back in the event loop, which the lines below rely on.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Both tests are needed: a reply can end without a network error and still carry a status
    // other than 200. A missing status reads as 0 and counts as failed.
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        // The code only: the reply's error text quotes the address, which carries the key.
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_DEBUG, "Failed to request: %d (HTTP %d)", int(reply->error()), status);
        m_probeState = PROBE_FAILED;
    } else {
        m_probeState = PROBE_OK;
    }
    UpdateMapState();
}

void HomeModeOverviewWidget::UpdateMapState()
{
    const bool ok = m_probeState == PROBE_OK;
    m_showMap->setEnabled(ok);
    if (!ok && m_showMap->isChecked()) {
        m_showMap->setChecked(false);
        // The button reports the user's clicks through clicked, which setChecked does not emit.
        // The slot is therefore called by hand, or the map would stay on view under an unchecked
        // button.
        SlotShowMap(false);
    }
    switch (m_probeState) {
    case PROBE_NO_KEY:
        m_mapState->setText(StrTable::LoadStr(StrTable::home_mode_map_no_key));
        break;
    case PROBE_RUNNING:
        m_mapState->setText(StrTable::LoadStr(StrTable::home_mode_map_checking));
        break;
    case PROBE_FAILED:
        m_mapState->setText(StrTable::LoadStr(StrTable::home_mode_map_unreachable));
        break;
    default:
        m_mapState->setText(QString());
        break;
    }
    // PROBE_OK and PROBE_NONE leave the text empty, and hiding the label then keeps an empty line
    // from standing above the map.
    m_mapState->setVisible(!m_mapState->text().isEmpty());
    if (m_geoStack->isHidden()) {
        // No page shown yet: the first one shown sizes the stack and the panel.
        return;
    }
    // From the inside out: the stack's size rests on the page's and the panel's on the stack's.
    // The message may have appeared, gone or taken more lines.
    m_detailsPage->adjustSize();
    m_geoStack->adjustSize();
    m_geoSet->adjustSize();
}

void HomeModeOverviewWidget::SlotShowMap(bool blChecked)
{
    // The view is made on the first check and kept, so unchecking merely hides its box. If Create
    // gives null, m_mapView stays null and the next check runs through here again.
    if (blChecked && !m_mapView) {
        m_mapView = HomeModeMapView::Create(m_mapBox);
        if (m_mapView) {
            m_mapView->setObjectName(QStringLiteral("HomeModeMapView"));
            m_mapStack->addWidget(m_mapView);
            connect(m_mapView, &HomeModeMapView::SigLoaded, this, [this](bool ok) {
                if (ok) {
                    // The map comes to the front only once its page has loaded, so that no blank
                    // view is seen meanwhile.
                    m_mapStack->setCurrentWidget(m_mapView);
                } else {
                    m_mapNote->setText(StrTable::LoadStr(StrTable::home_mode_map_failed));
                    m_mapStack->setCurrentWidget(m_mapNote);
                }
            });
        } else {
            m_mapNote->setText(StrTable::LoadStr(StrTable::home_mode_map_failed));
            m_mapStack->setCurrentWidget(m_mapNote);
        }
    }
    m_mapBox->setVisible(blChecked);
    if (blChecked) {
        // UpdateGeoMap skips changes while the button is unchecked, so the page is loaded with the
        // current position each time the map is shown. Without a view it returns early, which
        // leaves the failure text set above in place.
        UpdateGeoMap();
    }
    // The box has just come or gone, so the sizes are settled again from the page outwards, this
    // time up to the scrolled content, which has to grow for the map to be reachable by scrolling.
    m_detailsPage->adjustSize();
    m_geoStack->adjustSize();
    m_geoSet->adjustSize();
    m_content->adjustSize();
}

void HomeModeOverviewWidget::UpdateGeoMap()
{
    using namespace HomeModeOverviewWidgetFile;
    if (!m_showMap->isChecked() || !m_mapView || !m_hasPosition) {
        return;
    }
    // The note goes in front before ShowPage starts the load, because the view's SigLoaded is what
    // replaces it; done afterwards, it could cover a map that is already there.
    m_mapNote->setText(StrTable::LoadStr(StrTable::home_mode_map_loading));
    m_mapStack->setCurrentWidget(m_mapNote);
    m_mapView->ShowPage(HomeModeMapView::MakePage(HomeModeMapPage::OVERVIEW, Coordinate(m_lat), Coordinate(m_lng),
                                                  m_radius));
}

void HomeModeOverviewWidget::SlotOpenMapService()
{
    auto *window = new MapServiceWin;
    connect(window, &MapServiceWin::SigSaved, this, [this] {
        // The key or the address changed: the service is asked again, and so is the address.
        if (m_probe) {
            // Has to come before the state is reset: abort() leads to SlotCheckGoogleApi, which
            // sets PROBE_FAILED. In the other order that result would stand and CheckMapService
            // would return without asking.
            m_probe->abort();
        }
        m_probeState = PROBE_NONE;
        // The coordinates are the same as before, so without this UpdateUi would see no change and
        // neither look up the address nor reload the map with the new settings.
        m_hasPosition = false;
        CheckMapService();
        UpdateUi();
    });
    OpenModalWin(this, window);
}

void HomeModeOverviewWidget::UpdateAddress()
{
    using namespace HomeModeOverviewWidgetFile;
    // A lookup for the earlier position is dropped first, as its late answer would overwrite the
    // text of the new one.
    if (m_addressReqId != 0) {
        AbortReq(m_addressReqId);
        m_addressReqId = 0;
    }
    // A position out of range is no place to look up; without a key the service refuses. A
    // position in range shows its coordinates until (unless) its address comes.
    if (!(m_lat >= -90 && m_lat <= 90 && m_lng >= -180 && m_lng <= 180)) {
        // NaN ends up here too, as it fails every comparison and the range test is negated.
        m_positionValue->setText(StrTable::LoadStr(StrTable::vtry_common_common_none));
        return;
    }
    m_positionValue->setText(Coordinate(m_lat) + QStringLiteral(", ") + Coordinate(m_lng));
    if (HomeModeUtils::GetGoogleMapsQueryKey().isEmpty()) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_DEBUG, "No map service key: no address looked up.");
        return;
    }
    // The id is kept so that a newer position or the destructor can abort the lookup;
    // GetLocationBack sets it back to 0.
    m_addressReqId = SendGetRequest(
        HomeModeUtils::CreateLocationRequest(Coordinate(m_lat), Coordinate(m_lng)), QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(
            new RawReplyCallbackAdapter<HomeModeOverviewWidget>(this, &HomeModeOverviewWidget::GetLocationBack)),
        false, false);
}

void HomeModeOverviewWidget::GetLocationBack(QByteArray body, QNetworkReply::NetworkError error,
                                             QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible>)
{
    // Cleared before the checks, so that a failed lookup leaves no finished request's id to be
    // aborted later. On the failure paths the coordinates written by UpdateAddress stay in the
    // field.
    m_addressReqId = 0;
    if (error != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_DEBUG, "Error = %d", int(error));
        return;
    }
    const QString address = ReadFormattedAddress(body);
    if (address.isEmpty()) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_DEBUG, "Response is failure.");
        return;
    }
    m_positionValue->setText(address);
}

QString HomeModeOverviewWidget::ReadFormattedAddress(const QByteArray &body)
{
    // An empty result stands for every kind of failure, and the caller treats them alike: a body
    // that is empty or too large, text that does not parse, a status other than "OK", or no
    // results. The size is tested before the body is copied and parsed.
    if (body.isEmpty() || body.size() > kMaxReplyBytes) {
        return QString();
    }
    Json::Value reply;
    if (VTRYJson::ParseBounded(body.toStdString(), reply, 1) != 0) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_DEBUG, "Failed to parse json.");
        return QString();
    }
    if (JsonIn(reply, "status", "") != "OK") {
        return QString();
    }
    const Json::Value results = reply.isObject() ? reply.get("results", Json::Value()) : Json::Value();
    if (!results.isArray() || results.empty()) {
        return QString();
    }
    // The first result is taken. simplified() runs ahead of the cut, so line breaks and runs of
    // blanks are down to single blanks before the limit counts characters.
    return QString::fromStdString(JsonIn(results[0], "formatted_address", "")).simplified().left(kMaxAddressChars);
}

void HomeModeOverviewWidget::ShowGeofencePage(QWidget *page)
{
    // isVisible is also false while a parent is hidden, so the early return applies just to a page
    // that is really on screen; otherwise the sizes are worked out again.
    if (m_geoStack->isVisible() && m_geoStack->currentWidget() == page) {
        return;
    }
    // The panel takes the height of the page shown, not of the taller one.
    for (QWidget *each : {m_guidePage, m_detailsPage}) {
        // The guide page is null until GuidePage has built it.
        if (!each) {
            continue;
        }
        // A stacked layout takes its size hint from the largest of its pages, but counts a page
        // whose vertical policy is Ignored as having no height. The page shown gets Preferred
        // back, since it may have been ignored before.
        each->setSizePolicy(QSizePolicy::Preferred, each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    m_geoStack->setCurrentWidget(page);
    m_geoStack->show();
    m_geoStack->adjustSize();
    m_geoSet->adjustSize();
}

void HomeModeOverviewWidget::UpdateIconHome()
{
    using namespace HomeModeOverviewWidgetFile;
    // arg replaces %1 alone; %x is no place marker to it and reaches GetScaledPixmap unchanged.
    const QString path = QString::fromLatin1(kIconPath).arg(m_on ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    m_homeIcon->setPixmap(DpiUtils::GetScaledPixmap(path, QSize(kIconSize, kIconSize)));
}

void HomeModeOverviewWidget::SlotSwitchHomeMode(bool blEnable)
{
    // The icon follows the click at once, ahead of any answer. If the switch does not go through,
    // the store's SigRevertSwitch brings icon and button back through SlotUpdateSwitch.
    m_on = blEnable;
    UpdateIconHome();
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        // The store asks at once (SigConfirmSwitch) when it asks at all.
        m_asking = true;
        home->ConfirmSwitch(GetAppCrvId(this), blEnable);
        m_asking = false;
    }
}

void HomeModeOverviewWidget::SlotConfirmSwitch(int CrvId, bool blOn)
{
    // The store's signal reaches each overview connected to it, and two may show the same server.
    // m_asking is true only inside the ConfirmSwitch call of the page that was clicked, so just
    // that one asks.
    if (m_asking && CrvId == GetAppCrvId(this)) {
        HomeModeUtils::AskSwitch(this, CrvId, blOn);
    }
}

void HomeModeOverviewWidget::SlotUpdateSwitch(int CrvId, bool blOn)
{
    // The store signals for more than one server, and another server's state must not move this
    // page's switch.
    if (CrvId != GetAppCrvId(this)) {
        return;
    }
    m_on = blOn;
    UpdateIconHome();
    m_switch->SetOn(blOn);
}

void HomeModeOverviewWidget::SlotOpenBindingDevWin()
{
    if (BorvAppWindow *window = HomeModeUtils::GetBindingDevWin(this)) {
        window->Show(nullptr);
    }
}

void HomeModeOverviewWidget::SlotOpenGeofenceEditWin()
{
    // The editor learns whether the map can be used from the probe's state at this moment; a probe
    // still running counts as no.
    auto *editor = new GeofenceEditWin(GetAppCrvId(this), m_probeState == PROBE_OK);
    OpenModalWin(this, editor);
}

void HomeModeOverviewWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The button's text in the font the window's style gives it, with the style's padding.
    for (BorvButton *button : {m_showMap, m_setLocation, m_mapService}) {
        // Without this the font metrics could be those from before the style sheet was applied. A
        // text 80 pixels wide then gives a minimum width of 80 + 32 = 112, where 32 is 2 * 14 + 4.
        button->ensurePolished();
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->GetCompleteText()) +
                                HomeModeOverviewWidgetFile::kButtonPadding);
    }
}

void HomeModeOverviewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The scroll area sits in no layout, so it has to be given the page's size by hand on each
    // resize.
    m_scroll->setFixedSize(event->size());
}
