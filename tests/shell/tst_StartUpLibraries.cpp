// The client starts without FFmpeg's, UDT's, libcurl's and SDL2's libraries: they (and the
// hundred-odd libraries FFmpeg pulls in, SDL2's forty) are loaded when first used. Start-up up
// to the sign-in window maps none of them (and the application style sheet holds only that
// window's rules until then); once that window is up FFmpeg is preloaded in the background, the
// first relay loads UDT and libcurl, and the joystick's first poll (once a sign-in enables its
// app) SDL2. Qt Multimedia (and the sound server's libraries behind it) is
// needed by nothing of the client but the audio device's module, which is loaded once the
// sign-in window is up and brings up the Qt Multimedia device. Qt Qml is needed only by the
// camera rule engine's module, which the first camera rule selector loads, Qt WebEngine only
// by the Gmail sign-in window's module, which the first sign-in loads, and by the home-mode
// map's module (with Qt WebChannel), which the first map loads. Qt D-Bus and QtKeychain
// (with the D-Bus, systemd and gcrypt libraries behind them) are needed only by the session bus
// module, which the first look-up of the keyring loads, and a start without a bus address asks
// no keyring. libcrypto and the TLS library are loaded on a pool thread once the sign-in window
// has painted its first frame, and a saved password the sign-in form shows is read then (the
// first start's settings, written by a process of their own, hold one). The program is built as
// the client is, holding every layer itself.
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <elf.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/joystick/SdlLib.h"
#include "apps/help/HelpHowToWidget.h"
#include "apps/help/HelpWebView.h"
#include "apps/homemode/HomeModeMapView.h"
#include "apps/notification/NotifyGmailLogin.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "desktop/ClientSettings.h"
#include "login/LoginController.h"
#include "login/history/HistoryManagerVtryc.h"
#include "login/libpunch/CurlLib.h"
#include "login/libpunch/UdtLib.h"
#include "login/ui/LoginPanel.h"
#include "media/FfmpegLib.h"
#include "media/audio/AudioDeviceDeferred.h"
#include "platform/CryptoLib.h"
#include "platform/DataProtection.h"
#include "platform/FileManagerShow.h"
#include "platform/SecretServiceKey.h"
#include "platform/SessionBusModule.h"
#include "player/camera/CamStatusMgr.h"
#include "shell/Display.h"
#include "shell/MainDialog.h"

namespace {

// Whether a shared object whose file name contains `name` is mapped into this process.
bool IsMapped(const char *name)
{
    struct Search {
        const char *name;
        bool found;
    } search{name, false};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->name))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// The paths of the mapped shared objects whose file name contains `name`.
QStringList MappedPaths(const char *name)
{
    struct Search {
        const char *name;
        QStringList paths;
    } search{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->name))
                s->paths.append(QString::fromLocal8Bit(info->dlpi_name));
            return 0;
        },
        &search);
    return search.paths;
}

// The libraries an ELF file names as needed (its DT_NEEDED entries), read from the file.
QStringList NeededLibraries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray elf = file.readAll();
    const auto size = static_cast<quint64>(elf.size());
    if (size < sizeof(Elf64_Ehdr) || std::memcmp(elf.constData(), ELFMAG, SELFMAG) != 0)
        return {};
    Elf64_Ehdr header;
    std::memcpy(&header, elf.constData(), sizeof header);
    auto section = [&](int index, Elf64_Shdr &out) {
        const quint64 at = header.e_shoff + quint64(index) * header.e_shentsize;
        if (index < 0 || index >= header.e_shnum || at + sizeof out > size)
            return false;
        std::memcpy(&out, elf.constData() + at, sizeof out);
        return out.sh_offset + out.sh_size <= size;
    };
    QStringList needed;
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr dynamic;
        Elf64_Shdr strings;
        if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC || !section(int(dynamic.sh_link), strings))
            continue;
        for (quint64 at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, elf.constData() + at, sizeof entry);
            if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < strings.sh_size)
                needed.append(QString::fromLatin1(elf.constData() + strings.sh_offset + entry.d_un.d_val));
        }
    }
    return needed;
}

// Which of `names` an ELF file defines in its symbol tables (the full one and the dynamic one).
QSet<QByteArray> DefinedSymbols(const QString &path, const QSet<QByteArray> &names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray elf = file.readAll();
    const auto size = static_cast<quint64>(elf.size());
    if (size < sizeof(Elf64_Ehdr) || std::memcmp(elf.constData(), ELFMAG, SELFMAG) != 0)
        return {};
    Elf64_Ehdr header;
    std::memcpy(&header, elf.constData(), sizeof header);
    auto section = [&](int index, Elf64_Shdr &out) {
        const quint64 at = header.e_shoff + quint64(index) * header.e_shentsize;
        if (index < 0 || index >= header.e_shnum || at + sizeof out > size)
            return false;
        std::memcpy(&out, elf.constData() + at, sizeof out);
        return out.sh_offset <= size && out.sh_size <= size - out.sh_offset;
    };
    QSet<QByteArray> found;
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr symbols;
        Elf64_Shdr strings;
        if (!section(i, symbols) || (symbols.sh_type != SHT_SYMTAB && symbols.sh_type != SHT_DYNSYM) ||
            !section(int(symbols.sh_link), strings))
            continue;
        for (quint64 at = symbols.sh_offset; at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, elf.constData() + at, sizeof symbol);
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings.sh_size)
                continue;
            const char *name = elf.constData() + strings.sh_offset + symbol.st_name;
            const QByteArray key(name, int(qstrnlen(name, uint(strings.sh_size - symbol.st_name))));
            if (names.contains(key))
                found.insert(key);
        }
    }
    return found;
}

Display *g_app = nullptr;

// The settings of a start after an earlier one, whose sign-in form shows a saved password. A
// process of its own writes them (this program started again with the option): protecting the
// password loads libcrypto, which this process must not have mapped before its first start.
const char kStoreSavedLogin[] = "--store-saved-login";
const char kSavedPassword[] = "Office-password-1";

int StoreSavedLogin()
{
    Json::Value entry(Json::objectValue);
    entry["Host"] = "192.0.2.10";
    entry["Port"] = 5000;
    entry["User"] = "admin";
    entry["PwdSaved"] = true;
    entry["Password"] = kSavedPassword;
    ClientSettings settings;
    settings.SetLoginHistory(QString::fromStdString(HistoryManagerVtryc::ToStoredText({entry})));
    settings.Save();
    return 0;
}

bool RunStoreSavedLogin(char *program)
{
    char *args[] = {program, const_cast<char *>(kStoreSavedLogin), nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args, environ) == 0 &&
           waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QLineEdit *SignInPasswordField()
{
    auto *panel = dynamic_cast<LoginPanel *>(LoginController::GetInstance()->GetLoginUiBase());
    return panel ? panel->GetInputPanel()->GetLineEdit(LoginInputPanel::FIELD_PASSWORD) : nullptr;
}

}  // namespace

class TestStartUpLibraries : public QObject
{
    Q_OBJECT
private slots:
    void startUpLeavesMediaLibrariesUnloaded();
    void qtMultimediaOnlyInTheAudioModule();
    void qtQmlOnlyInTheRuleModule();
    void qtWebEngineOnlyInTheSignInModule();
    void qtWebChannelOnlyInTheMapModule();
    void sessionBusOnlyInItsModule();
    void cryptoLoadedAfterTheFirstFrame();
    void clientLeavesTheLateLayersToTheirModule();
};

void TestStartUpLibraries::startUpLeavesMediaLibrariesUnloaded()
{
    // Until the sign-in window's first frame the application style sheet holds that window's
    // rules, a part of the sheet.
    const QString wholeSheet = DpiUtils::LoadQssStyleSheet(QStringLiteral(":/css/BorvStyleSheet.css"));
    QVERIFY(wholeSheet.size() > 10000);
    QVERIFY(!qApp->styleSheet().isEmpty());
    QVERIFY(qApp->styleSheet().size() < wholeSheet.size() / 2);
    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    QSignalSpy shown(MainDialog::GetInstance(), &MainDialog::SigStartUpShown);
    // Nor the network configuration plug-ins: no network access manager is made before then.
    // Nor the session bus's: this start has no bus address, so no keyring is asked. Nor the TLS
    // library, nor libcrypto: the window holds no TLS object, and shows the saved password
    // unread, by its length.
    for (const char *name : {"libavcodec", "libavformat", "libswscale", "libudt", "libcurl", "libQt5Qml",
                             "libSDL2", "/bearer/", "libqt5keychain", "libQt5DBus", "libdbus-1", "libsystemd",
                             "libgcrypt", "libvantory_platform_sessionbus", "libssl", "libcrypto"})
        QVERIFY2(!IsMapped(name), name);
    QVERIFY(!FfmpegLib::IsLoaded());
    // Nor are the media and player layers' services made: they come with the apps.
    QVERIFY(!AudioDeviceBase::GetInstance());
    QVERIFY(!CamStatusMgr::GetInstance());
    QVERIFY(qApp->styleSheet().size() < wholeSheet.size() / 2);
    QLineEdit *password = SignInPasswordField();
    QVERIFY(password);
    QLineEdit masked;
    masked.setEchoMode(QLineEdit::Password);
    masked.setText(QString::fromLatin1(kSavedPassword));
    QCOMPARE(password->displayText(), masked.displayText());

    // Once the event loop runs and the window is up, FFmpeg loads in the background and answers;
    // the whole sheet was set before the screens were built.
    QTRY_VERIFY_WITH_TIMEOUT(FfmpegLib::IsLoaded(), 30000);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(qApp->styleSheet(), wholeSheet);
    // The start-up read the saved password once the frame was up.
    QCOMPARE(password->text(), QString::fromLatin1(kSavedPassword));
    QVERIFY(IsMapped("libavcodec"));
    // The plug-ins load in the background too, so that the first request finds them loaded.
    QTRY_VERIFY_WITH_TIMEOUT(IsMapped("/bearer/"), 30000);
    QCOMPARE(QString::fromLatin1(FfmpegLib::av_get_pix_fmt_name(AV_PIX_FMT_YUV420P)), QStringLiteral("yuv420p"));
    QVERIFY(FfmpegLib::avcodec_find_decoder(AV_CODEC_ID_H264));

    QVERIFY(UdtLib::Load());
    QVERIFY(IsMapped("libudt"));
    QVERIFY(UdtLib::ETimeout() != UdtLib::EAsyncRcv());

    QVERIFY(CurlLib::Load());
    QVERIFY(IsMapped("libcurl"));
    QCOMPARE(QString::fromLatin1(CurlLib::EasyStrerror(CURLE_OK)), QStringLiteral("No error"));
    CURL *curl = CurlLib::EasyInit();
    QVERIFY(curl);
    QCOMPARE(CurlLib::EasySetopt(curl, CURLOPT_TIMEOUT, 1L), CURLE_OK);
    QCOMPARE(CurlLib::EasySetopt(curl, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
    CurlLib::EasyCleanup(curl);

    // Nothing polled the joystick: no sign-in enabled its app.
    QVERIFY(!SdlLib::IsLoaded());
    QVERIFY(SdlLib::Available());
    QVERIFY(IsMapped("libSDL2"));
    QCOMPARE(SdlLib::SDL_WasInit(SDL_INIT_JOYSTICK), Uint32(0));
}

void TestStartUpLibraries::qtMultimediaOnlyInTheAudioModule()
{
    // Built as the client is: the program holds every layer itself and needs neither a layer's
    // library nor Qt Multimedia (the audio module may be mapped by an earlier start already).
    for (const QString &path : MappedPaths("libvantory_"))
        QVERIFY2(path.contains(QLatin1String("libvantory_media_audioqt")), qPrintable(path));
    const QStringList program = NeededLibraries(QStringLiteral("/proc/self/exe"));
    QVERIFY(!program.isEmpty());
    for (const QString &name : program) {
        QVERIFY2(!name.contains(QLatin1String("Multimedia")), qPrintable(name));
        QVERIFY2(!name.startsWith(QLatin1String("libvantory_")), qPrintable(name));
    }

    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    // The device is made with the apps, once the sign-in window is up; then the module is
    // loaded, taking the media layer's code from the program (a library of its own would bring
    // a second set of the layer's singletons).
    QTRY_VERIFY_WITH_TIMEOUT(AudioDeviceBase::GetInstance(), 30000);
    auto *device = qobject_cast<AudioDeviceDeferred *>(AudioDeviceBase::GetInstance());
    QVERIFY(device);
    QTRY_VERIFY_WITH_TIMEOUT(device->IsLoadFinished(), 30000);
    QVERIFY(device->GetRealDevice());
    QCOMPARE(device->GetRealDevice()->metaObject()->className(), "AudioDeviceQt");
    const QStringList module = MappedPaths("libvantory_media_audioqt");
    QCOMPARE(module.size(), 1);
    const QStringList needed = NeededLibraries(module.first());
    QVERIFY(needed.contains(QStringLiteral("libQt5Multimedia.so.5")));
    for (const QString &name : needed)
        QVERIFY2(!name.startsWith(QLatin1String("libvantory_")), qPrintable(name));
    QCOMPARE(MappedPaths("libvantory_").size(), 1);
    QVERIFY(!IsMapped("libQt5Qml"));
}

void TestStartUpLibraries::qtQmlOnlyInTheRuleModule()
{
    for (const QString &name : NeededLibraries(QStringLiteral("/proc/self/exe")))
        QVERIFY2(!name.contains(QLatin1String("Qml")), qPrintable(name));
    QVERIFY(!IsMapped("libQt5Qml"));
    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    QVERIFY(!IsMapped("libQt5Qml"));
    // The first selector loads the module; it takes the layers' code from the program.
    std::unique_ptr<DpCameraSelector> selector(DpCameraSelector::Create(nullptr));
    QCOMPARE(selector->metaObject()->className(), "DpCameraSelectorJs");
    const QStringList module = MappedPaths("libvantory_apps_camrules");
    QCOMPARE(module.size(), 1);
    const QStringList needed = NeededLibraries(module.first());
    QVERIFY(needed.contains(QStringLiteral("libQt5Qml.so.5")));
    for (const QString &name : needed)
        QVERIFY2(!name.startsWith(QLatin1String("libvantory_")), qPrintable(name));
    QVERIFY(IsMapped("libQt5Qml"));
    selector->SetCamCapScript(
        QStringLiteral(R"({"streamCnt": 1, "cntChanl": 1, "videoCapList": [{"vt": "H.264"}]})"));
    QVERIFY(selector->GetRuledSelection(200, -1));
    QCOMPARE(selector->GetVideoFormatList(), QStringList{"H.264"});
    QCOMPARE(selector->GetAudioFormatList().value(0), QStringLiteral("[Disable]"));
    // A second selector has an engine of its own from the same module.
    std::unique_ptr<DpCameraSelector> second(DpCameraSelector::Create(nullptr));
    QVERIFY(!second->IsCurSelectionReady());
    QCOMPARE(MappedPaths("libvantory_apps_camrules").size(), 1);
}

void TestStartUpLibraries::qtWebEngineOnlyInTheSignInModule()
{
    for (const QString &name : NeededLibraries(QStringLiteral("/proc/self/exe")))
        QVERIFY2(!name.contains(QLatin1String("WebEngine")), qPrintable(name));
    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    QVERIFY(!IsMapped("libQt5WebEngine"));
    // The first window loads the module, which takes the layers' code from the program.
    std::unique_ptr<NotifyGmailLogin> login(NotifyGmailLogin::Create());
    QVERIFY(login);
    QCOMPARE(login->metaObject()->className(), "NotifyGmailWebLogin");
    QVERIFY(login->inherits("NotifyGmailLogin"));
    const QStringList module = MappedPaths("libvantory_apps_gmaillogin");
    QCOMPARE(module.size(), 1);
    const QStringList needed = NeededLibraries(module.first());
    QVERIFY(needed.contains(QStringLiteral("libQt5WebEngineWidgets.so.5")));
    for (const QString &name : needed)
        QVERIFY2(!name.startsWith(QLatin1String("libvantory_")), qPrintable(name));
    QVERIFY(IsMapped("libQt5WebEngineWidgets"));
    // So does the help window's page view, in a module of its own (its view is not made here: that
    // would start the engine).
    QVERIFY(MappedPaths("libvantory_apps_helpview").isEmpty());
    // Nor does a help window's how-to page before it first shows (a window opening on its portal).
    delete new HelpHowToWidget();
    QVERIFY(MappedPaths("libvantory_apps_helpview").isEmpty());
    QVERIFY(HelpWebView::IsAvailable());
    QCOMPARE(MappedPaths("libvantory_apps_helpview").size(), 1);
}

void TestStartUpLibraries::qtWebChannelOnlyInTheMapModule()
{
    for (const QString &name : NeededLibraries(QStringLiteral("/proc/self/exe")))
        QVERIFY2(!name.contains(QLatin1String("WebChannel")), qPrintable(name));
    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    // (Qt WebEngine's own libraries bring Qt WebChannel with the sign-in window's module.)
    QVERIFY(MappedPaths("libvantory_apps_homemodemap").isEmpty());
    // The first map loads the module (its view is not made here: the engine's processes), which
    // takes the layers' code from the program.
    QVERIFY(HomeModeMapView::IsAvailable());
    const QStringList module = MappedPaths("libvantory_apps_homemodemap");
    QCOMPARE(module.size(), 1);
    const QStringList needed = NeededLibraries(module.first());
    QVERIFY(needed.contains(QStringLiteral("libQt5WebChannel.so.5")));
    QVERIFY(needed.contains(QStringLiteral("libQt5WebEngineWidgets.so.5")));
    for (const QString &name : needed)
        QVERIFY2(!name.startsWith(QLatin1String("libvantory_")), qPrintable(name));
    QVERIFY(IsMapped("libQt5WebChannel"));
}

void TestStartUpLibraries::sessionBusOnlyInItsModule()
{
    for (const QString &name : NeededLibraries(QStringLiteral("/proc/self/exe"))) {
        QVERIFY2(!name.contains(QLatin1String("DBus")), qPrintable(name));
        QVERIFY2(!name.contains(QLatin1String("keychain")), qPrintable(name));
    }
    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    // Without a bus address no keyring is asked, and nothing is loaded to find that out (Qt D-Bus
    // itself may be mapped by now: the network configuration plug-ins link it).
    QVERIFY(!SecretServiceKey::IsAvailable());
    for (const char *name : {"libqt5keychain", "libvantory_platform_sessionbus"})
        QVERIFY2(!IsMapped(name), name);

    // With a bus address (none listens there) the keyring's look-up loads the module, which
    // links the bus's libraries and none of the layers, and finds no keyring.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantory-startup-bus");
    auto unset = qScopeGuard([] { qunsetenv("DBUS_SESSION_BUS_ADDRESS"); });
    QVERIFY(!SecretServiceKey::IsAvailable());
    QVERIFY(SessionBusModule::Get());
    QCOMPARE(SessionBusModule::Error(), QString());
    const QStringList module = MappedPaths("libvantory_platform_sessionbus");
    QCOMPARE(module.size(), 1);
    const QStringList needed = NeededLibraries(module.first());
    QVERIFY(needed.contains(QStringLiteral("libqt5keychain.so.1")));
    QVERIFY(needed.contains(QStringLiteral("libQt5DBus.so.5")));
    for (const QString &name : needed)
        QVERIFY2(!name.startsWith(QLatin1String("libvantory_")), qPrintable(name));
    QVERIFY(IsMapped("libqt5keychain"));
    QByteArray key;
    QCOMPARE(SecretServiceKey::Read(key), SecretServiceKey::RESULT_UNAVAILABLE);
    QVERIFY(key.isEmpty());
    // The file manager cannot be asked either: the caller's fallback runs at once.
    bool fellBack = false;
    FileManagerShow::ShowItem(QStringLiteral("/nonexistent/file"), [&fellBack] { fellBack = true; });
    QVERIFY(fellBack);
}

void TestStartUpLibraries::cryptoLoadedAfterTheFirstFrame()
{
    // The program needs no libcrypto: the start-up loads it once the sign-in window is up (the
    // key read before needs none of it), with the TLS library.
    for (const QString &name : NeededLibraries(QStringLiteral("/proc/self/exe"))) {
        QVERIFY2(!name.startsWith(QLatin1String("libcrypto")), qPrintable(name));
        QVERIFY2(!name.startsWith(QLatin1String("libssl")), qPrintable(name));
    }
    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    QSignalSpy shown(MainDialog::GetInstance(), &MainDialog::SigStartUpShown);
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 30000);
    QVERIFY(IsMapped("libcrypto.so"));
    QVERIFY(IsMapped("libssl"));
    QVERIFY(CryptoLib::IsLoaded());

    // Each call is the library's own: a digest, and a secret that comes back only with its
    // entropy.
    const CryptoLib::Calls &calls = CryptoLib::Get();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    QCOMPARE(calls.EVP_Digest("abc", 3, digest, &size, calls.EVP_md5(), nullptr), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(digest), int(size)).toHex(),
             QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    QByteArray blob;
    QVERIFY(DataProtection::Protect("secret", "entropy", blob));
    QByteArray plain;
    QVERIFY(DataProtection::Unprotect(blob, "entropy", plain));
    QCOMPARE(plain, QByteArray("secret"));
    QVERIFY(!DataProtection::Unprotect(blob, "other", plain));
}

void TestStartUpLibraries::clientLeavesTheLateLayersToTheirModule()
{
#if !defined(VANTORY_CLIENT_PROGRAM)
    QSKIP("one program holds every layer");
#else
    // The client program holds none of the code of the media, player and apps layers (this
    // program, built with them, stands in for it above): its start-up relocates none of their
    // tables and runs none of their static constructors. They are mapped as one module, which
    // holds their tables, once the sign-in window is up.
    const QSet<QByteArray> late{"_ZTV16AudioMixerThread", "_ZTV12CamStatusMgr", "_ZTV17BorvVideoOutTimer",
                                "VantoryAppsEntry"};
    const QString client = QStringLiteral(VANTORY_CLIENT_PROGRAM);
    // (A program's symbols are read from its file: the shell's own are there.)
    QCOMPARE(DefinedSymbols(client, {"_ZTV7Display"}), QSet<QByteArray>{"_ZTV7Display"});
    QCOMPARE(DefinedSymbols(client, late), QSet<QByteArray>());
    QCOMPARE(DefinedSymbols(QStringLiteral(VANTORY_LATE_MODULE), late), late);
    for (const QString &name : NeededLibraries(client))
        QVERIFY2(!name.startsWith(QLatin1String("libvantory_")), qPrintable(name));
#endif
}

int main(int argc, char **argv)
{
    // (Started again to write the settings, in the folders of the start below.)
    if (argc > 1 && qstrcmp(argv[1], kStoreSavedLogin) == 0)
        return StoreSavedLogin();
    // A start without a session bus (the test definitions name an address where none listens).
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/runtime")).toUtf8());
    if (!RunStoreSavedLogin(argv[0])) {
        fprintf(stderr, "the settings with a saved password could not be written\n");
        return 1;
    }
    JournalSender::CreateInstance(QStringLiteral("tst-startup"));
    int status = 0;
    {
        Display app(argc, argv);
        g_app = &app;
        TestStartUpLibraries test;
        status = QTest::qExec(&test, argc, argv);
        g_app = nullptr;
    }
    JournalSender::FreeInstance();
    return status;
}

#include "tst_StartUpLibraries.moc"
