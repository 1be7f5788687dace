#pragma once
// Names of the journal's categories, levels and time units, their validity rules, the journal
// folders and the shared-memory key of a journal configuration.
#include <QString>
#include <QStringList>

#include "core/JournalDefs.h"

class QTimer;

class JournalUtils
{
public:
    // Starts a journal timer once a Qt application exists. Before that a timer would not run
    // (and Qt complains); the application object restarts the journal's timers later.
    static void StartTimerWhenAppExists(QTimer *timer);
    static QString MapCategory(const LOG_CATEG &category);
    static QString MapLevel(const LOG_LEVEL &level);
    static QString MapTimeUnit(const JOURNAL_TIME_UNIT &unit);
    static LOG_CATEG MapCategory(const QString &name);
    static LOG_LEVEL MapLevel(const QString &name);
    static JOURNAL_TIME_UNIT MapTimeUnit(const QString &name);

    // The same names as UTF-8 C strings for the line formatter ("" for a value without a name).
    static const char *CategoryName(LOG_CATEG category);
    static const char *LevelName(LOG_LEVEL level);

    static bool IsValidCategory(const LOG_CATEG &category);
    static bool IsValidCategory(const QString &name);
    static bool IsValidLevel(const LOG_LEVEL &level);
    static bool IsValidLevel(const QString &name);
    static bool IsValidTimeUnit(const JOURNAL_TIME_UNIT &unit);

    // "all" and every named category, unordered.
    static QStringList GetCategoryNameList();

    static QString GetJournalSharedMemoryKey(const QString &identifier);

    // The default journal folder: "vntclient_debug" on the user's desktop.
    static QString GetTempJournalDir();
    static QString GetStoreJournalDir();
    // Base names of the live and of the stored journals.
    static QString GetTempJournalName();
    static QString GetStoreJournalName();

    // True when the folder is named and exists.
    static bool DoJournal(const QString &folder);
    // Creates a missing folder with its parents.
    static bool CreateDir(const QString &folder);
};
