#include "apps/homemode/GeofenceEditWin.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QUrl>

#include <json/json.h>

#include <cmath>

#include "apps/homemode/HomeModeMapView.h"
#include "apps/homemode/HomeModeOverviewWidget.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/HomeModeUtils.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace GeofenceEditWinFile {
const char kApi[] = "BORV.Vantory.HomeMode";
constexpr int kWindowWidth = 660;
constexpr int kWindowHeight = 500;
constexpr int kMapHeight = 296;
constexpr int kCaptionWidth = 180;
constexpr int kFieldWidth = 392;
constexpr int kStatusMs = 5000;
const int kRadii[] = {100, 200, 300, 400, 500};

bool InRange(double value, double limit)
{
    return std::isfinite(value) && value >= -limit && value <= limit;
}

// The field's number of degrees when it holds one from -limit to limit; else the field is
// marked with the reason as its tip.
bool CheckCoordinate(BorvLineEdit *field, double limit, StrTable::StringID tip, double *value)
{
    bool ok = false;
    const double parsed = field->text().trimmed().toDouble(&ok);
    ok = ok && InRange(parsed, limit);
    field->SetStatus(ok, ok ? QString() : StrTable::LoadStr(tip), false);
    if (ok) {
        *value = parsed;
    }
    return ok;
}
}  // namespace GeofenceEditWinFile

GeofenceEditWin::GeofenceEditWin(int crvId, bool withMap) : m_crvId(crvId), m_withMap(withMap)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_lookupTimer.setSingleShot(true);
    m_lookupTimer.setInterval(kLookupDelayMs);
    InitUi();
    InitSignal();
    RetranslateUi();
}

GeofenceEditWin::~GeofenceEditWin()
{
    AbortLookup();
    if (m_saveReqId != 0) {
        AbortReq(m_saveReqId);
    }
}

void GeofenceEditWin::InitUi()
{
    using namespace GeofenceEditWinFile;
    const Skin *skin = GetSkinInstance();
    setFixedSize(kWindowWidth, kWindowHeight);
    GetContentLayout()->setContentsMargins(20, 0, 20, 0);
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    grid->setVerticalSpacing(skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    grid->setHorizontalSpacing(0);
    // Within the content's width: the window's 660 less its frame, its margins and the grid's.
    grid->setColumnMinimumWidth(0, kCaptionWidth);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    grid->setColumnStretch(2, 1);
    const int lineHeight = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::DEFAULT_LINE_HEIGHT);
    m_address = new BorvLineEdit(content, VTYPE_NONE, true, -1);
    m_address->setObjectName(QStringLiteral("GeofenceAddress"));
    // Without a map service key no address is looked up: the field says so instead of taking
    // an address that would do nothing.
    if (HomeModeUtils::GetGoogleMapsQueryKey().isEmpty()) {
        m_address->setEnabled(false);
        m_address->setPlaceholderText(StrTable::LoadStr(StrTable::home_mode_address_no_key));
        m_address->setToolTip(StrTable::LoadStr(StrTable::home_mode_map_no_key));
    }
    // Signed decimal degrees, checked on Save (CheckCoordinate).
    m_lat = new BorvLineEdit(content, VTYPE_NONE, false, 32);
    m_lat->setObjectName(QStringLiteral("GeofenceLatitude"));
    m_lng = new BorvLineEdit(content, VTYPE_NONE, false, 32);
    m_lng->setObjectName(QStringLiteral("GeofenceLongitude"));
    m_radius = new BorvComboBox(content);
    m_delay = new BorvComboBox(content);
    const QList<StrTable::StringID> captions = {StrTable::home_mode_address, StrTable::home_mode_latitude,
                                                StrTable::home_mode_longitude, StrTable::home_mode_radius,
                                                StrTable::home_mode_trigger_delay};
    const QList<QWidget *> fields = {m_address, m_lat, m_lng, m_radius, m_delay};
    for (int row = 0; row < fields.size(); ++row) {
        auto *label = new BorvElideLabel(LoadStrColon(captions.at(row)), content);
        label->setBuddy(fields.at(row));
        grid->addWidget(label, row, 0);
        grid->addWidget(fields.at(row), row, 1);
        grid->setRowMinimumHeight(row, lineHeight);
    }
    // The map's place: the map, or why there is none.
    auto *mapBox = new QWidget(content);
    mapBox->setFixedSize(kCaptionWidth + kFieldWidth, kMapHeight - 3 * lineHeight);
    m_mapStack = new QStackedLayout(mapBox);
    m_mapHint = new QLabel(mapBox);
    m_mapHint->setObjectName(QStringLiteral("GeofenceMapHint"));
    m_mapHint->setWordWrap(true);
    m_mapHint->setAlignment(Qt::AlignCenter);
    m_mapHint->setMargin(24);
    m_mapHint->setStyleSheet(QStringLiteral("background-color: #EEEEEE; border: 1px solid #BFBFBF;"));
    m_mapStack->addWidget(m_mapHint);
    grid->addWidget(mapBox, fields.size(), 0, 1, 2);
    grid->setRowStretch(fields.size() + 1, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRevertable(m_lat);
    AddRevertable(m_lng);
    AddRevertable(m_radius);
    AddRevertable(m_delay);
}

void GeofenceEditWin::InitSignal()
{
    connect(&m_lookupTimer, &QTimer::timeout, this, &GeofenceEditWin::SlotQueryGeoCode);
    connect(m_address, &QLineEdit::textChanged, this, &GeofenceEditWin::SlotAddrChanged);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &GeofenceEditWin::SlotSave);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &GeofenceEditWin::SlotConfirmClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &GeofenceEditWin::SlotConfirmClose);
    connect(m_radius, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (m_mapView) {
            m_mapView->SetRadius(m_radius->GetCurrentData(100).toInt());
        }
    });
    connect(m_lat, &QLineEdit::editingFinished, this, &GeofenceEditWin::SlotPositionTyped);
    connect(m_lng, &QLineEdit::editingFinished, this, &GeofenceEditWin::SlotPositionTyped);
}

QString GeofenceEditWin::NoMapText()
{
    // The address lookup is offered only while there is a key to look up with.
    return StrTable::LoadStr(HomeModeUtils::GetGoogleMapsQueryKey().isEmpty() ? StrTable::home_mode_map_not_supported_no_key
                                                                           : StrTable::home_mode_map_not_supported);
}

void GeofenceEditWin::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::home_mode_set_geofence));
    m_mapHint->setText(m_withMap && !m_mapView ? StrTable::LoadStr(StrTable::home_mode_map_loading) : NoMapText());
    const QSignalBlocker quietRadius(m_radius);
    const QSignalBlocker quietDelay(m_delay);
    m_radius->clear();
    for (int radius : GeofenceEditWinFile::kRadii) {
        m_radius->addItem(QString::number(radius) + QLatin1Char(' ') + StrTable::LoadStr(StrTable::vtry_common_meters),
                          radius);
    }
    m_delay->clear();
    for (int seconds : {0, 30, 60, 120, 180}) {
        m_delay->addItem(HomeModeOverviewWidget::DelayText(seconds), seconds);
    }
}

void GeofenceEditWin::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    if (!m_initialised) {
        m_initialised = true;
        UpdateUi();
        if (m_withMap) {
            // The web engine starts with the first view: on the next turn, after this window shows.
            QTimer::singleShot(0, this, &GeofenceEditWin::MakeMapView);
        }
    }
}

void GeofenceEditWin::MakeMapView()
{
    QString lat;
    QString lng;
    const bool position = HomeModeMapView::ReadPosition(m_lat->text().trimmed(), m_lng->text().trimmed(), &lat, &lng);
    m_mapView = position ? HomeModeMapView::Create(m_mapHint->parentWidget()) : nullptr;
    if (!m_mapView) {
        m_mapHint->setText(NoMapText());
        return;
    }
    m_mapView->setObjectName(QStringLiteral("GeofenceMapView"));
    m_mapStack->addWidget(m_mapView);
    connect(m_mapView, &HomeModeMapView::SigLoaded, this, [this](bool ok) {
        if (ok) {
            m_mapStack->setCurrentWidget(m_mapView);
        } else {
            m_mapHint->setText(StrTable::LoadStr(StrTable::home_mode_map_failed) + QLatin1Char(' ') + NoMapText());
            m_mapStack->setCurrentWidget(m_mapHint);
        }
    });
    connect(m_mapView, &HomeModeMapView::SigMarkerMoved, this, &GeofenceEditWin::SlotUpdateAddrByMarkDragEnd);
    m_mapView->ShowPage(HomeModeMapView::MakePage(HomeModeMapPage::EDITOR, lat, lng,
                                                  m_radius->GetCurrentData(100).toInt()));
}

void GeofenceEditWin::MoveMarker()
{
    const QString lat = m_lat->text().trimmed();
    const QString lng = m_lng->text().trimmed();
    if (lat == m_shownLat && lng == m_shownLng) {
        return;
    }
    QString a;
    QString b;
    if (!HomeModeMapView::ReadPosition(lat, lng, &a, &b)) {
        return;
    }
    m_shownLat = lat;
    m_shownLng = lng;
    if (m_mapView) {
        m_mapView->MoveMarker(lat, lng);
    }
}

void GeofenceEditWin::SlotPositionTyped()
{
    const QString lat = m_lat->text().trimmed();
    const QString lng = m_lng->text().trimmed();
    const bool moved = lat != m_shownLat || lng != m_shownLng;
    MoveMarker();
    // A typed position takes its own address.
    if (moved && (lat == m_shownLat && lng == m_shownLng)) {
        QueryAddr();
    }
}

void GeofenceEditWin::SlotUpdateAddrByMarkDragEnd(const QString &Lat, const QString &Lng)
{
    m_lat->setText(Lat);
    m_lng->setText(Lng);
    m_shownLat = Lat;
    m_shownLng = Lng;
    m_lat->SetStatus(true, QString(), false);
    m_lng->SetStatus(true, QString(), false);
    // The dropped position's address replaces the typed one.
    QueryAddr();
}

QString GeofenceEditWin::CoordinateText(double value)
{
    return QString::number(value, 'g', 10);
}

void GeofenceEditWin::UpdateUi()
{
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const Json::Value info = home ? home->GetJson(m_crvId) : Json::Value();
    if (!info.isObject() || info.empty()) {
        return;
    }
    double lat = JsonIn(info, "geo_lat", 0.0);
    double lng = JsonIn(info, "geo_lng", 0.0);
    // A stored position out of range is shown as the origin: never a value Save cannot send.
    if (!GeofenceEditWinFile::InRange(lat, 90) || !GeofenceEditWinFile::InRange(lng, 180)) {
        lat = 0;
        lng = 0;
    }
    m_lat->setText(CoordinateText(lat));
    m_lng->setText(CoordinateText(lng));
    m_shownLat = m_lat->text();
    m_shownLng = m_lng->text();
    m_radius->setCurrentIndex(m_radius->findData(JsonIn(info, "geo_radius", 100)));
    m_delay->setCurrentIndex(m_delay->findData(JsonIn(info, "geo_delay_time", 0)));
    CommitChange();
    QueryAddr();
}

void GeofenceEditWin::AbortLookup()
{
    if (m_geocodeReqId != 0) {
        AbortReq(m_geocodeReqId);
        m_geocodeReqId = 0;
    }
}

void GeofenceEditWin::QueryAddr()
{
    AbortLookup();
    if (HomeModeUtils::GetGoogleMapsQueryKey().isEmpty()) {
        return;
    }
    m_geocodeReqId = SendGetRequest(
        HomeModeUtils::CreateLocationRequest(m_lat->text().trimmed(), m_lng->text().trimmed()),
        QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(
            new RawReplyCallbackAdapter<GeofenceEditWin>(this, &GeofenceEditWin::GetLocationBack)),
        false, false);
}

void GeofenceEditWin::GetLocationBack(QByteArray body, QNetworkReply::NetworkError error,
                                      QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible>)
{
    m_geocodeReqId = 0;
    const QString address = error == QNetworkReply::NoError ? HomeModeOverviewWidget::ReadFormattedAddress(body) : QString();
    // Without an address of its own the position keeps none: an earlier place's would be wrong.
    m_filling = true;
    m_address->setText(address);
    m_filling = false;
    if (address.isEmpty()) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_DEBUG, "No address for the position (%d).", int(error));
        SlotShowWarning(StrTable::LoadStr(StrTable::home_mode_position_no_address), GeofenceEditWinFile::kStatusMs);
    }
}

void GeofenceEditWin::SlotAddrChanged(const QString &)
{
    if (!m_filling) {
        m_lookupTimer.start();
    }
}

void GeofenceEditWin::SlotQueryGeoCode()
{
    AbortLookup();
    const QString address = m_address->text().simplified();
    if (address.isEmpty() || HomeModeUtils::GetGoogleMapsQueryKey().isEmpty()) {
        return;
    }
    // The address goes in URL-encoded, in the place left for it (the key's own encoded text may
    // hold "%2" too: only the last one is the address's).
    QString url = HomeModeUtils::GetGoogleMapsAddressQuery();
    const int at = url.lastIndexOf(QLatin1String("%2"));
    url.replace(at, 2, QString::fromLatin1(QUrl::toPercentEncoding(address)));
    m_geocodeReqId = SendGetRequest(
        QNetworkRequest(QUrl(url)), QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(
            new RawReplyCallbackAdapter<GeofenceEditWin>(this, &GeofenceEditWin::GetGeoCodeBack)),
        false, false);
}

bool GeofenceEditWin::ReadLocation(const QByteArray &body, double *lat, double *lng)
{
    if (body.isEmpty() || body.size() > HomeModeOverviewWidget::kMaxReplyBytes) {
        return false;
    }
    Json::Value reply;
    if (VTRYJson::ParseBounded(body.toStdString(), reply, 1) != 0 || JsonIn(reply, "status", "") != "OK") {
        return false;
    }
    const Json::Value &results = VTRYJson::MemberOrNull(reply, "results");
    if (!results.isArray() || results.empty()) {
        return false;
    }
    const Json::Value &location =
        VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(results[0], "geometry"), "location");
    const Json::Value &latValue = VTRYJson::MemberOrNull(location, "lat");
    const Json::Value &lngValue = VTRYJson::MemberOrNull(location, "lng");
    if (!latValue.isNumeric() || !lngValue.isNumeric() || latValue.isBool() || lngValue.isBool()) {
        return false;
    }
    const double a = latValue.asDouble();
    const double b = lngValue.asDouble();
    if (!GeofenceEditWinFile::InRange(a, 90) || !GeofenceEditWinFile::InRange(b, 180)) {
        return false;
    }
    *lat = a;
    *lng = b;
    return true;
}

void GeofenceEditWin::GetGeoCodeBack(QByteArray body, QNetworkReply::NetworkError error,
                                     QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible>)
{
    m_geocodeReqId = 0;
    double lat = 0;
    double lng = 0;
    if (error != QNetworkReply::NoError || !ReadLocation(body, &lat, &lng)) {
        SlotShowWarning(StrTable::LoadStr(StrTable::home_mode_address_not_found), GeofenceEditWinFile::kStatusMs);
        return;
    }
    m_lat->setText(CoordinateText(lat));
    m_lng->setText(CoordinateText(lng));
    m_lat->SetStatus(true, QString(), false);
    m_lng->SetStatus(true, QString(), false);
    MoveMarker();
}

void GeofenceEditWin::SlotSave()
{
    using namespace GeofenceEditWinFile;
    if (m_saveReqId != 0) {
        return;
    }
    double lat = 0;
    double lng = 0;
    const bool latOk = CheckCoordinate(m_lat, 90, StrTable::home_mode_latitude_invalid, &lat);
    const bool lngOk = CheckCoordinate(m_lng, 180, StrTable::home_mode_longitude_invalid, &lng);
    if (!latOk || !lngOk) {
        // The first refused field takes the focus, its range beside it.
        BorvInvalidField::Reveal(latOk ? m_lng : m_lat);
        SlotShowWarning(StrTable::LoadStr(latOk ? StrTable::home_mode_longitude_invalid
                                                : StrTable::home_mode_latitude_invalid),
                        kStatusMs);
        return;
    }
    if (!IsDirty()) {
        close();
        return;
    }
    Json::Value params(Json::objectValue);
    params["geo_lat"] = lat;
    params["geo_lng"] = lng;
    params["geo_radius"] = m_radius->GetCurrentData(100).toInt();
    params["geo_delay_time"] = m_delay->GetCurrentData(0).toInt();
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    m_saveReqId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SaveGeofence"), 1, m_crvId, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<GeofenceEditWin>(
                                 this, &GeofenceEditWin::SaveGeofenceDone)));
}

void GeofenceEditWin::SaveGeofenceDone(bool ok, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_saveReqId = 0;
    if (!ok) {
        const QString message = GetErrorMsg(data);
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to save, errmsg: %s", message.toUtf8().constData());
        SlotShowWarning(message);
        return;
    }
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        home->Load(m_crvId);
    }
    CommitChange();
    close();
}

void GeofenceEditWin::SlotConfirmClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] {
            Revert();
            close();
        });
    }
}
