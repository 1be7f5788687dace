#pragma once
// Stateless helpers of layouts: the cells of every layout type (as a JSON cell list, flat text
// and rectangles) and its channel count under the session's "MAX_LAYOUT", the expansion of a
// camera group into channels, the layout JSON in both directions (the server's form with
// arrays and bool-or-int flags; the save form with flat text and integer flags), icons,
// orderings, the types a caller may use and the item-type conversions. A cell is
// [column, row, width, height] in grid units; its index in the list is the channel's
// "location". They live below the widget kit because the source tree shows layouts too.
// GUI thread only (the stores are read).

#include <QList>
#include <QRect>
#include <QString>

#include <json/json.h>

#include "storeutil/LayoutInfo.h"
#include "storeutil/LayoutType.h"
#include "store/sMediaInfo.h"

class QModelIndex;

class LayoutUtils
{
public:
    // What the orderings compare of a layout.
    struct LayoutSortData
    {
        int id = 0;
        int type = 0;
        QString name;
    };

    // Geometry.
    static QString GetBaseChPosList(int rows, int columns);
    static int GetLayoutChnPosList(int type, Json::Value &cells);
    static int GetLmxLayoutChnPosList(int type, Json::Value &cells);
    static int GetChannelCountByLayoutType(int type);
    // Appends one rectangle per cell; a cell that is no array of four numbers reads its missing
    // numbers as 0.
    static void ConvertChnPostListToRectList(const Json::Value &cells, QList<QRect> &rects);
    static QString ConvertCustomRectListToStr(const QList<QRect> &rects);
    // Replaces the channels by the group's cameras (at most 100); a group id below 1 leaves them.
    static void UpdateGamGroup(int camGrpId, QList<LayoutInfo::ChannelElement> &channels);

    // Layout JSON.
    // False (element untouched) when the channel's fisheye region does not fit its mount type.
    static bool FillLayoutElementByJson(LayoutInfo::ChannelElement &element, const Json::Value &channel);
    // A layout object of the server's form into a record; false when it is no object.
    static bool ReadLayoutInfo(const Json::Value &layout, LayoutInfo &info);
    // The parameters of "LayoutSave" v1 for a layout of that app (decoder-device layouts have
    // their own keys); id -1 saves a new layout.
    static Json::Value MakeLayoutSaveParams(const LayoutInfo &info, LAYOUT_APP_TYPE app, int archId);

    // Icons, orderings, types.
    // The type's indicator picture; the tree's layout picture while that picture is not drawn.
    static QString GetLayoutIconPath(int type, LAYOUT_APP_TYPE app);
    static bool CompareString(const LayoutSortData &a, const LayoutSortData &b, bool ascending);
    // Orders layouts by the layout store's combo sort setting.
    static bool LayoutCmbCompare(const Json::Value &a, const Json::Value &b);
    static bool LayoutCompare(const LayoutSortData &a, const LayoutSortData &b, int role, bool ascending);
    static bool LessThan(const QModelIndex &left, const QModelIndex &right, int role, Qt::SortOrder order);
    static bool IsLayoutTypeSupported(int type, bool allGridTypes, bool excludeListTypes);
    static bool IsSequencableLayout(int type);
    // SRC_LIST_MODE of the source tree suiting the app.
    static int GetDefaultSrcListMode(LAYOUT_APP_TYPE app);
    static int LayoutItemType2EmapItemType(int itemType);
    static int EmapItemType2LayoutItemType(int emapItemType);
    static int ConvertToLmxChannelType(int itemType);
    static int ConvertFromLmxChannelType(int lmxType);
};
