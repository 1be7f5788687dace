#pragma once
// Journal categories, levels and time units to and from the names and flags of the stored
// journal configuration ("LoggingConfig"): names of DebugLogger's enumerations, exact and
// case-sensitive. Any thread.

#include <QSet>
#include <QString>

#include "core/JournalDefs.h"

class ClientSettingsConvert
{
public:
    // Journal categories whose levels are not stored: USB, LUMENBOX, DEBUGTOOL.
    static const QSet<int> &LogCategClientDisable();

    // True for milliseconds (time unit 2).
    static bool MapBoolFromTimeUnit(JOURNAL_TIME_UNIT unit);
    static JOURNAL_TIME_UNIT MapTimeUnitFromBool(bool milliseconds);

    // The name of a journal category or level; a number without a client value takes the
    // name of client value 0 ("ACTRULE", "LOG_DISABLE").
    static QString MapLogCategToString(LOG_CATEG category);
    static QString MapLogLevelToString(LOG_LEVEL level);
    // The journal number of a name: the first (lowest) journal number mapped to the name's
    // client value. An unknown name, or one no journal number maps to, gives 0 with *known
    // (when given) false.
    static LOG_CATEG MapStringToLogCateg(const QString &name, bool *known = nullptr);
    static LOG_LEVEL MapStringToLogLevel(const QString &name, bool *known = nullptr);
};
