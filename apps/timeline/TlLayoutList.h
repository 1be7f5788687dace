#pragma once
// Queries and decisions on the timeline's layout list (a JSON array of layout records, as the
// layout store keeps it): the default layout, lookups by id, the order of the combo box (the
// first layout first, the rest by the layout comparison), the split into timeline layouts and
// the live-view layouts offered to the timeline, whether the shown layout changed with a new
// list, and the cells of a layout's cell text. Members of other types read as missing.
// Stateless; any thread.

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

#include <json/json.h>

class TlLayoutList
{
public:
    // "id" of the first layout whose "isDefault" is true; -1 when none is.
    static int GetDefaultLayoutId(const Json::Value &list);
    // False for -1; else whether some layout's "id" (default -1) equals id.
    static bool IsLayoutExist(const Json::Value &list, int id);
    // The index of layout id (the default layout when id is -1); 0 when none matches.
    static int GetLayoutIdx(const Json::Value &list, int id);
    // The layout at GetLayoutIdx; an empty object for an empty list.
    static Json::Value GetLayoutAt(const Json::Value &list, int id);
    // The first layout stays first; the others are ordered by less (stable).
    static void SortLayoutList(Json::Value &list,
                               const std::function<bool(const Json::Value &, const Json::Value &)> &less);
    // Indices of the timeline layouts ("appType" 1, the default) and of the others, in list order.
    static void SplitByAppType(const Json::Value &list, QList<int> &timeline, QList<int> &others);
    // Sequence layouts (types 0 and -3) are never listed.
    static bool IsListable(const Json::Value &layout);
    // Whether a new list changes the shown layout: always when a restore is pending, when no
    // layout is shown, when the old list is empty or the new one lacks the id; else whether the
    // new list's record of the id differs from the shown one.
    static bool IsShownLayoutChanged(bool restorePending, int curId, const Json::Value &oldList,
                                     const Json::Value &newList);
    // The layout to select: curId when it is not -1 and exists, else the default layout.
    static int ChooseLayout(const Json::Value &list, int curId);
    // The cells of a cell text ("column,row,width,height,..."; empty parts skipped, a trailing
    // incomplete cell dropped); unparsable numbers read as 0.
    static QList<QRect> CellsOf(const QString &cellText);
};
