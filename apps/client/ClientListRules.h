#pragma once
// The rules of the connected-clients list, without its window: the texts of a login record's
// name cell, which client types a row may be configured for (a remote edit) or take a decoder
// firmware update, and the question asked before connections are ended.
//
// Ending a connection ends every connection of the same account on the server, so the question
// is always asked: for the signed-in user's own account (any selected row with that account,
// compared exactly) the own-connection question, else one that names each selected row's user and
// client type. Records are hostile: members of another type read as missing. No state; GUI thread
// (the string table).

#include <QList>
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
    // Every type but 4, 5, 6, 10 and 11 (the phone apps and the archiving server).
    static bool IsConfigurableType(int type);
    // The two decoder-device models, 2 and 3.
    static bool IsFirmwareType(int type);
    // The question before the rows' connections end; empty for no rows (nothing to ask).
    static QString KillQuestion(const QList<Row> &rows, const QString &signedInUser);
};
