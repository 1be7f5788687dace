#pragma once
// The item roles of the grouped event tables of the notification settings (the Rules tab, the
// home-mode editor and the batch-edit wizard), shared with their row delegates. Group rows use
// the grouped-list roles of widget/category/GroupItemUtils.h (918 to 920); event rows name their
// group at 923 and their event name at 927. The numbers are absolute role values: keep them.

#include <Qt>

enum NOTIFY_SETTINGS_ROLE : int
{
    // Event title cell: the event name (text).
    NOTIFY_ROLE_EVENT_NAME = Qt::UserRole + 4411,  // 4667
    // Event title cell: the free-space threshold in percent (int).
    NOTIFY_ROLE_WARN_PERCENT = Qt::UserRole + 2312,  // 2568
    // Channel cell: the cell shows a check box (bool).
    NOTIFY_ROLE_CHECK_CELL = Qt::UserRole + 3333,  // 3589
    // Batch-edit source rows: the object type (both cells), the grouping id (check cell), the
    // status, a camera's device type and an I/O module's access flag (name cell).
    NOTIFY_ROLE_OBJECT_TYPE = Qt::UserRole + 613,   // 869
    NOTIFY_ROLE_GROUPING_ID = Qt::UserRole + 996,   // 1252
    NOTIFY_ROLE_STATUS = Qt::UserRole + 112,        // 368
    NOTIFY_ROLE_DEVICE_TYPE = Qt::UserRole + 583,   // 839
    NOTIFY_ROLE_ACCESS = Qt::UserRole + 435,        // 691
};
