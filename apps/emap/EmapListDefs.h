#pragma once
// The e-map app's shared names: the item data roles of an e-map row (EmapListWidget fills them;
// the delegate, the sort proxy and the shortcut creator and launcher read them), the sort keys
// of its menu and the user's e-map operations.

#include "store/BorvGlobalInfo.h"

enum EMAP_LIST_ROLE : int
{
    EMAP_ROLE_IMAGE = 1,          // Qt::DecorationRole: the map image as a QPixmap
    EMAP_ROLE_NAME = 257,
    EMAP_ROLE_FILE_NAME = 258,
    EMAP_ROLE_WIDTH = 259,
    EMAP_ROLE_HEIGHT = 260,
    EMAP_ROLE_RESOLUTION = 261,   // the pattern "%1x%2"
    EMAP_ROLE_FILE_SIZE = 262,    // bytes
    EMAP_ROLE_ID = 263,
    EMAP_ROLE_FORMAT = 264,       // the file name's extension in upper case
    EMAP_ROLE_PRIVILEGE = 267,    // the user's item privilege on the map (ITEM_PRIV_TYPE)
};

enum EMAP_SORT_KEY : int
{
    EMAP_SORT_KEY_NAME = 0,
    EMAP_SORT_KEY_CREATION = 1,   // by id: ids grow with creation
};

namespace EmapOper {
// The operations of the privilege profile that the e-map app follows.
constexpr PRIV_OPER_SETTING kEdit = 19;       // editing maps (for managers)
constexpr PRIV_OPER_SETTING kAddDelete = 20;  // adding and deleting maps
}  // namespace EmapOper
