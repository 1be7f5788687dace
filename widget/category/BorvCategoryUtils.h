#pragma once
// What the category lists make of the keys of a category reply. A reply holds, per category
// type ("date", "cam_status", "server", ...), an object whose member "-1" is the total of the
// category and whose other members are entry keys (a date, a status code, a server id, a name).
// These free functions give each key its sortable entry id (byte order of the ids is display
// order: numbers padded to 11 characters, dates counted backwards so that newer days come
// first, the total "!"), its display name, its count, the load parameters of a selected entry
// and the string reference of its name that desktop shortcuts store. Beside them: the shadow at
// the right edge of a category panel, the overlap of a filter interval with an entry interval,
// and whether row descriptions may show the time alone. GUI thread only (names read the stores
// and the string table).

#include <QString>
#include <QVariant>

#include <string>

namespace Json {
class Value;
}
class QTreeWidgetItem;
class QWidget;

// The tree columns (under Qt::UserRole) in which a category entry keeps its data.
enum CATEG_ENTRY_COLUMN : int
{
    CATEG_COL_NAME = 2,
    CATEG_COL_COUNT = 3,
    CATEG_COL_TOP_KEY = 4,
    CATEG_COL_ENTRY_ID = 5,
    CATEG_COL_DISABLED = 6,
    CATEG_COL_STAMP = 7,
};

// A base-10 64-bit integer padded on the left with '0' to 11 characters (never cut); any other
// text unchanged.
QString ConvToSortableId(const QString &id);
// An object's integer member "-1", an integer's value, else -1 (no count shown).
int GetEntryCount(const Json::Value &value);
QString GetEntryId(const std::string &categ, const std::string &key, const std::string &strTopKey);
// halfDay "am" or "pm" (case-sensitive) sorts the half days of a date before the date.
QString GetDateEntryId(const QString &date, const QString &halfDay);
QString MapKeyToEntryName(std::string categ, std::string key);
// Adds the load parameters of a selected entry other than the total.
void GetEntryParams(std::string categ, QTreeWidgetItem *item, Json::Value &out);
// "from_start", "from_end" and, for a half day, "time_duration".
void GetDateTimeInterval(QTreeWidgetItem *item, Json::Value &out);
QString GetCategEntryNameStrIdWithColonFormat(const QString &categ, QVariant value);
// A new layer over parent (owned by it) drawing the shadow strip at its right edge; the caller
// sizes and raises it.
QWidget *GetCategShadowLayer(QWidget *parent);
// 0 as a filter bound leaves that side open; no overlap gives 1 and 1.
void GetTimeOverlap(int filterStart, int filterEnd, int start, int end, int &outStart, int &outEnd);
bool IsDescOnlyShowTime(const QString &categ, const Json::Value &entry);
