#pragma once
// The one reader of the server's decoder-device records ("BORV.Vantory.Lumenbox" "Enum": data
// member "LMX") and of its time-zone reply ("BORV.Vantory.System" "TimeGet") for the
// decoder-device app.
//
// A device record is kept with the members the app reads, each only when it has the type the app
// reads it with (an integer taken as the truth of a flag): a member of another type is dropped and
// reads as missing, so JsonIn gives its default (status 0, texts empty, numbers 0, flags false).
// Texts are cut to kMaxTextBytes, a list keeps at most kMaxDevices records and an element that is
// no object is skipped. Beside a list, the keys the list window sorts, counts and filters by are
// made once per device (ReadKeys), where the list is read, so the GUI thread reads no JSON for
// them. Nothing here keeps state; any thread.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <json/json.h>

#include <string>

// One decoder device as the network search finds it (or a connection test learns it): texts
// "name", "ip", "mac", "mask", "gateway", "dns", "version", "platform", "vtryMinVer"; numbers
// "id", "maxch", "capFlags"; flags "dhcp", "lock".
using LMX_INFO = QMap<QString, QVariant>;

class LumenboxReader
{
public:
    static constexpr Json::ArrayIndex kMaxDevices = 20000;
    static constexpr Json::ArrayIndex kMaxZones = 1000;
    static constexpr size_t kMaxTextBytes = 1024;

    // Device status codes ("status").
    enum STATUS : int
    {
        STATUS_NORMAL = 0,
        STATUS_CONFIGURING = 1,
        STATUS_DISCONNECTED = 2,
        STATUS_UNPAIRED = 3,
        STATUS_OCCUPIED = 4,
        STATUS_DISABLED = 5,
        STATUS_CONFIGURING_2 = 6,
        STATUS_INCOMPATIBLE = 11,
    };

    LumenboxReader() = delete;

    // One record, typed as above; null when record is no object.
    static Json::Value ReadDevice(const Json::Value &record);
    // The records of an array (at most kMaxDevices); null for anything else.
    static Json::Value ReadDevices(const Json::Value &array);
    // "LMX" of an "Enum" reply's data, read by ReadDevices (null when there is none).
    static Json::Value ReadEnumReply(const Json::Value &data);

    // The most records one search reply ("Search" "InfoGet": "lmxList") gives.
    static constexpr Json::ArrayIndex kMaxSearchRecords = 1000;
    // One search record as an LMX_INFO: each member read by its type (another type, or a
    // record that is no object, gives the defaults: texts empty, numbers 0, flags false),
    // texts cut to kMaxTextBytes; "mac" from "macAddr"; "dns" only for a firmware build above
    // 2056 (older firmware reports none of its own); no "id".
    static LMX_INFO ReadSearchRecord(const Json::Value &record);
    // The records of an "InfoGet" reply's "lmxList", in order, at most kMaxSearchRecords; false
    // (out empty) when the reply has no such list.
    static bool ReadSearchReply(const Json::Value &data, QList<LMX_INFO> &out);

    // "status" with its default 0; whether it is one of the two configuring codes.
    static int StatusOf(const Json::Value &device);
    static bool IsConfiguring(int status);

    // What the list window needs of one device record, made once.
    struct DeviceKeys
    {
        int id = 0;
        int status = 0;
        // "platform" as its bytes (empty when missing).
        std::string platform;
        // The texts the filter searches, case-folded (Fold): address, name, model, version, "dhcp"
        // for a DHCP device and "unknown" for one at "0.0.0.0".
        QStringList texts;
    };
    // The keys of each device of a list read by ReadDevices, in list order (empty for no array).
    static QVector<DeviceKeys> ReadKeys(const Json::Value &devices);
    static DeviceKeys KeysOf(const Json::Value &device);
    // Each character (a surrogate pair as one) case-folded on its own, as a search regardless of
    // case compares them: a folded text holds a folded keyword exactly when the text holds the
    // keyword regardless of case.
    static QString Fold(const QString &text);
    // Some text of keys holds the folded keyword (an empty one always).
    static bool MatchesFolded(const DeviceKeys &keys, const QString &folded);
    // The same for a keyword as typed.
    static bool MatchesKeyword(const DeviceKeys &keys, const QString &keyword);

    // How a "TimeGet" reply reads.
    enum TIME_REPLY
    {
        TIME_OK,
        TIME_NOT_ARRAY,  // not an array of exactly two elements
        TIME_INVALID,    // element 0 without "data"."zonedata" (an array), element 1 without "data"
    };
    // The zones (display, value) in reply order, at most kMaxZones, an element that is no object
    // skipped, and the server's own zone ("timezone" of element 1's data); out untouched unless OK.
    static TIME_REPLY ReadTimeReply(const Json::Value &data, QList<QPair<QString, QString>> &zones,
                                    QString &timezone);
};
