/*
 * Works down a table keyed by sender and then by signal index, and finishes when it is empty.
 * AddSignal stores each connection under its key; the watched signals all arrive at one slot,
 * which asks Qt who called, removes that entry and tests for the end.
 */
#include "apps/videoanalytics/SignalCollector.h"

#include <QByteArray>

#include "core/JournalSender.h"

SignalCollector::SignalCollector(QObject *parent) : QObject(parent) {}

SignalCollector::~SignalCollector() = default;

bool SignalCollector::AddSignal(const char *signal, QObject *sender)
{
    const QByteArray named(signal ? signal : "");
    // SIGNAL() writes a code character before the signature.
    const int index = sender && named.size() > 1 && named.at(0) == '2'
                          ? sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(named.constData() + 1))
                          : -1;
    if (index < 0) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "No signal [%s] to wait for on [%s]", named.constData(),
                 sender ? sender->metaObject()->className() : "no sender");
        return false;
    }
    // The slot takes no arguments, so a signal with any parameters can be connected to it.
    const QMetaObject::Connection connection = connect(sender, signal, this, SLOT(SlotReviceSignal()));
    if (!connection)
        return false;
    QHash<int, QMetaObject::Connection> &signals_ = m_pending[sender];
    if (signals_.contains(index)) {
        // Watched already: one connection is enough for it to count once.
        disconnect(connection);
        return true;
    }
    signals_.insert(index, connection);
    return true;
}

int SignalCollector::PendingCount() const
{
    int count = 0;
    for (const auto &signals_ : m_pending)
        count += signals_.size();
    return count;
}

void SignalCollector::SlotReviceSignal()
{
    // Both calls give an answer only while a signal is being delivered; a plain call of this slot
    // finds no entry and changes nothing.
    QObject *from = sender();
    const int index = senderSignalIndex();
    auto found = m_pending.find(from);
    if (found == m_pending.end())
        return;
    const auto connection = found->find(index);
    if (connection == found->end())
        return;
    // The connection is read from the entry, so it must be cut before the entry is erased.
    disconnect(connection.value());
    found->erase(connection);
    // A sender left with an empty inner table would keep m_pending from ever being empty.
    if (found->isEmpty())
        m_pending.erase(found);
    if (m_pending.isEmpty()) {
        emit SigAllFinished();
        deleteLater();
    }
}
