/*
 * Loads the map module, makes views with the factory function it exports and checks the positions
 * their page sends back. Create and IsAvailable both go through Factory, which remembers the
 * outcome of the first try. MakePage gathers what a page needs from the client's settings, while
 * ReadPosition guards the way back: SlotMarkerDragEnd emits SigMarkerMoved only for a position
 * that passes it.
 */
#include "apps/homemode/HomeModeMapView.h"

#include <cmath>
#include <mutex>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/HomeModeUtils.h"
#include "platform/PrivateModule.h"

extern "C" {
// The web view module makes its views with this (HomeModeWebMapView).
typedef HomeModeMapView *(*VantoryCreateHomeModeMapViewFn)(QWidget *parent);
#ifdef VANTORY_HOMEMODEMAP_BUILTIN
HomeModeMapView *VantoryCreateHomeModeMapView(QWidget *parent);
#endif
}

namespace HomeModeMapViewFile {

const char kModuleName[] = "libvantory_apps_homemodemap.so";
const char kFactoryName[] = "VantoryCreateHomeModeMapView";

// Where the apps layer sits: the module is built beside its library.
void Anchor()
{
}

VantoryCreateHomeModeMapViewFn LoadFactory()
{
#ifdef VANTORY_HOMEMODEMAP_BUILTIN
    return &VantoryCreateHomeModeMapView;
#else
    const PrivateModule::Entry module =
        PrivateModule::Resolve(kModuleName, kFactoryName, reinterpret_cast<const void *>(&Anchor));
    if (module.status != PrivateModule::LOADED) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ALARM, "Map module not loaded: %s",
                 module.error.toLocal8Bit().constData());
        return nullptr;
    }
    VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_NOTICE, "Map module loaded: %s", module.path.toLocal8Bit().constData());
    return reinterpret_cast<VantoryCreateHomeModeMapViewFn>(module.symbol);
#endif
}

VantoryCreateHomeModeMapViewFn Factory()
{
    static std::once_flag once;
    static VantoryCreateHomeModeMapViewFn factory = nullptr;
    // A null result is kept as well, so a module that failed to load is not tried again while the
    // client runs.
    std::call_once(once, [] { factory = LoadFactory(); });
    return factory;
}

// A coordinate of the page: a number, or a text that is one (the page's own numbers only).
bool ReadCoordinate(const QVariant &value, double limit, double *out)
{
    bool ok = false;
    double number = 0;
    // The types are listed one by one because QVariant converts more than numbers: a bool would
    // turn into 1 and pass as a coordinate. Here it ends in the default branch.
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString: {
        const QString text = value.toString();
        ok = text.size() <= 32;
        if (ok) {
            number = text.toDouble(&ok);
        }
        break;
    }
    default:
        return false;
    }
    // NaN compares false with both limits and would slip through the range test alone, hence
    // isfinite. The limits themselves pass: a latitude of 90 is taken, 90.5 is not.
    if (!ok || !std::isfinite(number) || number < -limit || number > limit) {
        return false;
    }
    *out = number;
    return true;
}

}  // namespace HomeModeMapViewFile

HomeModeMapView *HomeModeMapView::Create(QWidget *parent)
{
    VantoryCreateHomeModeMapViewFn make = HomeModeMapViewFile::Factory();
    return make ? make(parent) : nullptr;
}

bool HomeModeMapView::IsAvailable()
{
    return HomeModeMapViewFile::Factory() != nullptr;
}

HomeModeMapPage HomeModeMapView::MakePage(HomeModeMapPage::KIND kind, const QString &lat, const QString &lng,
                                          int radius)
{
    HomeModeMapPage page;
    page.kind = kind;
    page.lat = lat;
    page.lng = lng;
    page.radius = radius;
    page.lang = HomeModeUtils::GetGoogleMapsLang();
    page.region = HomeModeUtils::GetGoogleMapsRegion();
    page.scriptUrl = HomeModeUtils::GetGoogleMapsScriptUrl();
    return page;
}

bool HomeModeMapView::ReadPosition(const QVariant &lat, const QVariant &lng, QString *latText, QString *lngText)
{
    double a = 0;
    double b = 0;
    // Both values are read before either text is written, so the caller's texts stay untouched on
    // false. A latitude of 12.34567891234 comes back as "12.34567891"; a longitude of 181 fails
    // the pair.
    if (!HomeModeMapViewFile::ReadCoordinate(lat, 90, &a) || !HomeModeMapViewFile::ReadCoordinate(lng, 180, &b)) {
        return false;
    }
    *latText = QString::number(a, 'g', 10);
    *lngText = QString::number(b, 'g', 10);
    return true;
}

HomeModeMapView::HomeModeMapView(QWidget *parent) : QWidget(parent)
{
}

HomeModeMapView::~HomeModeMapView() = default;

void HomeModeMapView::SlotMarkerDragEnd(const QVariant &lat, const QVariant &lng)
{
    QString latText;
    QString lngText;
    if (!ReadPosition(lat, lng, &latText, &lngText)) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_WARNING, "The map handed over a position out of range: dropped.");
        return;
    }
    emit SigMarkerMoved(latText, lngText);
}
