#pragma once
// The entries of a context menu that its owner makes only when first needed: entries, separators
// and text changes asked for before the menu exists wait here, in order, and are made in it when
// it is made, as they would have been in a menu made at once. A reference or a receiver handed in
// and deleted since acts as it would have: the entry never shows, its clicks go nowhere (a menu
// made at once would have lost the connection with the receiver). GUI thread only.

#include <QByteArray>
#include <QList>
#include <QPointer>

#include <functional>

#include "strings/StrTable.h"

class BorvContextMenu;
class QObject;
class QWidget;

class BorvPendingMenuEntries
{
public:
    // As BorvContextMenu::AddAction: clicks go to slot of receiver (the menu's owner when null).
    void AddAction(StrTable::StringID id, const char *slot, QWidget *reference, QObject *receiver);
    void AddAction(StrTable::StringID id, const char *slot, std::function<bool()> predicate, QObject *receiver);
    void AddSeparator();
    void ChangeActionText(StrTable::StringID from, StrTable::StringID to);
    bool IsEmpty() const { return m_entries.isEmpty(); }
    void Clear() { m_entries.clear(); }
    // Makes the waiting entries in the menu, in order, and forgets them.
    void MakeIn(BorvContextMenu *menu);

private:
    struct Entry
    {
        enum Kind
        {
            Action,
            Separator,
            Rename,
        };
        Kind kind = Action;
        StrTable::StringID id = StrTable::StringID(0);
        StrTable::StringID to = StrTable::StringID(0);
        QByteArray slot;
        QPointer<QWidget> reference;
        bool hadReference = false;
        QPointer<QObject> receiver;
        bool hadReceiver = false;
        std::function<bool()> predicate;
    };
    QList<Entry> m_entries;
};
