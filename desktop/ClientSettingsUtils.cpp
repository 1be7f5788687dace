/*
 * Provides the work around the settings store: reading and editing the login history, protecting
 * passwords, upgrading older stores and moving the journal configuration to and from its JSON
 * text. Most functions build a short-lived ClientSettings, and those that change something set one
 * member and save the whole object. The migration steps open the store directly and rewrite a
 * single key each. Stored passwords are base64 texts of protected bytes, bound to one entropy
 * value that EncryptString and DecryptString must share.
 */
#include "desktop/ClientSettingsUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <memory>

#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsConvert.h"
#include "desktop/DebugLogger.h"
#include "desktop/UpgraderSettings.h"
#include "desktop/UserSettingMgr.h"
#include "platform/ClientSettingsStore.h"
#include "platform/DataProtection.h"

namespace ClientSettingsUtilsFile {

// Binds every protected form to this program: a form made by another program for the same
// user does not unprotect here. Not a secret (the secret is the user's key); changing it
// makes every stored password unreadable.
const quint64 kEntropy = 7394028861526404517ULL;

// Where the Debian package installs the client.
const char kInstalledExecutable[] = "/usr/bin/vantory-client";

// Must equal the number of entries in RunUpgrader's table: a larger value would leave null
// pointers there that get called.
const int kUpgraderSteps = 3;

QByteArray Entropy()
{
    // The entropy is the number's decimal digits as text, not its raw bytes; another rendering
    // would no longer unprotect the stored forms.
    return QByteArray::number(kEntropy);
}

// The bytes up to the first zero byte.
QByteArray UpToZero(const QByteArray &bytes)
{
    const int end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

// Whether a stored text is a form bound to the entropy value; nothing logged.
bool IsBoundToEntropy(const QString &text)
{
    if (text.isEmpty())
        return false;
    QByteArray plain;
    // fromBase64 skips characters that are not base64, so a plain password gets this far too, and
    // it is Unprotect that turns it down.
    return DataProtection::Unprotect(QByteArray::fromBase64(text.toUtf8()), Entropy(), plain);
}

Json::Value ParseText(const QString &text)
{
    Json::Value value;
    // Failure returns a fresh null value, not what the parser may have left behind, so callers
    // need to test only the type.
    if (text.isEmpty() || VTRYJson::Parse(text.toStdString(), value) != 0)
        return Json::Value();
    return value;
}

QString StringMember(const Json::Value &entry, const char *name)
{
    return QString::fromStdString(JsonIn(entry, name, ""));
}

}  // namespace ClientSettingsUtilsFile

// ---- login history and cookie -------------------------------------------------------------

QString GetHostFromHistory(const Json::Value &entry)
{
    return ClientSettingsUtilsFile::StringMember(entry, "Host");
}

int GetPortFromHistory(const Json::Value &entry)
{
    return JsonIn(entry, "Port", 0);
}

QString GetUserFromHistory(const Json::Value &entry)
{
    return ClientSettingsUtilsFile::StringMember(entry, "User");
}

bool IsSameHistoryEntry(const Json::Value &entry, const QString &host, int port, const QString &user)
{
    // Host and user ignore case, the port must be equal: "SRV", 80, "Ann" matches "srv", 80, "ann"
    // but not port 81.
    return GetHostFromHistory(entry).compare(host, Qt::CaseInsensitive) == 0 && GetPortFromHistory(entry) == port &&
           GetUserFromHistory(entry).compare(user, Qt::CaseInsensitive) == 0;
}

Json::Value ClientSettingsUtils::GetHistoryJson()
{
    Json::Value history = ClientSettingsUtilsFile::ParseText(ClientSettings().GetLoginHistory());
    // Anything but an array becomes an empty one, so callers can iterate without a check.
    return history.isArray() ? history : Json::Value(Json::arrayValue);
}

Json::Value ClientSettingsUtils::GetMatchingHistoryJson(const QString &host, int port, const QString &user)
{
    const Json::Value history = GetHistoryJson();
    for (const Json::Value &entry : history) {
        if (IsSameHistoryEntry(entry, host, port, user))
            return entry;
    }
    // A null value means no match; among duplicates the first entry wins.
    return Json::Value();
}

void ClientSettingsUtils::DeleteHistoryEntry(const QString &host, int port, const QString &user)
{
    const Json::Value history = GetHistoryJson();
    Json::Value kept(Json::arrayValue);
    for (const Json::Value &entry : history) {
        // Every matching entry is dropped, duplicates included, and the others keep their order.
        if (!IsSameHistoryEntry(entry, host, port, user))
            kept.append(entry);
    }
    // A fresh object supplies the current value of all other keys, which Save writes along with
    // the history.
    ClientSettings settings;
    settings.SetLoginHistory(QString::fromStdString(VTRYJson::Write(kept, true)));
    settings.Save();
}

void ClientSettingsUtils::DeleteAllHistory()
{
    ClientSettings settings;
    settings.SetLoginHistory(QString());
    settings.Save();
}

LoginHistoryEntry ClientSettingsUtils::GetLoginHistoryEntry(const Json::Value &entry)
{
    using ClientSettingsUtilsFile::StringMember;
    LoginHistoryEntry result;
    result.port = GetPortFromHistory(entry);
    // Tells whether the member exists at all, so it is true for an empty password as well.
    result.hasPassword = VTRYJson::FindMember(entry, "Password") != nullptr;
    result.https = JsonIn(entry, "Https", false);
    result.serverName = StringMember(entry, "ServerName");
    result.host = StringMember(entry, "Host");
    result.user = StringMember(entry, "User");
    // Copied as stored, without being unprotected.
    result.password = StringMember(entry, "Password");
    result.sslCert = StringMember(entry, "SslCert");
    return result;
}

Json::Value ClientSettingsUtils::GetCookieJson()
{
    Json::Value cookie = ClientSettingsUtilsFile::ParseText(ClientSettings().GetSessionCookie());
    return cookie.isObject() ? cookie : Json::Value(Json::objectValue);
}

// ---- store --------------------------------------------------------------------------------

float ClientSettingsUtils::GetDisplayZoom()
{
    // Reads the whole store for one value; a caller that needs several settings does better with
    // one ClientSettings of its own.
    return ClientSettings().GetDisplayZoom();
}

QString ClientSettingsUtils::InstalledExecutablePath()
{
    return QString::fromLatin1(ClientSettingsUtilsFile::kInstalledExecutable);
}

bool ClientSettingsUtils::IsPortableExecutable(const QString &executablePath)
{
    // An exact, case-sensitive comparison: every path other than the installed one counts as
    // portable, a copy in another folder included.
    return QDir::toNativeSeparators(executablePath) != InstalledExecutablePath();
}

bool ClientSettingsUtils::IsRunningPortableClient()
{
    return IsPortableExecutable(QCoreApplication::applicationFilePath());
}

void ClientSettingsUtils::ClearClientSettings()
{
    // With "LoginLang" gone too, the next ClientSettings built goes through the first run and
    // writes the defaults.
    ClientSettingsStore::Open()->clear();
}

// ---- password protection ------------------------------------------------------------------

QString ClientSettingsUtils::EncryptString(const QString &text)
{
    using namespace ClientSettingsUtilsFile;
    QByteArray blob;
    // The text is cut at its first zero byte here and again after unprotecting, so what follows
    // such a byte is lost.
    if (!DataProtection::Protect(UpToZero(text.toUtf8()), Entropy(), blob)) {
        VTRY_LOG(LOG_CATEG_VTRYC_FEATURES, LOG_LEVEL_ERROR, "Failed to encrypt password!");
        // An empty result signals the failure; DecryptString reports such a text as not ok.
        return QString();
    }
    return QString::fromLatin1(blob.toBase64());
}

// Gives the plain text, or an empty one on failure; ok separates a failure from a password that
// really is empty. withoutEntropy reads forms made before they were bound to the entropy value, as
// the history migration needs.
QString ClientSettingsUtils::DecryptString(const QString &text, bool withoutEntropy, bool *ok)
{
    using namespace ClientSettingsUtilsFile;
    // An empty text is not ok, yet it is no logged error either: there is nothing to unprotect.
    if (ok)
        *ok = !text.isEmpty();
    if (text.isEmpty())
        return QString();
    QByteArray plain;
    const QByteArray blob = QByteArray::fromBase64(text.toUtf8());
    if (!DataProtection::Unprotect(blob, withoutEntropy ? QByteArray() : Entropy(), plain)) {
        VTRY_LOG(LOG_CATEG_VTRYC_FEATURES, LOG_LEVEL_ERROR, "Failed to decrypt password!");
        if (ok)
            *ok = false;
        return QString();
    }
    return QString::fromUtf8(UpToZero(plain));
}

int ClientSettingsUtils::DecryptedSize(const QString &text)
{
    return DataProtection::PlainSize(QByteArray::fromBase64(text.toUtf8()));
}

// ---- migration ----------------------------------------------------------------------------

void RemoveStatusFile()
{
    if (UserSettingMgr *manager = UserSettingMgr::GetInstance())
        manager->RemoveSigninStatus();
}

void HistoryPasswordEncryptWithKey()
{
    using namespace ClientSettingsUtilsFile;
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    Json::Value history = ParseText(store->value(QStringLiteral("LoginHistory"), QString()).toString());
    if (history.isArray()) {
        for (Json::Value &entry : history) {
            const Json::Value *password = VTRYJson::FindMember(entry, "Password");
            if (!password)
                continue;
            // Copied out before the member is overwritten below, as password points into entry. A
            // password that is no string counts as empty.
            const QString text = password->isString() ? QString::fromStdString(password->asString()) : QString();
            // A store written since passwords are bound to the entropy value keeps them.
            if (IsBoundToEntropy(text))
                continue;
            // Unprotected without the entropy, then protected with it. The check above lets the
            // step run again without touching entries already converted.
            entry["Password"] = ClientSettingsUtils::EncryptString(ClientSettingsUtils::DecryptString(text, true))
                                    .toStdString();
        }
    }
    Json::FastWriter writer;
    store->setValue(QStringLiteral("LoginHistory"), QString::fromStdString(writer.write(history)));
}

void ProxyPasswordEncryptWithKey()
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    const QString stored = store->value(QStringLiteral("ProxyAuthPasswd"), QString()).toString();
    // A password protected already (the store form since the proxy settings exist) stays.
    if (ClientSettingsUtilsFile::IsBoundToEntropy(stored))
        return;
    // What is not bound yet is taken as the plain password itself, unlike in the history, where it
    // is an older protected form.
    store->setValue(QStringLiteral("ProxyAuthPasswd"), ClientSettingsUtils::EncryptString(stored));
}

void ClientSettingsUtils::RunUpgrader()
{
    using Step = void (*)();
    // The stored state is an index into this table, so the order must stay and new steps go at the
    // end.
    static const Step steps[ClientSettingsUtilsFile::kUpgraderSteps] = {
        RemoveStatusFile, HistoryPasswordEncryptWithKey, ProxyPasswordEncryptWithKey};
    // Resumes at the stored state: 1 runs the steps at index 1 and 2, 3 or more runs none, and a
    // negative state counts as 0.
    for (int index = qMax(0, UpgraderSettings::GetState()); index < ClientSettingsUtilsFile::kUpgraderSteps;
         ++index) {
        steps[index]();
    }
    // Written only after the last step, so an interrupted upgrade starts again from the old state;
    // the password steps allow for that by skipping bound forms.
    UpgraderSettings::SetState(ClientSettingsUtilsFile::kUpgraderSteps);
}

// ---- journal configuration ----------------------------------------------------------------

Json::Value ClientSettingsUtils::GetLoggingConfigJson()
{
    return ClientSettingsUtilsFile::ParseText(ClientSettings().GetLoggingConfig());
}

Json::Value ClientSettingsUtils::GetDebugConfigJson()
{
    return ClientSettingsUtilsFile::ParseText(ClientSettings().GetDebugConfig());
}

JournalConfigurer *ClientSettingsUtils::CreateFirstJournalConfig()
{
    // Nothing here keeps the pointer, so the object passes to the caller, already configured.
    auto *configurer = new JournalConfigurer(nullptr, QStringLiteral("displayd"));
    ApplyLoggingConfig(configurer);
    return configurer;
}

void ClientSettingsUtils::ApplyLoggingConfig(JournalConfigurer *configurer)
{
    if (!configurer)
        return;
    Json::Value config = GetLoggingConfigJson();
    if (!config.isObject())
        config = Json::Value(Json::objectValue);
    // A missing "Enable" keeps the configurer's present value, whereas a missing path falls back
    // to the temporary folder and a missing "LogMs" to seconds.
    configurer->SetEnable(JsonIn(config, "Enable", configurer->GetEnable()));
    const Json::Value *path = VTRYJson::FindMember(config, "Path");
    configurer->SetLogPath(path && path->isString() ? QString::fromStdString(path->asString())
                                                    : configurer->GetJournalTempDir());
    configurer->SetTimeUnit(ClientSettingsConvert::MapTimeUnitFromBool(JsonIn(config, "LogMs", false)));
    // Refers into config, which must therefore outlive the loop. Categories not named in it keep
    // the level they have.
    const Json::Value &levels = VTRYJson::MemberOrNull(config, "Levels");
    if (!levels.isObject())
        return;
    for (const std::string &name : levels.getMemberNames()) {
        const Json::Value &value = levels[name];
        if (!value.isString())
            continue;
        bool categoryKnown = false;
        bool levelKnown = false;
        const LOG_CATEG category = ClientSettingsConvert::MapStringToLogCateg(QString::fromStdString(name), &categoryKnown);
        const LOG_LEVEL level =
            ClientSettingsConvert::MapStringToLogLevel(QString::fromStdString(value.asString()), &levelKnown);
        // An unknown name says nothing about category 0 or level 0: it is skipped.
        if (categoryKnown && levelKnown)
            configurer->SetLevel(category, level);
    }
}

void ClientSettingsUtils::SaveDebugSetting(JournalConfigurer *configurer)
{
    if (!configurer)
        return;
    Json::Value config(Json::objectValue);
    config["Enable"] = configurer->GetEnable();
    config["Path"] = configurer->GetJournalTempDir().toStdString();
    config["LogMs"] = ClientSettingsConvert::MapBoolFromTimeUnit(configurer->GetTimeUnit());
    Json::Value levels(Json::objectValue);
    for (int number = 0; number < LOG_CATEG_TOTAL; ++number) {
        // The map check matters for naming: an unmapped number would take the name of client value
        // 0 and overwrite the level stored for "ACTRULE".
        if (ClientSettingsConvert::LogCategClientDisable().contains(number) ||
            !DebugLogger::LogCategEnumMap().contains(number)) {
            continue;
        }
        const LOG_CATEG category = static_cast<LOG_CATEG>(number);
        levels[ClientSettingsConvert::MapLogCategToString(category).toStdString()] =
            ClientSettingsConvert::MapLogLevelToString(configurer->GetLevel(category)).toStdString();
    }
    config["Levels"] = levels;
    // Built only now, so that the other keys are saved as they stand in the store at this point.
    ClientSettings settings;
    settings.SetLoggingConfig(QString::fromStdString(VTRYJson::Write(config, true)));
    settings.Save();
}
