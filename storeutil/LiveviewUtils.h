#pragma once
// Questions about layout items that the live view and its cells share.

#include "store/sMediaInfo.h"

namespace LiveviewUtils {

// The item kinds a live-view cell can show: cameras, e-maps, doors, camera groups, point-of-sale
// devices, analytics tasks, IP speakers and speaker groups.
bool IsLayoutItemTypeSupported(LAYOUT_ITEM_TYPE type);
// The name a cell shows for an item: the item's own name, else its camera's.
QString GetDisplayName(const sMediaInfo &info);

}  // namespace LiveviewUtils
