#pragma once
// The vocabulary of the source tree: BorvSrcItem, the small value record that identifies one
// device row (apps pass lists of it to the tree and the tree builds it from a row); the data
// columns in which every row (a SrcTreeItem, or any QTreeWidgetItem) keeps its name, kind, ids,
// status, hit areas, tooltips and sort keys; the sort-key enumerations; and the category names
// of the item kinds. Rows read and write their columns with the edit role, which is the display role's
// store as well. A column never set reads as an invalid value (0, false, empty text).
//
// Pure values and functions; GUI thread for the texts (string table).

#include <QList>
#include <QString>

#include "store/EmapUtils.h"

// Kind of an I/O port: 1 digital output, 3 digital input.
typedef int DEVIO_TYPE;
typedef int POS_STATUS;

// The numbered data columns of a source tree row.
enum SRC_TREE_COLUMN : int
{
    COL_NAME = 0,
    COL_TYPE = 1,
    COL_CRV_ID = 2,
    COL_ITEM_ID = 3,
    COL_ID_ON_REC_SERVER = 4,
    COL_CAM_ID = 5,
    COL_CAM_CRV_ID = 6,
    COL_ARCH_ID = 7,
    COL_DEVICE_TYPE = 8,
    COL_MOUNT_ID = 9,
    COL_REGION_ID = 10,
    COL_HIT_RECTS = 11,
    COL_TOOLTIPS = 12,
    COL_SORT_NAME_ASC = 13,
    COL_SORT_TIME_ASC = 14,
    COL_SORT_NAME_DESC = 15,
    COL_SORT_TIME_DESC = 16,
    COL_PRIV = 17,
    COL_PARENT_NAME = 18,
    COL_REGION_TYPE = 19,
    COL_PORT_IDX = 20,
    COL_PORT_TYPE = 21,
    COL_IS_IO_PORT = 22,
    COL_PAIRED_CAM_ID = 23,
    COL_STATUS = 24,
    COL_DOOR_STATUS = 25,
    COL_IOMODULE_STATUS = 26,
    COL_POS_STATUS = 27,
    COL_ARCH_ENABLED = 28,
    COL_ARCH_STATUS = 29,
    COL_LAYOUT_TYPE = 30,
    COL_SPEAKER_STATUS = 32,
    COL_VA_STATUS = 33,
};

// Order of the item kinds among siblings (0 to 11; the inverted form is 12 minus it).
enum SRC_TREE_TYPE_ORDER : int
{
    TYPE_ORDER_CAMERA = 0,
    TYPE_ORDER_IO_MODULE = 1,
    TYPE_ORDER_EMAP = 2,
    TYPE_ORDER_DOOR = 3,
    TYPE_ORDER_POS = 4,
    TYPE_ORDER_VA_TASK = 5,
    TYPE_ORDER_CAM_GROUP = 6,
    TYPE_ORDER_SPEAKER = 7,
    TYPE_ORDER_SPEAKER_GROUP = 8,
    TYPE_ORDER_MOUNT = 9,
    TYPE_ORDER_ARCHIVE = 10,
    TYPE_ORDER_LAYOUT = 11,
};

// Order of the category rows (1 to 12; 0 for server rows; the inverted form is 13 minus it).
typedef int SRC_TREE_CATEG_ORDER;
// 0 for the host's own row in the all-servers view, 1 for every other parent row (inverted: 2
// minus it).
typedef int SRC_TREE_CATEG_TOPPING;

enum SRC_TREE_SORT_TYPE : int
{
    SRC_TREE_SORT_NAME = 0,
    SRC_TREE_SORT_TIME = 1,  // creation time, which the item id stands for
};

class BorvSrcItem
{
public:
    BorvSrcItem() = default;
    BorvSrcItem(int type, int crvId, int itemIdOnHost);
    BorvSrcItem(int type, int crvId, int subId, int itemIdOnHost, int archId);

    // Overwrites the five ids; the port fields stay.
    void SetData(int type, int crvId, int subId, int itemIdOnHost, int archId);
    // Stores the port and marks the record as a port of its device.
    void SetIOPortInfo(int portIdx, DEVIO_TYPE portType);

    int GetType() const { return m_type; }
    int GetCrvId() const { return m_crvId; }
    int GetSubId() const { return m_subId; }
    int GetArchId() const { return m_archId; }
    int GetItemIdOnHost() const { return m_itemIdOnHost; }

    // All eight fields, the port ones included.
    bool operator==(const BorvSrcItem &o) const;
    bool operator!=(const BorvSrcItem &o) const { return !(*this == o); }

private:
    int m_type = 0;
    int m_crvId = -1;
    int m_subId = 0;
    int m_archId = 0;
    int m_itemIdOnHost = -1;
    int m_portIdx = -1;
    DEVIO_TYPE m_portType = 0;
    bool m_isPort = false;
};

// The category name of an item kind ("Cameras", "E-Map" ...), read from the string table at
// each call ("USB Drive Mounted" for mounts in the decoder device's stand-alone session);
// "UNKNOWN_TYPE" for any other value.
QString GetCategoryName(int category);
// The kind's order among siblings (SRC_TREE_TYPE_ORDER); 0 for kinds outside the table.
int GetSrcTypeOrder(int type);
// The kind's category order; 0 for kinds outside the table.
int GetSrcCategOrder(int type);
// "(status text)" of a transaction device; empty for status 0 or an empty text.
QString GetPosStatusText(POS_STATUS status);
// Whether a sorts before b, ignoring case: the order of the row builders' key lists.
bool CaseInsensitiveStringCompare(const QString &a, const QString &b);
