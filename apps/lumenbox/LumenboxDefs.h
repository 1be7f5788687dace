#pragma once
// The item roles that carry one decoder device in a row of the device list's model
// (LumenboxListModel): Qt::UserRole + n, one per member of the device record as LumenboxReader
// keeps it, and the display name of the owning server. The row painter, the layout editor and
// the tests read a device from a row through them.

#include <Qt>

enum LMX_ITEM_ROLE : int
{
    LMX_ROLE_ID = Qt::UserRole,  // 256
    LMX_ROLE_NAME = 257,
    LMX_ROLE_IP = 258,
    LMX_ROLE_MASK = 259,
    LMX_ROLE_GATEWAY = 260,
    LMX_ROLE_DNS = 261,
    LMX_ROLE_DHCP = 262,
    LMX_ROLE_MAC = 263,
    LMX_ROLE_PLATFORM = 264,
    LMX_ROLE_VERSION = 265,
    LMX_ROLE_MAXCH = 266,
    LMX_ROLE_ENABLE = 267,
    LMX_ROLE_STATUS = 268,
    LMX_ROLE_CRV_STATUS = 269,
    LMX_ROLE_LOCK = 270,
    LMX_ROLE_DEF_LAYOUT = 271,
    LMX_ROLE_TIMEZONE = 272,
    LMX_ROLE_LANGUAGE = 273,
    LMX_ROLE_CAP_FLAGS = 274,
    LMX_ROLE_OWNER_CRV_ID = 275,
    LMX_ROLE_ID_ON_REC_SERVER = 276,
    LMX_ROLE_OWNER_NAME = 277,
    LMX_ROLE_VTRY_MIN_VER = 278,
};
