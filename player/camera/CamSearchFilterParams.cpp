/*
 * Compares two search filters by the fields that matter for the left one's type.
 */
#include "player/camera/CamSearchFilterParams.h"

#include "core/JournalSender.h"

bool CamSearchFilterParams::operator==(const CamSearchFilterParams &other) const
{
    switch (type) {
    case TYPE_NATIVE:
    case TYPE_ONVIF:
        // Vendor and model are ignored here, so leftover texts do not make two filters differ.
        return type == other.type;
    case TYPE_MODEL:
        return other.type == TYPE_MODEL && vendor == other.vendor && model == other.model;
    default:
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled filter type '%d', return default equal", type);
        return false;
    }
}
