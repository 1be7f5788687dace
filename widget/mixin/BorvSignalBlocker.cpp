/*
 * Mutes objects from construction to destruction and remembers in m_saved the blocked flag each
 * had before. Guards can therefore nest: an object already muted by an outer guard stays muted
 * when the inner one ends.
 */
#include "widget/mixin/BorvSignalBlocker.h"

#include <QObject>

#include "core/JournalSender.h"

BorvSignalBlocker::BorvSignalBlocker(QObject *object)
{
    Block(object);
}

BorvSignalBlocker::BorvSignalBlocker(QList<QObject *> &objects)
{
    for (QObject *object : objects) {
        Block(object);
    }
}

BorvSignalBlocker::~BorvSignalBlocker()
{
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        it.key()->blockSignals(it.value());
    }
}

void BorvSignalBlocker::Block(QObject *object)
{
    if (!object) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Use signal blocker with null qobject");
        return;
    }
    const bool wasBlocked = object->blockSignals(true);
    // An object listed twice keeps the state it had before the first block.
    if (!m_saved.contains(object)) {
        m_saved.insert(object, wasBlocked);
    }
}
