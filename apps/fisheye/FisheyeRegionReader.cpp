/*
 * Turns the server's region list into region records and holds the table of sub-views that each
 * dewarp type is made of. That table, Layout, serves both directions: DefaultSubviews builds a new
 * region from it, while Read and FitsType measure incoming sub-views against it. Read checks the
 * type first, then the number of sub-views, then each one's values, and last their types in order.
 * A region that fails any of these steps stays in the list with its sub-views cleared.
 */
#include "apps/fisheye/FisheyeRegionReader.h"

#include <json/json.h>

#include <limits>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"

namespace FisheyeRegionReaderFile {

// The sub-view types of each dewarp type: one view, a panorama, two half panoramas, two quarter
// views over a half panorama, four quarter views; with their positions.
struct Subview
{
    int type;
    int posX;
    int posY;
};
constexpr int kDefaultZoom = 25;

// The order matters, because FitsType compares by index: type 3 lists its two upper views (y 250)
// before the lower one (y 750). An unknown type gives an empty list.
QList<Subview> Layout(int dewarpType)
{
    switch (dewarpType) {
    case 0: return {{0, 500, 500}};
    case 1: return {{1, 500, 250}};
    case 2: return {{6, 500, 250}, {6, 500, 750}};
    case 3: return {{5, 250, 250}, {5, 750, 250}, {6, 500, 750}};
    case 4: return {{5, 250, 250}, {5, 750, 250}, {5, 250, 750}, {5, 750, 750}};
    default: return {};
    }
}

// A sub-view as read; false when a member cannot be drawn (no integer zoom, a position off the
// picture).
bool ReadSubview(const Json::Value &pane, FisheyeSubregionInfo &out)
{
    if (!pane.isObject()) {
        return false;
    }
    out.type = JsonIn(pane, "type", 0);
    out.posX = JsonIn(pane, "posX", 0);
    out.posY = JsonIn(pane, "posY", 0);
    const Json::Value &zoom = VTRYJson::MemberOrNull(pane, "zoom");
    // A missing zoom and one that is no number, a boolean included, both get the default; just a
    // number out of range makes the sub-view fail.
    if (zoom.isNull()) {
        out.zoom = kDefaultZoom;
    } else if (zoom.isNumeric() && !zoom.isBool()) {
        const double value = zoom.asDouble();
        // Written as a negated range test so that NaN fails it too; converting a double outside
        // int's range would be undefined. 40.9 becomes 40, while -1 is refused.
        if (!(value >= 0 && value <= std::numeric_limits<int>::max())) {
            return false;
        }
        out.zoom = static_cast<int>(value);
    } else {
        out.zoom = kDefaultZoom;
    }
    const auto onPicture = [](int pos) { return pos >= 0 && pos <= FisheyeRegionReader::kMaxPosition; };
    // Both ends count as on the picture: 0 and 1000 pass, 1001 does not.
    return onPicture(out.posX) && onPicture(out.posY);
}

}  // namespace FisheyeRegionReaderFile

using namespace FisheyeRegionReaderFile;

QList<FisheyeSubregionInfo> FisheyeRegionReader::DefaultSubviews(int dewarpType)
{
    QList<FisheyeSubregionInfo> subviews;
    for (const Subview &view : Layout(dewarpType)) {
        subviews << FisheyeSubregionInfo(view.type, view.posX, view.posY, kDefaultZoom);
    }
    return subviews;
}

bool FisheyeRegionReader::FitsType(int dewarpType, const QList<FisheyeSubregionInfo> &subviews)
{
    const QList<Subview> layout = Layout(dewarpType);
    // Fewer sub-views than the type has are accepted, even none: type 4 with two views of type 5
    // fits. Type 3 with a 5 and then a 6 does not, as its second view must be a 5.
    if (layout.isEmpty() || subviews.size() > layout.size()) {
        return false;
    }
    for (int i = 0; i < subviews.size(); ++i) {
        if (subviews.at(i).type != layout.at(i).type) {
            return false;
        }
    }
    return true;
}

QList<FisheyeRegionInfo> FisheyeRegionReader::Read(const Json::Value &list, int *refused)
{
    QList<FisheyeRegionInfo> regions;
    int dropped = 0;
    if (list.isArray()) {
        for (const Json::Value &element : list) {
            // The loop goes on past the limit just to count what is dropped.
            if (regions.size() >= kMaxRegions) {
                ++dropped;
                continue;
            }
            FisheyeRegionInfo region;
            region.id = JsonIn(element, "id", -1);
            region.name = QString::fromStdString(JsonIn(element, "name", ""));
            region.type = JsonIn(element, "type", 0);
            bool drawable = region.type >= 0 && region.type < kDewarpTypes;
            const Json::Value &panes = VTRYJson::MemberOrNull(element, "regions");
            // A region whose "regions" is missing or no array skips these checks: it stays without
            // sub-views and is not counted as refused.
            if (drawable && panes.isArray()) {
                const int limit = Layout(region.type).size();
                // Checked before any sub-view is read, so an overlong list is not copied first.
                if (static_cast<int>(panes.size()) > limit) {
                    drawable = false;
                }
                for (Json::ArrayIndex i = 0; drawable && i < panes.size(); ++i) {
                    FisheyeSubregionInfo view;
                    drawable = ReadSubview(panes[i], view);
                    // Appended even when reading failed; the clear below removes it with the
                    // others.
                    region.subregions << view;
                }
                drawable = drawable && FitsType(region.type, region.subregions);
            }
            if (!drawable) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                         "Fisheye region [%d] of type [%d] cannot be drawn: its sub-views are left out", region.id,
                         region.type);
                region.subregions.clear();
                // Counted although the region is still added. With 1002 elements and one
                // undrawable among the first 1000, the result holds 1000 regions and refused is 3.
                ++dropped;
            }
            regions << region;
        }
    }
    if (dropped > 0 && regions.size() >= kMaxRegions) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Fisheye region list holds more than %d regions", kMaxRegions);
    }
    if (refused) {
        *refused = dropped;
    }
    return regions;
}
