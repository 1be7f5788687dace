#pragma once
// The rules of the I/O module list, window-free so that a table test drives them: the filter,
// the category counts and their entry order, the records of a category entry, the button states
// of a selection, the "iomlist" of a command, and what a row shows (its title parts, texts and
// port table). Records are those IOModuleReader keeps. Statics only; any thread, except the
// server names, which the server list store gives (GUI thread).

#include <QColor>
#include <QList>
#include <QModelIndexList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <json/json.h>

#include <functional>
#include <string>

class IOModuleRules
{
public:
    IOModuleRules() = delete;

    static constexpr const char *kStatusCateg = "iomodule_status";
    static constexpr const char *kBrandCateg = "iomodule_brand";
    static constexpr const char *kUnrecognizedBrand = "unrecognized";

    // The name of a server by id, for the filter and the rows (the server list store's by default).
    using ServerNameFn = std::function<QString(int)>;
    static QString ServerName(int serverId);

    // Whether a module passes the filter text: "hostname", "name", "model", "vendor", the name of
    // its owner server, and "unknown" for the address "0.0.0.0", each searched ignoring case. An
    // empty text passes every module.
    static bool IsFilterAccepted(const Json::Value &module, const QString &filter, const ServerNameFn &serverName);
    // The modules that pass, in the order given.
    static Json::Value FilterModules(const Json::Value &modules, const QString &filter,
                                     const ServerNameFn &serverName);
    // The same as positions in modules (the list keeps these: no record is copied). The server
    // names are asked once per server.
    static QVector<int> FilterIndexes(const Json::Value &modules, const QString &filter,
                                      const ServerNameFn &serverName);

    // The status entry that counts a module: "1", "3" or "7", "12" for every other status.
    static std::string StatusEntryOf(const Json::Value &module);
    // The counts with every entry at 0: {"iomodule_status": {"-1", "1", "3", "7", "12"},
    // "iomodule_brand": {"-1"}, "total"}.
    static Json::Value CreateEmptyCateg();
    static Json::Value CountCategByJson(const Json::Value &filtered);
    // The counts of the modules at those positions.
    static Json::Value CountCategOf(const Json::Value &modules, const QVector<int> &indexes);
    // What the counts and the entries read of a module, read once per record change.
    struct Keys
    {
        int id = 0;
        int statusEntry = 12;  // 1, 3, 7 or 12
        // The brand entry: the "vendor", "unrecognized" for a module that names none.
        std::string vendor;
        // What the filter searches besides the owner server's name: host name, name, model,
        // vendor, and "unknown" for the address 0.0.0.0.
        QStringList texts;
        int ownerCrvId = 0;
    };
    static Keys KeysOf(const Json::Value &module);
    // The keys of every record, in order (any thread).
    static QVector<Keys> KeysOfAll(const Json::Value &modules);
    // The records read in place as IOModuleReader::TakeModules reads them, and their keys (any
    // thread): a long list is read in parts on several threads, each record and its keys by one.
    static QVector<Keys> TakeModulesWithKeys(Json::Value &modules);
    // FilterIndexes over the keys: the same positions, no record read.
    static QVector<int> FilterKeys(const QVector<Keys> &keys, const QString &filter, const ServerNameFn &serverName);
    static Json::Value CountKeys(const QVector<Keys> &keys, const QVector<int> &indexes);
    static QVector<int> EntryOfKeys(const QVector<Keys> &keys, const QVector<int> &indexes, const std::string &categ,
                                    const std::string &entry);
    // The rule the counts pass (in the rule language of VTRYJson::Validate).
    static Json::Value GetJsonCategRule();
    // The modules of one entry of a category ("-1" all), in the order given.
    static Json::Value RecordsOfEntry(const Json::Value &filtered, const std::string &categ, const std::string &entry);
    // The positions (among indexes) of the modules of one entry.
    static QVector<int> EntryIndexes(const Json::Value &modules, const QVector<int> &indexes, const std::string &categ,
                                     const std::string &entry);
    // Entry order by status: 1, 3, 7, then the rest (also "-1" and "12") as equals.
    static bool CategoryCompareStatus(std::string a, std::string b);
    // Entry order by brand: byte order, "unrecognized" after every other key.
    static bool CategoryCompareBrand(std::string a, std::string b);

    // What a selection allows. edit needs exactly one module; a module whose server is
    // disconnected (status 10) allows nothing, but for Edit of that one module alone, which
    // explains why it cannot be edited.
    struct Privileges
    {
        bool addDel = false;  // operation 22
        bool edit = false;    // operation 21
        bool manager = false;
    };
    struct ButtonStates
    {
        bool add = false;
        bool del = false;
        bool edit = false;
        bool enableMenu = false;
        bool enable = false;
        bool disable = false;
        bool operator==(const ButtonStates &o) const
        {
            return add == o.add && del == o.del && edit == o.edit && enableMenu == o.enableMenu &&
                   enable == o.enable && disable == o.disable;
        }
    };
    struct Selected
    {
        int status = 3;
        bool enabled = false;
    };
    static ButtonStates ButtonRule(const Privileges &privileges, const QList<Selected> &selected);
    // The selected rows' values.
    static QList<Selected> SelectedOf(const QModelIndexList &rows);
    // {"iomlist": the ids as decimal text joined with ","}.
    static Json::Value CommandParams(const QList<int> &ids);

    // One line of a row's port table.
    struct PortRow
    {
        QString name;
        QString type;
        bool active = false;
    };
    static QString CvtIOTypeToStr(int ioType);
    static QList<PortRow> GetTableContent(const Json::Value &ports);
    // The status cell: "<span style="color:%1">%2</span>" in the active or inactive colour.
    static QString GetStatusRichText(bool active, const QString &activeColour, const QString &inactiveColour);

    // The title line's parts: the name (or "Unknown") and, unless the status is 1, the status
    // text ("Unknown" for 10). Colours by kind.
    enum TEXT_KIND : int
    {
        TEXT_NORMAL = 0,
        TEXT_ERROR = 1,
        TEXT_MUTED = 2,
    };
    struct TitleParts
    {
        QString name;
        TEXT_KIND nameKind = TEXT_NORMAL;
        bool statusShown = false;
        QString status;
        TEXT_KIND statusKind = TEXT_MUTED;
    };
    static TitleParts GetTitleParts(int status, const QString &name);
    // "hostname:port", "I/O Port:n" and "[server name]".
    static QString GetDescText(const QString &hostname, int port);
    static QString GetTitleRightText(int portCount);
    static QString GetDescRightText(const QString &serverName);
    // The height of an expanded row with n ports, from its parts' heights.
    struct Heights
    {
        int row = 0, gap = 0, modelLine = 0, titleGap = 0, title = 0, tableRow = 0, gridLine = 0, bottom = 0;
    };
    static int ExpandedHeight(const Heights &heights, int portCount);
};
