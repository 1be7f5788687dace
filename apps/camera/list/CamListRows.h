#pragma once
// The camera list's rows made from the server's camera records: one CamListItem per record with
// its roles (CamItemRoles.h; record members read with typed defaults, some forty of them), the
// creation-order key following the sort, the rows ordered as a sort of the model would order
// them, and which records belong to the shown set of a category entry under the filter (a
// pushed change of a camera either refills its row or reloads the list). No state; the row
// building is safe on any thread (CamListWidget fills large loads on RowBuilder), the membership
// tests read the source list and layouts of the global store (GUI thread).

#include <QHash>
#include <QList>
#include <QString>

#include <json/forwards.h>

#include "webapi/BorvWebApiStore.h"

class QStandardItem;
class QThreadPool;

class CamListRows
{
public:
    CamListRows() = delete;

    // Fills an item from one camera record; the creation-order key follows sortType/sortOrder.
    static void FillItem(QStandardItem *item, const Json::Value &camera, int sortType, int sortOrder);
    // Items of the records, filled with sortType/sortOrder and then ordered as a sort of the model
    // by sortRole in sortOrderAfter (-1: left in record order) would order them.
    static QList<QStandardItem *> FillItems(const RecordPtrList &records, int sortType, int sortOrder,
                                            int sortRole, int sortOrderAfter);
    // The items by camera id.
    static QHash<int, QStandardItem *> IndexOf(const QList<QStandardItem *> &items);
    // The thread that fills the rows of large loads: one, so that loads finish in order.
    static QThreadPool *RowBuilder();
    // The records of the group category that the filter's group lets through (all of them while
    // the filter names no group; none of an unknown group).
    static RecordPtrList RecordsOfGroup(const RecordPtrList &records, const Json::Value &filterParams);
    // Whether a camera record belongs to the shown set of the entry under the filter (null: none).
    static bool IsCameraInEntry(const Json::Value &camera, const Json::Value &entry, const QString &category,
                                const Json::Value *filterParams);
};
