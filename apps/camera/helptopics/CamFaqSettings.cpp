/*
 * Maps each help topic to a setting name and a default address, reads the address in effect from
 * the client settings store, and opens addresses through the desktop. One table, indexed by the
 * enum value, feeds both the names and the defaults, and GetUrl combines the two. Reading and
 * opening are separate steps: GetUrl returns the stored text unchecked, and the test of scheme and
 * host happens in OpenHelpUrl.
 */
#include "apps/camera/helptopics/CamFaqSettings.h"

#include <QDesktopServices>
#include <QSettings>
#include <QUrl>

#include "core/JournalSender.h"
#include "platform/ClientSettingsStore.h"

namespace CamFaqSettingsFile {

// A row's position in the table is its FAQ_URL value, so a new topic needs its enumerator and its
// row at the same place; swapped rows would send a question to another one's article.
struct Entry
{
    const char *name;
    const char *path;
};

// The defaults point at the help site's camera articles; a deployment sets its own.
const Entry kEntries[CamFaqSettings::FAQ_URL_COUNT] = {
    {"KnowledgeBase", ""},
    {"CamFeatureSuggest", "camera-feature-suggestions"},
    {"IsCamSupported", "is-my-camera-supported"},
    {"AddUnsupportedCam", "install-an-unsupported-camera"},
    {"CamNotFound", "camera-not-found"},
    {"AddCamOnDiffNet", "camera-on-another-network-segment"},
    {"CamLostConn", "camera-loses-connection"},
    {"CamTestFail", "connection-test-failed"},
    {"CamDisconnEvenPassTest", "disconnected-after-successful-test"},
    {"ChooseRtspProtocol", "choose-the-rtsp-protocol"},
    {"ChooseFpsBitrate", "frame-rate-and-bitrate"},
    {"NoRecording", "camera-not-recording"},
    {"NoCompleteEvent", "incomplete-event-recordings"},
};

const char kBase[] = "https://help.vantory.example/kb/cameras/";

}  // namespace CamFaqSettingsFile

QString CamFaqSettings::SettingName(FAQ_URL which)
{
    if (which < 0 || which >= FAQ_URL_COUNT) {
        return QString();
    }
    return QLatin1String(CamFaqSettingsFile::kEntries[which].name);
}

QString CamFaqSettings::DefaultUrl(FAQ_URL which)
{
    if (which < 0 || which >= FAQ_URL_COUNT) {
        return QString();
    }
    // The path is appended as it stands, so kBase must keep its trailing slash.
    return QLatin1String(CamFaqSettingsFile::kBase) + QLatin1String(CamFaqSettingsFile::kEntries[which].path);
}

QString CamFaqSettings::GetUrl(FAQ_URL which)
{
    if (which < 0 || which >= FAQ_URL_COUNT) {
        return QString();
    }
    return ClientSettingsStore::Open()
        ->value(QStringLiteral("CameraHelp/") + SettingName(which), DefaultUrl(which))
        .toString();
}

bool CamFaqSettings::OpenHelpUrl(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Help address refused: not an http or https address");
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}
