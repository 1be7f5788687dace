#pragma once
// Entries of a context menu kept until the menu is made. A menu is a hidden window that its
// owner's window polishes at every show, entries and all, and most row menus are never opened;
// their owners make the menu at the first right press or when asked for it, and put these in.
//
// Contract: MoveTo adds the entries to the menu in the order they were added, then forgets
// them. Each acts as it would have had it been added to the menu at once: its clicks reach no
// receiver deleted since (the entry stays), and an entry whose reference widget was deleted
// never shows. GUI thread only.

#include <functional>
#include <vector>

#include "strings/StrTable.h"

class BorvContextMenu;
class QObject;
class QWidget;

class BorvPendingMenuEntries
{
public:
    BorvPendingMenuEntries();
    ~BorvPendingMenuEntries();
    BorvPendingMenuEntries(const BorvPendingMenuEntries &) = delete;
    BorvPendingMenuEntries &operator=(const BorvPendingMenuEntries &) = delete;

    // As BorvContextMenu::AddAction and AddSeparator take them.
    void AddAction(StrTable::StringID id, const char *slot, QWidget *reference, QObject *receiver);
    void AddAction(StrTable::StringID id, const char *slot, std::function<bool()> enabled, QObject *receiver);
    void AddSeparator();

    void MoveTo(BorvContextMenu *menu);
    void Clear();

private:
    struct Entry;
    std::vector<Entry> m_entries;
};
