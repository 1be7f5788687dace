/*
 * Copies part of the stored settings into a plain value set and merges an edited set back.
 * LoadRegistry and SaveRegistry each build a fresh ClientSettings, so no state is carried from a
 * load to the save that follows it. The login history goes out through MaskHistory and comes back
 * through UnmaskHistory, which takes the hidden passwords from the store as it is at the time of
 * the save. The remaining calls forward to ClientSettingsUtils and ClientSettingsConvert.
 */
#include "desktop/ClientSettingsAccess.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsConvert.h"
#include "desktop/ClientSettingsUtils.h"

namespace ClientSettingsAccessFile {

// An empty text is no history and nothing wrong: it is not parsed (the parser would log it).
bool ParseArray(const QString &text, Json::Value &out)
{
    if (text.trimmed().isEmpty())
        return false;
    // A text that parses but is no array, such as {}, is refused too, since the callers walk its
    // elements.
    return VTRYJson::Parse(text.toStdString(), out) == 0 && out.isArray();
}

}  // namespace ClientSettingsAccessFile

QString ClientSettingsAccess::MaskHistory(const QString &history)
{
    Json::Value entries;
    if (!ClientSettingsAccessFile::ParseArray(history, entries)) {
        return QString();
    }
    for (Json::Value &entry : entries) {
        // A Password member is masked whatever its type, and none is added where there was none,
        // so entries with and without a password stay distinguishable.
        if (entry.isObject() && entry.isMember("Password")) {
            entry["Password"] = HiddenPassword();
        }
    }
    return QString::fromStdString(VTRYJson::Write(entries));
}

QString ClientSettingsAccess::UnmaskHistory(const QString &edited, const QString &stored, bool *ok)
{
    Json::Value entries;
    if (edited.trimmed().isEmpty()) {
        *ok = true;  // no history
        return QString();
    }
    *ok = ClientSettingsAccessFile::ParseArray(edited, entries);
    if (!*ok) {
        return QString();
    }
    Json::Value before;
    if (!ClientSettingsAccessFile::ParseArray(stored, before)) {
        before = Json::Value(Json::arrayValue);
    }
    for (Json::Value &entry : entries) {
        if (!entry.isObject()) {
            *ok = false;
            return QString();
        }
        const Json::Value *password = VTRYJson::FindMember(entry, "Password");
        // Only the mask itself is looked up in the store; a password with another text counts as
        // newly entered and is kept exactly as edited.
        if (!password || !password->isString() || password->asString() != HiddenPassword()) {
            continue;
        }
        // Removed before the search, so that an entry without a stored match does not end up with
        // the mask as its password. The password pointer is invalid from here on.
        entry.removeMember("Password");
        for (const Json::Value &old : before) {
            if (old.isObject() && IsSameHistoryEntry(old, GetHostFromHistory(entry), GetPortFromHistory(entry),
                                                     GetUserFromHistory(entry))) {
                if (const Json::Value *kept = VTRYJson::FindMember(old, "Password")) {
                    entry["Password"] = *kept;
                }
                // The first stored match decides even when it has no password; later duplicates
                // are not consulted.
                break;
            }
        }
    }
    return QString::fromStdString(VTRYJson::Write(entries));
}

ClientSettingsRegistry ClientSettingsAccess::LoadRegistry()
{
    const ClientSettings settings;
    ClientSettingsRegistry values;
    values.autoLogin = settings.IsAutoLogin();
    values.rememberPassword = settings.IsRememberPassword();
    values.runOnStartup = settings.IsRunOnStartup();
    values.alwaysAskDownloadLocation = settings.IsAlwaysAskDownloadLocation();
    values.useTestUpdateServer = settings.IsUseTestUpdateServer();
    values.language = settings.GetLanguage();
    values.downloadLocation = settings.GetDownloadLocation();
    values.loginHistory = MaskHistory(settings.GetLoginHistory());
    values.downloadHistory = settings.GetDownloadHistory();
    return values;
}

bool ClientSettingsAccess::SaveRegistry(const ClientSettingsRegistry &values)
{
    // Starts from the whole store because Save writes every key: what is not set below, the
    // language and download folder included, goes back as it was read.
    ClientSettings settings;
    bool loginOk = false;
    const QString login = UnmaskHistory(values.loginHistory, settings.GetLoginHistory(), &loginOk);
    Json::Value downloads;
    const bool noDownloads = values.downloadHistory.trimmed().isEmpty();
    // Both histories are checked before the first setter runs, so one bad text means that nothing
    // of the edit is saved.
    if (!loginOk || (!noDownloads && !ClientSettingsAccessFile::ParseArray(values.downloadHistory, downloads))) {
        return false;
    }
    settings.SetAutoLogin(values.autoLogin);
    settings.SetRememberPassword(values.rememberPassword);
    settings.SetRunOnStartup(values.runOnStartup);
    settings.SetAlwaysAskDownloadLocation(values.alwaysAskDownloadLocation);
    settings.SetUseTestUpdateServer(values.useTestUpdateServer);
    settings.SetLoginHistory(login);
    settings.SetDownloadHistory(noDownloads ? QString() : QString::fromStdString(VTRYJson::Write(downloads)));
    settings.Save();
    return true;
}

void ClientSettingsAccess::SaveDebugSetting(JournalConfigurer *configurer)
{
    ClientSettingsUtils::SaveDebugSetting(configurer);
}

void ClientSettingsAccess::ClearClientSettings()
{
    ClientSettingsUtils::ClearClientSettings();
}

QString ClientSettingsAccess::MapLogCategToString(LOG_CATEG category)
{
    return ClientSettingsConvert::MapLogCategToString(category);
}
