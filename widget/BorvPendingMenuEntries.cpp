/*
 * Records requests for a context menu and replays them in order once MakeIn is given the menu.
 * Text changes wait in the same list as entries, so a rename runs after the entries requested
 * before it. References and receivers are watched, not owned.
 */
#include "widget/BorvPendingMenuEntries.h"

#include "widget/BorvContextMenu.h"

void BorvPendingMenuEntries::AddAction(StrTable::StringID id, const char *slot, QWidget *reference,
                                       QObject *receiver)
{
    Entry entry;
    entry.id = id;
    // QByteArray copies the name, so the caller's string need not outlive this call; a null slot
    // becomes empty and turns back into null in MakeIn.
    entry.slot = slot;
    entry.reference = reference;
    // A QPointer turns null when its object is deleted, so only this flag tells a deleted
    // reference from one never given.
    entry.hadReference = reference != nullptr;
    entry.receiver = receiver;
    entry.hadReceiver = receiver != nullptr;
    m_entries.append(std::move(entry));
}

void BorvPendingMenuEntries::AddAction(StrTable::StringID id, const char *slot, std::function<bool()> predicate,
                                       QObject *receiver)
{
    Entry entry;
    entry.id = id;
    entry.slot = slot;
    entry.predicate = std::move(predicate);
    entry.receiver = receiver;
    entry.hadReceiver = receiver != nullptr;
    m_entries.append(std::move(entry));
}

void BorvPendingMenuEntries::AddSeparator()
{
    Entry entry;
    entry.kind = Entry::Separator;
    m_entries.append(std::move(entry));
}

void BorvPendingMenuEntries::ChangeActionText(StrTable::StringID from, StrTable::StringID to)
{
    Entry entry;
    entry.kind = Entry::Rename;
    entry.id = from;
    entry.to = to;
    m_entries.append(std::move(entry));
}

void BorvPendingMenuEntries::MakeIn(BorvContextMenu *menu)
{
    // Taken out first, so the list ends up empty even when menu is null, and a request made during
    // the loop waits for the next call.
    const QList<Entry> entries = std::move(m_entries);
    m_entries.clear();
    if (!menu) {
        return;
    }
    for (const Entry &entry : entries) {
        switch (entry.kind) {
            case Entry::Separator:
                menu->AddSeparator();
                break;
            case Entry::Rename:
                menu->ChangeActionText(entry.id, entry.to);
                break;
            case Entry::Action: {
                // A receiver gone would fall back to the menu's owner: the clicks go nowhere instead.
                const char *slot = entry.slot.isEmpty() || (entry.hadReceiver && !entry.receiver)
                                       ? nullptr
                                       : entry.slot.constData();
                QObject *receiver = entry.receiver.data();
                if (entry.hadReference) {
                    if (entry.reference) {
                        menu->AddAction(entry.id, slot, entry.reference.data(), receiver);
                    } else {
                        menu->AddAction(entry.id, slot, std::function<bool()>([] { return false; }), receiver);
                    }
                } else if (entry.predicate) {
                    menu->AddAction(entry.id, slot, entry.predicate, receiver);
                } else {
                    // The cast picks the QWidget overload; a bare nullptr would fit std::function
                    // as well.
                    menu->AddAction(entry.id, slot, static_cast<QWidget *>(nullptr), receiver);
                }
                break;
            }
        }
    }
}
