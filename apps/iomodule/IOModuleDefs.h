#pragma once
// What every window of the I/O module app shares about a module: the statuses the server gives
// it (IOMODULE_STATUS), the item roles that carry a module in one row of the list's item model
// (IOMODULE_ITEM_ROLE; the editor, its pages and the capability cache read a module from such a
// row), and the list's sort keys and orders. The roles are written from a record by
// IOModuleReader::ItemRoles; IOMOD_ROLE_EXPANDED alone is view state. IOMOD_ROLE_PASSWORD holds
// the module's login password for the editor: no painter, tooltip, drag payload, copy or
// journal line reads it.

#include <Qt>

enum IOMODULE_STATUS_VALUE : int
{
    IOMOD_STATUS_NORMAL = 1,
    IOMOD_STATUS_DELETED = 2,
    IOMOD_STATUS_DISCONNECTED = 3,
    IOMOD_STATUS_DISABLED = 7,
    IOMOD_STATUS_UNRECOGNIZED = 8,
    IOMOD_STATUS_ACTIVATING = 9,
    IOMOD_STATUS_SERVER_DISCONNECTED = 10,
    IOMOD_STATUS_MIGRATING = 11,
    IOMOD_STATUS_OTHERS = 12,
    IOMOD_STATUS_STOPPING = 14,
};

enum IOMODULE_ITEM_ROLE : int
{
    IOMOD_ROLE_STATUS = Qt::UserRole,  // 256
    IOMOD_ROLE_NAME = 257,
    IOMOD_ROLE_PORT_COUNT = 258,
    IOMOD_ROLE_HOSTNAME = 259,
    IOMOD_ROLE_PORT = 260,
    IOMOD_ROLE_OWNER_CRV_ID = 261,
    IOMOD_ROLE_MODEL = 262,
    IOMOD_ROLE_EXPANDED = 263,
    IOMOD_ROLE_IO_LIST = 264,
    IOMOD_ROLE_VENDOR = 265,
    IOMOD_ROLE_USERNAME = 266,
    IOMOD_ROLE_PASSWORD = 267,
    IOMOD_ROLE_ID = 268,
    IOMOD_ROLE_ID_ON_REC_SERVER = 269,
    IOMOD_ROLE_ENABLED = 270,
    IOMOD_ROLE_ENABLE_NTP = 271,
    IOMOD_ROLE_TIME_SERVER = 272,
    IOMOD_ROLE_SORT_NAME = 274,
    IOMOD_ROLE_SORT_IP = 275,
    IOMOD_ROLE_SORT_ADD_ORDER = 276,
};

enum SORT_BY_TYPE : int
{
    SORT_BY_NAME = IOMOD_ROLE_SORT_NAME,
    SORT_BY_IP = IOMOD_ROLE_SORT_IP,
    SORT_BY_ADD_ORDER = IOMOD_ROLE_SORT_ADD_ORDER,
};

enum SORT_ORDER : int
{
    SORT_ASC = 0,
    SORT_DESC = 1,
};

// The port types of "io_list".
enum IOMODULE_PORT_TYPE : int
{
    IOMOD_PORT_DO = 1,
    IOMOD_PORT_DI = 3,
};
