#pragma once
// What the client debug tool needs of the local client settings (kept by the desktop layer):
// the values its registry page shows and edits, persisting the journal configuration, clearing
// the store and the names of journal categories. The desktop layer installs its access at
// start-up; until then GetInstance() is null and the tool persists nothing. GUI thread.

#include <QString>

#include "core/JournalDefs.h"

class JournalConfigurer;

struct ClientSettingsRegistry
{
    bool autoLogin = false;
    bool rememberPassword = false;
    bool runOnStartup = false;
    bool alwaysAskDownloadLocation = false;
    bool useTestUpdateServer = false;
    QString language;
    QString downloadLocation;
    // JSON texts. The login history comes without its stored passwords: each "Password" member
    // reads kHiddenPassword, which SaveRegistry puts back as the password stored before.
    QString loginHistory;
    QString downloadHistory;
};

class ClientSettingsIf
{
public:
    virtual ~ClientSettingsIf() = default;

    static ClientSettingsIf *GetInstance();
    // The caller keeps ownership; null uninstalls.
    static void Install(ClientSettingsIf *access);

    static const char *HiddenPassword() { return "********"; }

    virtual ClientSettingsRegistry LoadRegistry() = 0;
    // Writes the values back (language and download location stay as stored); the histories
    // only when they are JSON arrays. Returns false, writing nothing, when one is not.
    virtual bool SaveRegistry(const ClientSettingsRegistry &values) = 0;
    virtual void SaveDebugSetting(JournalConfigurer *configurer) = 0;
    virtual void ClearClientSettings() = 0;
    virtual QString MapLogCategToString(LOG_CATEG category) = 0;
};
