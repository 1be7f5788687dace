#include "store/standin/EmapUtils.h"

#include "core/JournalSender.h"

LAYOUT_ITEM_TYPE EmapUtils::EmapType2LayoutType(EMAP_ITEM_TYPE type)
{
    switch (type) {
        case EMAP_ITEM_CAMERA:
            return LAYOUT_ITEM_CAMERA;
        case EMAP_ITEM_EMAP:
            return LAYOUT_ITEM_EMAP;
        case EMAP_ITEM_DOOR:
            return LAYOUT_ITEM_DOOR;
        case EMAP_ITEM_IOMODULE:
            return LAYOUT_ITEM_IOMODULE;
        case EMAP_ITEM_POS:
            return LAYOUT_ITEM_POS;
        case EMAP_ITEM_IPSPEAKER:
            return LAYOUT_ITEM_IPSPEAKER;
        case EMAP_ITEM_IPSPEAKER_GRP:
            return LAYOUT_ITEM_IPSPEAKER_GRP;
        default:
            VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled emap type '%d'", static_cast<int>(type));
            return LAYOUT_ITEM_NONE;
    }
}
