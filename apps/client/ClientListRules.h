#pragma once
// The rules of the connected-clients list and its remote edit, without their windows: the texts
// of a login record's name cell, which client types a row may be configured for (a remote edit)
// or take a decoder firmware update, which have a second monitor or a full-screen choice, the
// layouts a remote edit offers, and the question asked before connections are ended.
//
// Ending a connection ends every connection of the same account on the server, so the question
// is always asked: for the signed-in user's own account (any selected row with that account,
// compared exactly) the own-connection question, else one that names each selected row's user and
// client type. Records are hostile: members of another type read as missing. No state; GUI thread
// (the string table).

#include <QList>
#include <QPair>
#include <QString>

namespace Json {
class Value;
}

class ClientListRules
{
public:
    // A selected row as the kill question sees it.
    struct Row
    {
        QString user;      // the record's raw "user"
        QString userText;  // as the list shows it (dual authorisation marked)
        QString typeText;  // as the list shows it ("(Me)" marked)
    };

    ClientListRules() = delete;

    // "client_name" for a type that has a name, else "--".
    static QString NameText(const Json::Value &record);
    // The client kind as ClientStatusStore names it ("(Me)" marked); "--" for a kind this client
    // does not know (a newer kind of client).
    static QString TypeText(const Json::Value &record);
    // Every type but 4, 5, 6, 10 and 11 (the phone apps and the archiving server).
    static bool IsConfigurableType(int type);
    // The two decoder-device models, 2 and 3.
    static bool IsFirmwareType(int type);
    // The decoder-device models, 2 and 3, show two monitors.
    static bool HasSecondMonitor(int type);
    // Types 1, 2, 3, 7, 8 and 9 run their live view full screen on request.
    static bool HasFullScreenChoice(int type);
    // The live-view layouts a "LoadProfile" reply grants, as (name, id) in reply order: entries
    // of "authLayoutList" of "type" 4 in the live view's group ("groupingId" 0) with "access"
    // true, an "objId" of 0 or more. At most kMaxLayouts entries are read; a reply without the list gives
    // none.
    static constexpr int kMaxLayouts = 4096;
    static QList<QPair<QString, int>> OfferedLayouts(const Json::Value &profile);
    // The question before the rows' connections end; empty for no rows (nothing to ask).
    static QString KillQuestion(const QList<Row> &rows, const QString &signedInUser);
};
