// The home-mode map page's messages as the web channel hands them to the page's "bridge"
// (HomeModeMapBridge) on arbitrary input: a JSON message naming a method of the bridge and its
// arguments, or a list of them, each invoked with the arguments as the channel converts them.
// A drop of the marker reaches the view's check (HomeModeMapView::ReadPosition), which takes
// only two numbers in range and gives texts that read back as them; a page made from what it
// took carries those texts. Nothing escapes.
#include <QCoreApplication>
#include <QVariant>

#include <json/json.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "apps/homemode/HomeModeMapBridge.h"
#include "apps/homemode/HomeModeMapView.h"
#include "common/FuzzSupport.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

// The channel's own JSON reading (Qt's) leaks on some broken texts; the arguments reach the slot
// as the same variants from the project's reader.
void Deliver(HomeModeMapBridge &bridge, const Json::Value &message)
{
    const QString method = QString::fromStdString(JsonIn(message, "method", ""));
    const Json::Value &args = VTRYJson::MemberOrNull(message, "args");
    const QVariant first = args.isArray() && args.size() > 0 ? VTRYJson::ToQVariant(args[0]) : QVariant();
    const QVariant second = args.isArray() && args.size() > 1 ? VTRYJson::ToQVariant(args[1]) : QVariant();
    if (method == QLatin1String("SlotUpdateAddrByMarkDragEnd")) {
        bridge.SlotUpdateAddrByMarkDragEnd(first, second);
    } else if (method == QLatin1String("SlotMapReady")) {
        bridge.SlotMapReady();
    } else if (method == QLatin1String("SlotMapFailed")) {
        bridge.SlotMapFailed();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value document;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), document) != 0) {
        return 0;
    }
    HomeModeMapBridge bridge(nullptr);
    int drops = 0;
    int answers = 0;
    QObject::connect(&bridge, &HomeModeMapBridge::SigDragEnd, [&](const QVariant &lat, const QVariant &lng) {
        ++drops;
        QString latText;
        QString lngText;
        if (!HomeModeMapView::ReadPosition(lat, lng, &latText, &lngText)) {
            Require(latText.isEmpty() && lngText.isEmpty());
            return;
        }
        bool okLat = false;
        bool okLng = false;
        const double a = latText.toDouble(&okLat);
        const double b = lngText.toDouble(&okLng);
        Require(okLat && okLng && std::fabs(a) <= 90 && std::fabs(b) <= 180);
        Require(latText.size() <= 32 && lngText.size() <= 32);
        const HomeModeMapPage page =
            HomeModeMapView::MakePage(HomeModeMapPage::EDITOR, latText, lngText, int(a * 1000));
        Require(page.lat == latText && page.lng == lngText);
    });
    QObject::connect(&bridge, &HomeModeMapBridge::SigPageReady, [&](bool) { ++answers; });
    int sent = 0;
    if (document.isObject()) {
        Deliver(bridge, document);
        sent = 1;
    } else if (document.isArray()) {
        for (const Json::Value &message : document) {
            if (++sent > 64) {
                break;
            }
            Deliver(bridge, message);
        }
    }
    Require(drops + answers <= sent);
    return 0;
}
