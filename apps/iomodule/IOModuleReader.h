#pragma once
// The one reader of the server's I/O module records ("BORV.Vantory.IOModule" "Enum": data
// member "modules", and the records of an "iomodUpdate" push) for every window of the app.
//
// A record is kept with the members the app reads, each only when it has the type the app reads
// it with: a member of another type is dropped and reads as missing, so the roles give their
// defaults (status 3 "Disconnected", texts empty, numbers 0, flags false). Texts are cut to
// kMaxTextBytes, a list keeps at most kMaxModules records and a module at most kMaxPorts ports;
// an element that is no object is skipped. The members the app carries without reading ("path",
// "update_time", ...) are kept when they are plain values. Nothing here keeps state; any thread.

#include <QMap>
#include <QString>
#include <QVariant>

#include <json/json.h>

#include <set>
#include <string>

class QStandardItem;

class IOModuleReader
{
public:
    static constexpr Json::ArrayIndex kMaxModules = 20000;
    static constexpr Json::ArrayIndex kMaxPorts = 256;
    static constexpr size_t kMaxTextBytes = 1024;

    IOModuleReader() = delete;

    // The 21 members of a module record the list's store is told about.
    static const std::set<std::string> &Fields();
    // One record, typed as above; null when record is no object.
    static Json::Value ReadModule(const Json::Value &record);
    // One port entry of "io_list": "name" (text), "io_type" and "current_state" (int),
    // "trigger_state" (bool, an int taken as its truth), "idx" (int); null when no object.
    static Json::Value ReadPort(const Json::Value &port);
    // The records of an array (at most kMaxModules); an empty array for anything else.
    static Json::Value ReadModules(const Json::Value &array);
    // The same, read in place: the records' members of another type removed, the rest kept
    // where they are (no record is copied). Anything but an array becomes an empty array.
    static void TakeModules(Json::Value &array);
    // One record read in place as TakeModules reads each (any thread); false for anything but
    // an object, which TakeModules leaves out.
    static bool TakeModule(Json::Value &record);
    // "modules" of a reply's data, read by ReadModules.
    static Json::Value ReadEnumReply(const Json::Value &data);
    // The same, taken out of the data and read in place by TakeModules.
    static Json::Value TakeEnumReply(Json::Value &data);

    // The role values of a row written from a (read) record; every role but IOMOD_ROLE_EXPANDED.
    static QMap<int, QVariant> ItemRoles(const Json::Value &record);
    // Writes them into an item (CvtJsonValToStdItem); the expanded role is left alone.
    static void CvtJsonValToStdItem(const Json::Value &record, QStandardItem *item);
    // The record as the journal may show it: compact JSON without "password".
    static std::string LogText(const Json::Value &record);
    // "status" with its default 3.
    static int StatusOf(const Json::Value &record);
};
