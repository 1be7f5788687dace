#pragma once
// The speaker list's rules, apart from its widgets so that tests and the gallery ask them
// directly: the record members and how a record becomes a row (IPSPEAKER_ITEM_ROLE), the status
// category's rule, empty data and order, which buttons a selection enables, which ids a command
// sends, the editor's data object of a row and the vendor and model list of "EnumVendorModel".
//
// Everything a server sends is read with JsonIn: a member of another type is a missing one and
// gives its default (0, false, an empty text); texts are cut to kMaxTextBytes and a list keeps at
// most kMaxSpeakers records. The password goes only into IPSPK_ROLE_PASSWORD and the editor data
// object; RecordForLog leaves it out. Nothing here keeps state; any thread.

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QSet>
#include <QString>

#include <json/json.h>

#include <set>
#include <string>

class JsonMemberIndex;
class QStandardItem;

class IpSpeakerRules
{
public:
    static constexpr const char *kStatusCateg = "ipspeaker_status";
    static constexpr int kMaxSpeakers = 5000;
    static constexpr int kMaxVendorModels = 5000;
    static constexpr size_t kMaxTextBytes = 1024;

    IpSpeakerRules() = delete;

    // The 26 members of a speaker record the list's store is told about.
    static const std::set<std::string> &Fields();
    // Writes the record table's roles into the item (a role whose value is unchanged is left
    // alone); the expanded and snapshot roles are left alone.
    static void FillItem(QStandardItem *item, const Json::Value &record);
    // The same from the record's members indexed once (each role a hash lookup).
    static void FillItem(QStandardItem *item, const JsonMemberIndex &record);
    // The record as the journal may show it: without "password".
    static Json::Value RecordForLog(const Json::Value &record);
    // The status category entry of a record's "status" (SpeakerUtils::MapStatusToSpeakerListEntry).
    static int EntryOf(const Json::Value &record);
    static int EntryOf(const JsonMemberIndex &record);

    // The count reply's rule: an object with "ipspeaker_status" an object.
    static Json::Value GetJsonCategRule();
    // {"ipspeaker_status": {"-1": 0}, "total": 0}.
    static Json::Value CreateEmptyCateg();
    // Entry keys "0" to "3" first, in that order; any other key after them.
    static bool StatusCategCompare(std::string a, std::string b);

    // One selected row, as the button rules and the commands read it.
    struct Row
    {
        int id = 0;
        int status = 0;
        int statusFlags = 0;
        bool enabled = false;
    };
    static Row RowOf(const QModelIndex &index);

    // What the signed-in user may do: each needs the manager privilege and the operation.
    struct Privileges
    {
        bool edit = false;       // 58
        bool addDelete = false;  // 59
        bool enable = false;     // 60
    };
    static Privileges CurrentPrivileges();

    struct ButtonStates
    {
        bool del = false;
        bool edit = false;
        bool enableMenu = false;
        bool enable = false;
        bool disable = false;
    };
    // The states of Delete, Edit, the Enable menu and its two entries for the selected rows (in
    // selection order). A row of status 10 blocks the selection; a row with status flags counts
    // neither as enabled nor as disabled.
    static ButtonStates ButtonRule(const QList<Row> &rows, const Privileges &privileges);
    // Whether Edit may open the editor on the selection: one row, no status flags, not activating.
    static bool IsEditable(const QList<Row> &rows);

    // The "ipSpeakerIds" of a command ("Enable", "Disable", "Delete") over the selected rows: rows
    // with flags 0x04, 0x08, 0x10 or 0x20 left out; Enable takes the disabled rows, Disable the
    // enabled ones, Delete all; decimal ids joined by ",".
    static QString ChosenIds(const QString &method, const QList<Row> &rows);

    // The speaker editor's data object of a row; null for an invalid index.
    static Json::Value EditorData(const QModelIndex &index);

    // The (vendor, model) pairs of an "EnumVendorModel" reply's "speaker", in reply order.
    static QList<QPair<QString, QString>> ReadVendorModels(const Json::Value &data);
};
