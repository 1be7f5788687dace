#pragma once
// The item data roles of a row of the analytics task list: the task tab writes them from the
// task record and the window's server, the row painter, the snapshot controller, the preview
// and the shortcuts read them. The painter writes one back, the rectangle of the alert icon it
// last drew in the row (for that icon's tooltip).

#include <Qt>

enum VA_TASK_ROLE : int
{
    VA_ROLE_TASK_ID = Qt::UserRole + 2,             // 258, int "id"
    VA_ROLE_TASK_NAME = Qt::UserRole + 3,           // string "name"
    VA_ROLE_ANALYZE_TYPE = Qt::UserRole + 4,        // int "analyze_type"
    VA_ROLE_CRV_ID = Qt::UserRole + 5,              // int, the app window's server (0: the host)
    VA_ROLE_OWNER_APP = Qt::UserRole + 6,           // int "owner_app" (1: added by the system)
    VA_ROLE_CAM_ID_ON_HOST = Qt::UserRole + 7,      // int
    VA_ROLE_CAM_ID_ON_REC = Qt::UserRole + 8,       // int
    VA_ROLE_STREAM_PROFILE = Qt::UserRole + 9,      // int "stream_profile"
    VA_ROLE_STREAM_TEXT = Qt::UserRole + 10,        // string, resolution and frame rate
    VA_ROLE_DELETED = Qt::UserRole + 11,            // bool "deleted"
    VA_ROLE_ENABLED = Qt::UserRole + 12,            // bool "enable"
    VA_ROLE_ENABLE_SCHEDULE = Qt::UserRole + 13,    // bool "enable_schedule"
    VA_ROLE_SCHEDULE = Qt::UserRole + 14,           // string "schedule", the weekly strip
    VA_ROLE_SCHEDULE_ON = Qt::UserRole + 15,        // bool "scheduleOn"
    VA_ROLE_CAM_VENDOR = Qt::UserRole + 16,         // string, the camera's vendor
    VA_ROLE_TODAY_EVT_CNT = Qt::UserRole + 17,      // int "todayEvtCnt"
    VA_ROLE_REGION_TYPE = Qt::UserRole + 18,        // int "region_type"
    VA_ROLE_REGION_COUNT = Qt::UserRole + 19,       // int "det_region_cnt"
    VA_ROLE_TRANSIENT_STS = Qt::UserRole + 20,      // int "transientSts": 1 low camera frame rate,
                                                    // 2 unstable connection, 3 adjusting
    VA_ROLE_TASK_RECORD = Qt::UserRole + 21,        // 277, the task record as received (QVariant)
    VA_ROLE_PARAM_NONE = Qt::UserRole + 22,         // 278: holds nothing
    VA_ROLE_PARAM_SENSITIVITY = Qt::UserRole + 23,  // 279 (the central zone's with two zones)
    VA_ROLE_PARAM_OBJECTS = Qt::UserRole + 24,      // 280: detected objects or target
    VA_ROLE_PARAM_CROWD = Qt::UserRole + 25,
    VA_ROLE_PARAM_HEAD_SIZE = Qt::UserRole + 26,
    VA_ROLE_PARAM_OBJECT_SIZE = Qt::UserRole + 27,
    VA_ROLE_PARAM_BG_EVENTS = Qt::UserRole + 28,
    VA_ROLE_PARAM_BG_OBJECTS = Qt::UserRole + 29,
    VA_ROLE_PARAM_MIN_DURATION = Qt::UserRole + 30,
    VA_ROLE_PARAM_PIR = Qt::UserRole + 31,
    VA_ROLE_PARAM_TAMPERING = Qt::UserRole + 32,
    VA_ROLE_PARAM_SENSITIVITY_BORDER = Qt::UserRole + 33,  // 289, the border zone's
    VA_ROLE_ALERT_RECT = Qt::UserRole + 34,                // 290, QRect written by the painter
};
