#pragma once
// The decoder-device list's rules over device records (as LumenboxReader keeps them), without
// widgets: the status text a row shows, the colour it takes and the category bucket it counts in;
// whether a device is compatible; which commands a selection allows and the ids a command sends;
// whether a selection holds an incompatible device (refused before Disable, Lock, Unlock and the
// editors). Pure functions; GUI thread (the compatibility test reads the sign-in data).

#include <QList>
#include <QString>
#include <QVector>

#include <json/json.h>

#include <functional>

#include "apps/lumenbox/LumenboxReader.h"

class LumenboxRules
{
public:
    LumenboxRules() = delete;

    enum STATUS_COLOR
    {
        COLOR_SECONDARY,  // secondary text colour
        COLOR_RED,        // status text red
        COLOR_DISABLED,   // disabled text colour
    };
    // The commands of the list, in the order of their web-API methods.
    enum LMX_LIST_CMD
    {
        CMD_DELETE = 0,
        CMD_ENABLE,
        CMD_DISABLE,
        CMD_LOCK,
        CMD_UNLOCK,
    };
    struct Commands
    {
        bool del = false;
        bool enable = false;
        bool disable = false;
        bool lock = false;
        bool unlock = false;
        bool edit = false;  // "Edit Settings" and "Edit Live View"
        bool enableMenu = false;
        bool lockMenu = false;
    };
    using Compatible = std::function<bool(const Json::Value &device)>;

    // "Locked" for a locked device in status 0 (else nothing), "Configuring", "Disconnected" (of
    // another recording server "Unknown"), "Unpaired", "Occupied", "Disabled", "Incompatible";
    // "Unknown" for every other code (logged).
    static QString StatusText(const Json::Value &device);
    static QString StatusText(int status, bool locked, int ownerCrvId);
    static STATUS_COLOR StatusColor(int status);
    // "0" normal, "1" disconnected, "2" disabled, "3" incompatible, "4" every other code.
    static QString StatusBucket(int status);
    // The firmware test of the compatibility rules on the device's model, version and minimum
    // server version.
    static bool IsLmxCompatible(const Json::Value &device);

    static Commands CommandRule(const QList<Json::Value> &selected,
                                const Compatible &compatible = IsLmxCompatible);
    // The ids of the selected devices the command acts on, in selection order, joined by ",".
    static QString CommandIds(int command, const QList<Json::Value> &selected,
                              const Compatible &compatible = IsLmxCompatible);
    static const char *CommandMethod(int command);
    // Some selected device is in status 11.
    static bool HasIncompatible(const QList<Json::Value> &selected);

    // The category counts: {"total", "lmx_status": {"-1", "0" .. "4"}, "lmx_model": {"-1", one
    // member per "platform" text, a model named "-1" counted in all only}}; the empty one has all
    // counts 0 and only "-1" by model.
    static Json::Value CreateEmptyCateg();
    // The rule the category frame checks the counts against.
    static Json::Value GetJsonCategRule();
    static Json::Value CountCategByJson(const Json::Value &list);
    // The same over the devices at positions of list (the filter's, without copies).
    static Json::Value CountCateg(const Json::Value &list, const QVector<int> &positions);
    // The same from the keys of the devices (LumenboxReader::ReadKeys), without reading the list.
    static Json::Value CountCateg(const QVector<LumenboxReader::DeviceKeys> &keys,
                                  const QVector<int> &positions);
    static QVector<int> AllPositions(const Json::Value &list);
    // The rows of one category entry of a (filtered) list: {"lmx": records, "total": count}; entry
    // "-1" is the whole list, else by "lmx_status" the devices of that bucket, by "lmx_model" those
    // of that model.
    static Json::Value LocalDataRecord(const Json::Value &list, const QString &category, const QString &entry,
                                       int count);
    // The order of the entries: by status the keys as numbers; by model "-1" first, the empty
    // model last, the others in byte order.
    // The positions (of those given) of the devices of one category entry, as LocalDataRecord
    // takes them.
    static QVector<int> EntryPositions(const Json::Value &list, const QVector<int> &positions,
                                       const QString &category, const QString &entry);
    static QVector<int> EntryPositions(const QVector<LumenboxReader::DeviceKeys> &keys,
                                       const QVector<int> &positions, const QString &category,
                                       const QString &entry);
    static bool CategoryCompareLmxStatus(const QString &a, const QString &b);
    static bool CategoryCompareLmxModel(const QString &a, const QString &b);
};
