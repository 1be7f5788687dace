#pragma once
// The rules of the I/O module editor and its pages, window-free so that a table test drives
// them: the parameters of the connection test, the port list, the camera pairing choices and the
// save ("Save" of "BORV.Vantory.IOModule"), the journal text of those parameters (never a
// password), the default port of a vendor, the vendor order, the name check against the list's
// modules of the same server, the port data a save sends, the input poll's request, the states
// its reply gives and its pace, the time servers a capability record offers, and the steps of a
// save (refused, nothing changed, connection test first, at once) with its restart flag.
// Statics only; any thread but IsNameTaken, which reads the list's model (GUI thread).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <json/json.h>

#include <string>

class QAbstractItemModel;

class IOModuleEditorRules
{
public:
    IOModuleEditorRules() = delete;

    // The vendor a new module starts with.
    static constexpr const char *kDefaultVendor = "AXIS";
    // The least time between the starts of two input polls of one editor, and the wait after a
    // failed one.
    static constexpr int kPollPaceMs = 1000;
    static constexpr int kPollRetryMs = 10000;
    static constexpr int kPollTimeoutMs = 10000;

    // What the device page holds.
    struct Device
    {
        int id = 0;
        QString name;
        QString ip;
        QString port;  // the field's text
        QString vendor;
        QString model;
        QString account;
        QString password;
    };
    // The port text as a decimal number; 0 when it is none.
    static int PortOf(const QString &text);
    // {"id", "ip", "port", "userName", "passWord", "model": vendor, one blank, model}.
    static Json::Value TestConnParams(const Device &device);
    // {"Id", "IP", "Port", "User", "Pass", "Vendor", "Model"}.
    static Json::Value EnumPortParams(const Device &device);
    // The port list of a listed module: "Id" is its id on its recording server when it has an
    // owner server, else its id; no account.
    static Json::Value EnumPortParamsOfRecord(int id, int ownerCrvId, int idOnRecServer, const QString &hostname,
                                              int port, const QString &vendor, const QString &model);
    // {"Id", "Vendor", "Model"}.
    static Json::Value CamPairingParams(const Device &device);
    // The capability record's "defPort" when not empty; else "1025" for "Advantech" (exactly),
    // else "80".
    static QString DefaultPort(const QString &vendor, const Json::Value &cap);
    // Lower-case order.
    static bool CaseInsensitiveLessThan(const QString &a, const QString &b);
    static QStringList SortedVendors(QStringList vendors);

    // Whether another module of the same server has this name (exactly): a new module (id 0) is
    // refused a name any listed module of its server has, a listed module only another's, never
    // its own; no model refuses nothing.
    static bool IsNameTaken(const QAbstractItemModel *model, const QString &name, int moduleId, int ownerCrvId);

    // One port row.
    struct Port
    {
        int idx = 0;
        QString name;
        int type = 3;  // 3 input, 1 output
        bool keep = false;
        bool trigger = false;  // "Activate Output" checked
        int normal = 0;        // 0 open, 1 grounded
    };
    // Whether a row's normal state is sent: keep box unchecked, and the record lets a normal
    // state or a type be set ("setDICap", "setDOCap", "IONum" above 0).
    static bool IsNormalStateSent(bool keep, const Json::Value &cap);
    // The "DIOdata" of a save: per row "idx", "name", "type", "keep", "trigger_state" (an
    // existing module only), "normal" (a new module always, else by IsNormalStateSent).
    static Json::Value PortData(const QList<Port> &ports, bool existing, const Json::Value &cap);
    // A port record's row: "name" (else "IO Port n"), "io_type" (3 when missing or 0),
    // "normal_state" (0 when negative or missing), "keep_setting", "trigger_state".
    static Port PortOfRecord(int idx, const Json::Value &record);

    // {"Id", "list": [{"idx", "trigger"}], "timeOut"} with the inputs' shown triggers (1 active).
    static Json::Value PollingDIParams(int moduleId, const QList<QPair<int, int>> &triggers);
    // The trigger state of each input row a poll reply names, by port index: the reply's
    // "trigger" (-1 when no number); entries of an unknown index or of an output change nothing.
    static QMap<int, int> PollTriggers(const Json::Value &reply, const QMap<int, int> &typeOfIdx);
    // How long after now the next poll starts: at least kPollPaceMs after the last start, and
    // kPollRetryMs after a failed poll.
    static qint64 NextPollDelay(qint64 lastStartMs, qint64 nowMs, bool failed);

    // The time servers a capability record offers ("ntpServerList" names, empty ones skipped);
    // none when it has no "ntpCap".
    static QStringList TimeServers(const Json::Value &cap);

    // What a Save press does.
    enum SAVE_STEP : int
    {
        SAVE_REFUSED = 0,         // a device field or a port row is invalid
        SAVE_NOTHING_CHANGED = 1,
        SAVE_TEST_FIRST = 2,      // the vendor or the model changed: a connection test first
        SAVE_NOW = 3,
    };
    struct Dirty
    {
        bool device = false;
        bool port = false;
        bool pairing = false;
        bool advanced = false;
        bool vendorOrModel = false;
    };
    static SAVE_STEP SaveStep(bool legal, const Dirty &dirty);
    // The server restarts the module's connection when the device or the time server changed;
    // also when the save follows a connection test.
    static bool RestartFlag(const Dirty &dirty);
    // The "Save" parameters of an edited module, in the server's order; "passWord" is the one to
    // encrypt. A null camPairing leaves "CamPairing" out (the server keeps the pairings: an empty
    // list would clear them).
    static Json::Value SaveParams(const Device &device, const Json::Value &portData, const Json::Value &camPairing,
                                  bool ntpEnable, const QString &timeServer, bool restart);
    // Compact JSON without "passWord", "Pass" or "password".
    static std::string LogText(const Json::Value &params);

    // The "Save" parameters of the add wizard from its fields ("ServerId", "DevInfo", "IOPort",
    // "CamPair", "Adv"): "id" 0, "ownerCrvId" the chosen server on a central host (else 0),
    // "enabled", "status" 0, "actFromHost", "DIOdata" and "CamPairing" (arrays, empty when a
    // field holds none), "ntpEnable" false and "timeServer" empty; then the device's members and
    // the time server's over them. No "blRestart".
    static Json::Value WizardSaveParams(const QVariantMap &fields, bool cmsHost, bool cmsPaired);

    // The LAN search: the wait between two result polls, the longest a search is polled for, the
    // results one reply gives at most and the bytes of a result's text.
    static constexpr int kSearchPollMs = 1000;
    static constexpr qint64 kSearchLimitMs = 120000;
    static constexpr Json::ArrayIndex kMaxSearchResults = 4096;
    static constexpr int kMaxSearchTextBytes = 256;
    // One found module as the result table shows it.
    struct SearchResult
    {
        QString vendor;
        QString model;
        QString ip;
        QString port;  // its decimal text, "N/A" for none
        QString mac;
    };
    // One element of "moduleList": "vendor", "model" and "mac" (texts, "N/A" when missing), "ip"
    // (empty when missing: such a result is dropped) and "port" (a number; 0 or none is "N/A").
    static SearchResult ReadSearchResult(const Json::Value &element);
    // An "InfoGet" reply: false (nothing read) without an array "moduleList" and a bool
    // "searchStatus". Else count is the list's size (every element counts for the next offset),
    // results its elements with an address (at most kMaxSearchResults) and searching the status.
    static bool ReadSearchReply(const Json::Value &data, QList<SearchResult> &results, int &count, bool &searching);
    // What the search hands to the device page: "vendor", "model", "ip" and "port" (a port shown
    // as "N/A" gives "80").
    static QVariantMap SearchSelection(const SearchResult &result);

    // One port's camera pairing.
    struct Pairing
    {
        int moduleId = 0;
        int portIdx = 0;
        bool enabled = false;
        int camCrvId = 0;  // the server that owns the camera, 0 the signed-in one
        int camId = 0;     // 0 for none
    };
    // The records of a "GetCamPairing" answer (an array; anything else has none), at most
    // kMaxPorts of them, each at its position; an element that is no object has the defaults.
    static constexpr Json::ArrayIndex kMaxPairings = 256;
    static QList<Pairing> ReadPairings(const Json::Value &data);
    // {"iomodule_id", "port_idx", "blEnablePairing", "cam_owner_crv_id", "cam_id"}.
    static Json::Value PairingRecord(const Pairing &pairing);
    // The server a port's camera is chosen from, and whether the operator chooses it: a module of
    // the signed-in server (ownerCrvId 0) on a central host takes the record's server and shows
    // the choice; any other module pairs only with its own server's cameras.
    static QPair<int, bool> PairingServer(int ownerCrvId, bool cmsHost, const Pairing &record);
};
