/*
 * Translates the journal's numeric categories, levels and time units to text and back, checks
 * them, and settles where the journal's files lie. Two constant arrays are the single source of
 * the category and level names. The C-string look-ups index these arrays directly, while the
 * QString look-ups go through hash tables filled from them on first use. The checks that take a
 * name first map it to its value and then apply the range check for values. The folder helpers ask
 * the file system anew on each call and keep no state.
 */
#include "core/JournalUtils.h"

#include <QCoreApplication>
#include <QTimer>

#include <QDir>
#include <QHash>
#include <QStandardPaths>

namespace JournalUtilsPriv {

// The position is the category's value, so the order must follow LOG_CATEG: value 0 is "general",
// value 1 "gib". The empty entry holds the place of a value without a name. A new category needs
// its entry at the same position; one left out at the end would be a null pointer, which the table
// constructor reads through.
const char *const kCategoryNames[LOG_CATEG_TOTAL] = {
    "general",
    "gib",
    "demuxer",
    "demuxperf",
    "streamfifo",
    "layout",
    "liveview",
    "timeline",
    "decoder",
    "taskqueue",
    "camera",
    "media_view",
    "webapi",
    "ptz",
    "cam_status",
    "ui",
    "",
    "notification",
    "borv_player",
    "thread",
    "log",
    "taskbar",
    "jsonvalidate",
    "preview",
    "filter",
    "mf",
    "category",
    "rec",
    "snapshot",
    "performance",
    "system",
    "cms",
    "joystick",
    "actrule",
    "emap",
    "audiopattern",
    "user",
    "borvbaseview",
    "addons",
    "audioout",
    "audiomixer",
    "mouserec",
    "debugtool",
    "door",
    "videoout",
    "iomodule",
    "lumenbox",
    "login",
    "usb",
    "client",
    "lmx_app",
    "websocket",
    "vtrysocket",
    "dewarp",
    "smartsearch",
    "skin",
    "video_analytics",
    "transactions",
    "archiving",
    "home_mode",
    "vtryc_features",
    "journal",
    "download",
    "help",
    "ipspeaker",
    "gpu",
    "dualauth",
    "timeLapse",
    "client_update",
    "QT",
};

// Indexed by level + 1, because the lowest level is -1: "invalid" sits at 0 and level 0 finds
// "alarm" at 1.
const char *const kLevelNames[] = {"invalid", "alarm", "error",  "warning", "notice",
                                   "info",    "debug", "debug2", "debug3",  "total"};

struct NameTables
{
    QHash<int, QString> categoryNames;
    QHash<QString, int> categoryValues;
    QHash<int, QString> levelNames;
    QHash<QString, int> levelValues;
    QHash<int, QString> unitNames;
    QHash<QString, int> unitValues;

    NameTables()
    {
        // Fills both directions together so that they agree. Names have to be distinct: a second
        // insert of the same text would replace the earlier value in categoryValues.
        auto addCategory = [this](int value, const char *name) {
            const QString text = QString::fromUtf8(name);
            categoryNames.insert(value, text);
            categoryValues.insert(text, value);
        };
        addCategory(LOG_CATEG_INVALID, "invalid");
        addCategory(LOG_CATEG_ALL, "all");
        for (int i = 0; i < LOG_CATEG_TOTAL; ++i) {
            // The unnamed category stays out of both tables, so its value maps to a null QString
            // and an empty name maps to no category.
            if (*kCategoryNames[i])
                addCategory(i, kCategoryNames[i]);
        }
        addCategory(LOG_CATEG_TOTAL, "total");
        for (int i = LOG_LEVEL_INVALID; i <= LOG_LEVEL_TOTAL; ++i) {
            const QString text = QString::fromUtf8(kLevelNames[i + 1]);
            levelNames.insert(i, text);
            levelValues.insert(text, i);
        }
        unitNames.insert(JOURNAL_TIME_UNIT_SECOND, QStringLiteral("second"));
        unitNames.insert(JOURNAL_TIME_UNIT_MILLISECOND, QStringLiteral("millisecond"));
        unitValues.insert(QStringLiteral("second"), JOURNAL_TIME_UNIT_SECOND);
        unitValues.insert(QStringLiteral("millisecond"), JOURNAL_TIME_UNIT_MILLISECOND);
    }
};

// Built on the first look-up (most starts make none) and never changed afterwards.
const NameTables &JournalNames()
{
    // The language runs this initialization once even when several threads arrive together; later
    // readers share the constant tables without a lock.
    static const NameTables tables;
    return tables;
}

}  // namespace JournalUtilsPriv

using JournalUtilsPriv::JournalNames;

QString JournalUtils::MapCategory(const LOG_CATEG &category)
{
    return JournalNames().categoryNames.value(category);
}
QString JournalUtils::MapLevel(const LOG_LEVEL &level)
{
    return JournalNames().levelNames.value(level);
}
QString JournalUtils::MapTimeUnit(const JOURNAL_TIME_UNIT &unit)
{
    return JournalNames().unitNames.value(unit);
}

LOG_CATEG JournalUtils::MapCategory(const QString &name)
{
    // The explicit default matters: without it an unknown name would yield 0, which is the
    // category "general". The match is exact, including case.
    return static_cast<LOG_CATEG>(JournalNames().categoryValues.value(name, LOG_CATEG_INVALID));
}

LOG_LEVEL JournalUtils::MapLevel(const QString &name)
{
    // An unknown name must not fall back to 0 either, since that is the level "alarm".
    return static_cast<LOG_LEVEL>(JournalNames().levelValues.value(name, LOG_LEVEL_INVALID));
}

JOURNAL_TIME_UNIT JournalUtils::MapTimeUnit(const QString &name)
{
    return static_cast<JOURNAL_TIME_UNIT>(JournalNames().unitValues.value(name, JOURNAL_TIME_UNIT_NONE));
}

// Touches neither the hash tables nor the heap, and the returned pointer stays valid for the whole
// run. The range check comes before the array access, so an out-of-range value ends at the empty
// string.
const char *JournalUtils::CategoryName(LOG_CATEG category)
{
    if (category >= 0 && category < LOG_CATEG_TOTAL)
        return JournalUtilsPriv::kCategoryNames[category];
    if (category == LOG_CATEG_ALL)
        return "all";
    if (category == LOG_CATEG_INVALID)
        return "invalid";
    if (category == LOG_CATEG_TOTAL)
        return "total";
    return "";
}

const char *JournalUtils::LevelName(LOG_LEVEL level)
{
    if (level >= LOG_LEVEL_INVALID && level <= LOG_LEVEL_TOTAL)
        return JournalUtilsPriv::kLevelNames[level + 1];
    return "";
}

bool JournalUtils::IsValidCategory(const LOG_CATEG &category)
{
    // LOG_CATEG_ALL counts as valid although it is no single category. The range also admits the
    // unnamed category when it is given by value.
    return category >= LOG_CATEG_ALL && category < LOG_CATEG_TOTAL;
}

bool JournalUtils::IsValidCategory(const QString &name)
{
    return IsValidCategory(MapCategory(name));
}

bool JournalUtils::IsValidLevel(const LOG_LEVEL &level)
{
    // The tables also know "invalid" and "total", so a name that maps to a level can still be
    // refused here.
    return level >= LOG_LEVEL_ALARM && level <= LOG_LEVEL_DEBUG3;
}

bool JournalUtils::IsValidLevel(const QString &name)
{
    return IsValidLevel(MapLevel(name));
}

bool JournalUtils::IsValidTimeUnit(const JOURNAL_TIME_UNIT &unit)
{
    return unit == JOURNAL_TIME_UNIT_SECOND || unit == JOURNAL_TIME_UNIT_MILLISECOND;
}

QStringList JournalUtils::GetCategoryNameList()
{
    QStringList names;
    const QHash<int, QString> &categories = JournalNames().categoryNames;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
        // Drops the bounds "invalid" and "total", which are in the table only for mapping.
        if (IsValidCategory(static_cast<LOG_CATEG>(it.key())))
            names.append(it.value());
    }
    return names;
}

QString JournalUtils::GetJournalSharedMemoryKey(const QString &identifier)
{
    // Both arguments go into one arg() call, which replaces the markers in a single pass: a "%2"
    // inside the identifier stays as it is.
    return QStringLiteral("%1.%2").arg(QStringLiteral("Wardex.Journal"), identifier);
}

QString JournalUtils::GetTempJournalDir()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir::fromNativeSeparators(
        QStringLiteral("%1%2%3").arg(desktop, QString(QDir::separator()), QStringLiteral("vntclient_debug")));
}

QString JournalUtils::GetStoreJournalDir()
{
    // Stored journals share the folder and the base name of the live one, so these two alone do
    // not tell them apart.
    return GetTempJournalDir();
}
QString JournalUtils::GetTempJournalName()
{
    return QStringLiteral("localdisplay.log");
}
QString JournalUtils::GetStoreJournalName()
{
    return QStringLiteral("localdisplay.log");
}

bool JournalUtils::DoJournal(const QString &folder)
{
    // The test for an empty name is needed because QDir takes an empty path as the current
    // directory, which exists.
    return !folder.isEmpty() && QDir(folder).exists();
}

bool JournalUtils::CreateDir(const QString &folder)
{
    // Refused first, for otherwise the current directory would be found and reported as a success.
    if (folder.isEmpty())
        return false;
    QDir dir(folder);
    // mkpath also succeeds when the folder has appeared since the test, for instance through
    // another process. It fails when a plain file is in the way.
    return dir.exists() || dir.mkpath(dir.absolutePath());
}

// The timer must not be null, must have its interval set, and must belong to the calling thread,
// as QTimer::start requires. Starting a running timer begins its interval again.
void JournalUtils::StartTimerWhenAppExists(QTimer *timer)
{
    if (QCoreApplication::instance())
        timer->start();
}
