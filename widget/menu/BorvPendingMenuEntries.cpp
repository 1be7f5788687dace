/*
 * Records each AddAction or AddSeparator call as an Entry and replays them on the real menu in
 * MoveTo. Widgets and receivers are held through QPointer, so their deletion in between is noticed
 * at the replay, where the entry is adapted instead of passing a dangling pointer.
 */
#include "widget/menu/BorvPendingMenuEntries.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include "widget/menu/BorvContextMenu.h"

struct BorvPendingMenuEntries::Entry
{
    enum Kind { kReference, kPredicate, kSeparator };
    Kind kind = kReference;
    StrTable::StringID id = StrTable::StringID(0);
    QByteArray slot;
    QPointer<QWidget> reference;
    // Tells a reference that was never given from one deleted since, as the QPointer is null in
    // both cases; hasReceiver does the same for the receiver.
    bool hasReference = false;
    std::function<bool()> enabled;
    QPointer<QObject> receiver;
    bool hasReceiver = false;
};

BorvPendingMenuEntries::BorvPendingMenuEntries() = default;

// Defined here, where Entry is complete, because destroying the vector needs its full type.
BorvPendingMenuEntries::~BorvPendingMenuEntries() = default;

void BorvPendingMenuEntries::AddAction(StrTable::StringID id, const char *slot, QWidget *reference,
                                       QObject *receiver)
{
    Entry entry;
    entry.id = id;
    // The text is copied, so the caller's string need not outlive the call. A null array stands
    // for no slot.
    entry.slot = slot ? QByteArray(slot) : QByteArray();
    entry.reference = reference;
    entry.hasReference = reference;
    entry.receiver = receiver;
    entry.hasReceiver = receiver;
    m_entries.push_back(std::move(entry));
}

void BorvPendingMenuEntries::AddAction(StrTable::StringID id, const char *slot, std::function<bool()> enabled,
                                       QObject *receiver)
{
    Entry entry;
    entry.kind = Entry::kPredicate;
    entry.id = id;
    entry.slot = slot ? QByteArray(slot) : QByteArray();
    entry.enabled = std::move(enabled);
    entry.receiver = receiver;
    entry.hasReceiver = receiver;
    m_entries.push_back(std::move(entry));
}

void BorvPendingMenuEntries::AddSeparator()
{
    Entry entry;
    entry.kind = Entry::kSeparator;
    m_entries.push_back(std::move(entry));
}

void BorvPendingMenuEntries::MoveTo(BorvContextMenu *menu)
{
    std::vector<Entry> entries;
    // The list is emptied before the menu is called, so a second MoveTo adds nothing twice. A null
    // menu drops the entries too.
    entries.swap(m_entries);
    if (!menu) {
        return;
    }
    for (Entry &entry : entries) {
        if (entry.kind == Entry::kSeparator) {
            menu->AddSeparator();
            continue;
        }
        // A connection made at once would have gone with its receiver.
        const bool receiverGone = entry.hasReceiver && !entry.receiver;
        const char *slot = entry.slot.isNull() || receiverGone ? nullptr : entry.slot.constData();
        QObject *receiver = receiverGone ? nullptr : entry.receiver.data();
        if (entry.kind == Entry::kPredicate) {
            menu->AddAction(entry.id, slot, std::move(entry.enabled), receiver);
        } else if (entry.hasReference && !entry.reference) {
            // A null reference would read as none given, so a predicate that is always false takes
            // its place. The explicit std::function picks that overload.
            menu->AddAction(entry.id, slot, std::function<bool()>([] { return false; }), receiver);
        } else {
            menu->AddAction(entry.id, slot, entry.reference.data(), receiver);
        }
    }
}

void BorvPendingMenuEntries::Clear()
{
    m_entries.clear();
}
