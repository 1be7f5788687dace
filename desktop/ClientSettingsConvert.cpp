/*
 * Translates between journal numbers and enumeration names in two hops: DebugLogger's maps lead
 * from a journal number to a client value, and Qt's meta-enum leads from that value to its name.
 * NameOf takes the hops forwards and NumberOf backwards; the public conversions pick the
 * enumeration and the map. An unknown name and a real 0 both come back as 0, so only the known
 * flag tells them apart.
 */
#include "desktop/ClientSettingsConvert.h"

#include <QMap>
#include <QMetaEnum>

#include "desktop/DebugLogger.h"

namespace ClientSettingsConvertFile {

QString NameOf(const QMetaEnum &names, const QMap<int, int> &map, int number)
{
    return QString::fromLatin1(names.valueToKey(map.value(number, 0)));
}

int NumberOf(const QMetaEnum &names, const QMap<int, int> &map, const QString &name, bool *known)
{
    const int value = names.keyToValue(name.toUtf8().constData());
    // keyToValue gives -1 for a name the enumeration lacks, so such a name skips the search.
    if (value >= 0) {
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // QMap iterates in ascending key order: were 3 and 7 both mapped to 5, the name of 5
            // would give 3.
            if (it.value() == value) {
                if (known)
                    *known = true;
                return it.key();
            }
        }
    }
    if (known)
        *known = false;
    return 0;
}

const QMetaEnum &CategoryNames()
{
    static const QMetaEnum names = QMetaEnum::fromType<DebugLogger::VTRYC_LOG_CATEGORY>();
    return names;
}

const QMetaEnum &LevelNames()
{
    static const QMetaEnum names = QMetaEnum::fromType<DebugLogger::VTRYC_LOG_LEVEL>();
    return names;
}

}  // namespace ClientSettingsConvertFile

const QSet<int> &ClientSettingsConvert::LogCategClientDisable()
{
    static const QSet<int> set{LOG_CATEG_USB, LOG_CATEG_LUMENBOX, LOG_CATEG_DEBUGTOOL};
    return set;
}

bool ClientSettingsConvert::MapBoolFromTimeUnit(JOURNAL_TIME_UNIT unit)
{
    // Any unit other than milliseconds gives false, which MapTimeUnitFromBool turns into seconds.
    return unit == JOURNAL_TIME_UNIT_MILLISECOND;
}

JOURNAL_TIME_UNIT ClientSettingsConvert::MapTimeUnitFromBool(bool milliseconds)
{
    return milliseconds ? JOURNAL_TIME_UNIT_MILLISECOND : JOURNAL_TIME_UNIT_SECOND;
}

QString ClientSettingsConvert::MapLogCategToString(LOG_CATEG category)
{
    using namespace ClientSettingsConvertFile;
    return NameOf(CategoryNames(), DebugLogger::LogCategEnumMap(), category);
}

QString ClientSettingsConvert::MapLogLevelToString(LOG_LEVEL level)
{
    using namespace ClientSettingsConvertFile;
    return NameOf(LevelNames(), DebugLogger::LogLevelEnumMap(), level);
}

LOG_CATEG ClientSettingsConvert::MapStringToLogCateg(const QString &name, bool *known)
{
    using namespace ClientSettingsConvertFile;
    return static_cast<LOG_CATEG>(NumberOf(CategoryNames(), DebugLogger::LogCategEnumMap(), name, known));
}

LOG_LEVEL ClientSettingsConvert::MapStringToLogLevel(const QString &name, bool *known)
{
    using namespace ClientSettingsConvertFile;
    return static_cast<LOG_LEVEL>(NumberOf(LevelNames(), DebugLogger::LogLevelEnumMap(), name, known));
}
