#pragma once
// The vocabulary of central management that every layer above the stores shares: the
// connection status of a recording server (CMS_CRV_STATUS, declared without its values in
// webapi/BorvServerInfo.h), the failover status and reason codes, the transient flags of a
// server record and the item roles under which both server lists of the central-management app
// keep a record. Plain enumerations; the texts and colours live in CMSStatusTable.

#include <QtGlobal>

enum CMS_CRV_STATUS : int
{
    CMS_CRV_STATUS_NORMAL = 0,
    CMS_CRV_STATUS_DISABLED = 1,
    CMS_CRV_STATUS_UNAUTHORIZED = 2,
    CMS_CRV_STATUS_DISCONNECTED = 3,
    CMS_CRV_STATUS_DELETED = 4,
    CMS_CRV_STATUS_NO_PERMISSION = 5,
    CMS_CRV_STATUS_OCCUPIED = 6,
    CMS_CRV_STATUS_CONFIGURING = 7,
    CMS_CRV_STATUS_WRONG_TYPE = 8,
    CMS_CRV_STATUS_NOT_ADMIN = 10,
    CMS_CRV_STATUS_DUPLICATE = 12,
    CMS_CRV_STATUS_OTHER_13 = 13,
    CMS_CRV_STATUS_STORAGE_REMOVED = 14,
    CMS_CRV_STATUS_INCOMPATIBLE = 15,
    CMS_CRV_STATUS_LIMITED_CONN = 17,
    CMS_CRV_STATUS_FAILED_OVER = 18,
    CMS_CRV_STATUS_MODE_CHANGED = 19,
    CMS_CRV_STATUS_UNPAIRED = 20,
    CMS_CRV_STATUS_LENSMOD_DIFF = 21,
    CMS_CRV_STATUS_OTHERS = 22,
};

enum CMS_FAILOVER_STATUS : int
{
    FAILOVER_STS_NONE = 0,
    FAILOVER_STS_FAILED_OVER = 1,
    FAILOVER_STS_RESTORING = 2,
    FAILOVER_STS_ERROR = 3,
    FAILOVER_STS_MANUAL = 4,
};

enum CMS_FAILOVER_REASON : int
{
    FAILOVER_REASON_NONE = 0,
    FAILOVER_REASON_DISCONNECTED = 1,
    FAILOVER_REASON_VOL_CRASHED = 2,
    FAILOVER_REASON_VOL_DEGRADED = 3,
    FAILOVER_REASON_MANUAL = 4,
    FAILOVER_REASON_PKG_UNINSTALLED = 5,
    FAILOVER_REASON_PKG_STOPPED = 6,
};

// Bits of a record's "status_flags": an operation on the server is under way.
enum CMS_STATUS_FLAG : int
{
    CMS_FLAG_ENABLING = 0x1,
    CMS_FLAG_DISABLING = 0x2,
    CMS_FLAG_DELETING = 0x4,
    CMS_FLAG_LOCKING = 0x8,
    CMS_FLAG_UNLOCKING = 0x10,
    CMS_FLAG_CONFIGURING = 0x20,
};

// Item roles of the recording-server and failover-server lists (column 0 of their models).
// 265, 272 and 273 are unused; the sort roles are those of BORV_SORT_ROLE.
enum CMS_SERV_ROLE : int
{
    CMS_ROLE_ACCESS_TOKEN = Qt::UserRole,  // 256: kept by the server list store, never here
    CMS_ROLE_LOCKED = 257,
    CMS_ROLE_MASKED = 258,
    CMS_ROLE_SYNC_TIME = 259,
    CMS_ROLE_CONNECT_TYPE = 260,
    CMS_ROLE_COOKIE = 261,  // kept by the server list store, never here
    CMS_ROLE_CUR_CAM_NUM = 262,
    CMS_ROLE_CUR_DEV_NUM = 263,
    CMS_ROLE_CUR_IO_NUM = 264,
    CMS_ROLE_LENSMOD_VERSION = 266,
    CMS_ROLE_CRV_MODEL = 267,
    CMS_ROLE_CRVM_VERSION = 268,
    CMS_ROLE_ENABLE = 269,
    CMS_ROLE_ID = 270,
    CMS_ROLE_IP = 271,
    CMS_ROLE_MAX_CAM_NUM = 274,
    CMS_ROLE_MAX_IO_NUM = 275,
    CMS_ROLE_NAME = 276,
    CMS_ROLE_PORT = 277,
    CMS_ROLE_FARLINK_ID = 278,
    CMS_ROLE_SERIAL_NUM = 279,
    CMS_ROLE_VTRY_VERSION = 280,
    CMS_ROLE_STATUS = 281,
    CMS_ROLE_STATUS_FLAGS = 282,
    CMS_ROLE_USE_HTTPS = 283,
    CMS_ROLE_VOL_SPACE = 284,
    CMS_ROLE_EXPANDED = 285,
    CMS_ROLE_SLAVE_MODE = 286,
    CMS_ROLE_FAILOVER_REASON = 287,
    CMS_ROLE_FAILOVER_SERV_LIST = 288,
    CMS_ROLE_FAILOVER_STATUS = 289,
    CMS_ROLE_FAILOVER_SERV_STS = 290,
    CMS_ROLE_FAILOVER_PAIR_ID = 291,
    CMS_ROLE_RECOVER_PROGRESS = 292,
    CMS_ROLE_VOL_STATUS = 293,
    CMS_ROLE_PKG_STATUS = 294,
    CMS_ROLE_PAIRED_SERV_STS = 295,
    CMS_ROLE_PROTECTED_SERV_LIST = 296,
    CMS_ROLE_HAS_FAILOVER_SERV = 297,
    CMS_ROLE_EXP_LIST_PAGE = 298,
    CMS_ROLE_FAILOVER_SERV_CNT = 299,
    CMS_ROLE_PROTECTED_SERV_CNT = 300,
};
