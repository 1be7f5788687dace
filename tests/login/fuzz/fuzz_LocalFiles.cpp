// What the client reads from its own files at start, on arbitrary input, as if another program
// or a damaged disk had written them: the bytes as the client settings file (every key, the
// protected proxy password and the main window's stored geometry and state among them), as the
// login history kept in the settings (each entry's protected password, host, port and account,
// the history as the settings dialog shows it, and its newest entry as the sign-in window shows
// it, its password unread), and as a preference file. Nothing may
// throw; a stored geometry never starts at (0, 0), and every history entry read says whether its
// password was saved.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "common/FuzzSupport.h"
#include "core/PreferenceSettingHelper.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsAccess.h"
#include "desktop/ClientSettingsUtils.h"
#include "login/history/HistoryManagerVtryc.h"
#include "platform/ClientSettingsStore.h"

namespace {

// A private home for the run: settings, keys and the autostart folder live there.
const QTemporaryDir &Home()
{
    static QTemporaryDir *home = [] {
        auto *dir = new QTemporaryDir();
        qputenv("HOME", dir->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir->filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", dir->filePath(QStringLiteral("data")).toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/fuzz-bus");
        return dir;
    }();
    return *home;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const QTemporaryDir &home = Home();
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));

    // A folder of its own for each input: QSettings keeps a file it read until it sees it change.
    static int run = 0;
    const QString folder = home.filePath(QStringLiteral("settings-%1").arg(++run));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    const QString file = QStringLiteral("%1/%2/%3.conf")
                             .arg(folder, QLatin1String(ClientSettingsStore::kOrganisation),
                                  QLatin1String(ClientSettingsStore::kApplication));
    if (WriteFile(file, bytes)) {
        const ClientSettings settings;
        const QRect geometry = settings.GetGeometry();
        // Read at (0, 0), the null rectangle too, it is moved to (1, 1).
        FuzzSupport::Require(geometry.topLeft() != QPoint(0, 0));
        settings.GetWindowState();
        settings.GetProxyAuthPasswd();
        const QString masked = ClientSettingsAccess::MaskHistory(settings.GetLoginHistory());
        bool ok = false;
        ClientSettingsAccess::UnmaskHistory(masked, settings.GetLoginHistory(), &ok);
        for (const Json::Value &entry :
             HistoryManagerVtryc::FromStoredText(settings.GetLoginHistory().toStdString())) {
            GetHostFromHistory(entry);
            GetPortFromHistory(entry);
            GetUserFromHistory(entry);
        }
        // As the sign-in window reads it: the newest entry without its password, then with it.
        HistoryManagerVtryc history;
        history.Init();
        int unreadLength = -2;
        const BorvLoginInfo shown = history.PeekLastLoginHistory(unreadLength);
        FuzzSupport::Require(unreadLength >= -1 && (unreadLength < 0 || shown.GetPassword().isEmpty()));
        // What is read for the shown login is the newest entry's password.
        bool saved = false;
        history.GetPasswd(saved, shown.GetFarlinkId(), shown.GetHost(), shown.GetPort(), shown.GetUsername());
        FuzzSupport::Require(unreadLength < 0 || saved == history.IsLastPasswordSaved());
    }
    QDir(folder).removeRecursively();

    // The same bytes as a stored login history and as a preference file.
    for (const Json::Value &entry : HistoryManagerVtryc::FromStoredText(bytes.toStdString())) {
        FuzzSupport::Require(entry.isObject() && entry["PwdSaved"].isBool() && entry["Password"].isString());
        IsSameHistoryEntry(entry, QStringLiteral("127.0.0.1"), 5000, QStringLiteral("admin"));
    }
    ClientSettingsAccess::MaskHistory(QString::fromUtf8(bytes));
    const QString preference = home.filePath(QStringLiteral("preference.json"));
    if (WriteFile(preference, bytes)) {
        Json::Value value;
        PreferenceSettingHelper::LoadJsonFile(preference, value);
    }
    return 0;
}
