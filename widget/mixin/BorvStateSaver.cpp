/*
 * Fills the two snapshots through the page's SaveState() and writes the differences CompareState()
 * finds to the journal.
 */
#include "widget/mixin/BorvStateSaver.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"

void BorvStateSaver::SaveCurrentState()
{
    SaveState(m_currentState);
}

void BorvStateSaver::SaveOriginalState()
{
    SaveState(m_originalState);
    // Stays false when the page wrote no values.
    m_originalTaken = !m_originalState.isEmpty();
}

QHash<QString, QVariant> BorvStateSaver::ExportState()
{
    SaveCurrentState();
    return m_currentState;
}

void BorvStateSaver::LogDifference(const QString &key, const QVariant &original,
                                   const QVariant &current) const
{
    const QByteArray name = key.toUtf8();
    // Tested before either value is turned into text; for a secret key only its name is logged.
    if (VTRYJson::IsSecretMemberName(name.toStdString())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "State '%s' is different", name.constData());
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "State '%s' is different, (ori, cur) = ('%s', '%s')",
             name.constData(), original.toString().toUtf8().constData(),
             current.toString().toUtf8().constData());
}

// Counterparts of the extern template lines in the header: dropping one here alone can leave its
// users without a definition at link time.
template bool BorvStateSaver::CompareState<QString>(const QString &);
template bool BorvStateSaver::CompareState<QDateTime>(const QString &);
template bool BorvStateSaver::CompareState<bool>(const QString &);
template bool BorvStateSaver::CompareState<int>(const QString &);
