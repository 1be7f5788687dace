/*
 * Turns status codes, volume paths, addresses and encoded values into strings for display or
 * sorting. The two status functions share one table, and a camera flag decides a small range of
 * codes. GetFormatedVolumeName looks up the server's model and leaves the wording to
 * FormatVolumeNameForModel, with an empty model when the lookup fails. The other conversions do
 * not depend on each other and keep nothing between calls except one compiled pattern.
 */
#include "storeutil/StatusStrUtils.h"

#include <QRegularExpression>

#include "core/JournalSender.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace StatusStrUtilsFile {
const int kEngineLogLevel = 4;

// Codes 15 to 18 have a text for cameras only, the same as code 3. Otherwise they end, like a code
// without a case such as 0 or 13, in the untranslated fallback, for example "Status error 15".
QString StatusText(int status, bool camera)
{
    switch (status) {
        case 1:
            return StrTable::LoadStr(StrTable::camera_conn_status_normal);
        case 2:
            return StrTable::LoadStr(StrTable::camera_camera_deleted);
        case 3:
            return StrTable::LoadStr(StrTable::camera_conn_status_failed);
        case 7:
            return StrTable::LoadStr(StrTable::camera_conn_status_disabled);
        case 8:
            return StrTable::LoadStr(StrTable::camera_conn_status_unrecognized);
        case 9:
            return StrTable::LoadStr(StrTable::camera_conn_status_setting);
        case 10:
            return StrTable::LoadStr(StrTable::camera_conn_status_server_disconn);
        case 11:
            return StrTable::LoadStr(StrTable::camera_conn_status_migrating);
        case 12:
            return StrTable::LoadStr(StrTable::camera_conn_status_others);
        case 14:
            return StrTable::LoadStr(StrTable::camera_conn_status_stopping);
        case 15:
        case 16:
        case 17:
        case 18:
            if (camera) {
                return StrTable::LoadStr(StrTable::camera_conn_status_failed);
            }
            break;
        default:
            break;
    }
    return QStringLiteral("Status error ") + QString::number(status);
}

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value is the character's place in the alphabet, so 'A' gives 0 and '/' gives 63. Characters
// outside it, the padding sign included, give 0. The zero character needs its own test because
// strchr also finds the terminator.
int Base64Value(QChar c)
{
    const char *p = std::strchr(kBase64Alphabet, c.toLatin1());
    return (p && c.toLatin1() != '\0') ? static_cast<int>(p - kBase64Alphabet) : 0;
}
}  // namespace StatusStrUtilsFile

QString GetCamStatusStr(CAM_STATUS status)
{
    return StatusStrUtilsFile::StatusText(status, true);
}

QString GetIOModuleStatusStr(IOMODULE_STATUS status)
{
    return StatusStrUtilsFile::StatusText(status, false);
}

// The model is tested first, so "Quillet" shows the plain path even for a remote folder. A local
// path is cut after "volume": "/volume1/cam" gives the translated volume word, a space and
// "1/cam".
QString FormatVolumeNameForModel(const QString &path, int remote, const QString &model)
{
    if (model == QLatin1String("Quillet")) {
        return path;
    }
    if (remote != 0) {
        return StrTable::LoadStr(StrTable::share_folder_remote_folder);
    }
    const int at = path.indexOf(QLatin1String("volume"));
    // Without "volume" in the path this is the path from its sixth character on.
    const QString rest = path.mid(at + 6);
    return StrTable::LoadStr(StrTable::camera_recording_volume) + QLatin1Char(' ') + rest;
}

QString GetFormatedVolumeName(const QString &path, int remote, int serverId)
{
    BorvServerInfo info;
    QString model;
    if (GlobalStore::GetServerList()->GetServerInfo(serverId, info, true) == 0) {
        model = info.GetModel();
    }
    return FormatVolumeNameForModel(path, remote, model);
}

// Replaces every occurrence of both tags. Bit 0 of flags leaves out the style that removes the
// underline, and bit 1 makes the link bold. The url and colour go in as they are, so they must
// already suit an HTML attribute.
QString FillHyperText(QString text, const QString &url, const QString &color, QString openTag,
                      QString closeTag, int flags)
{
    QString open = QStringLiteral("<a href=\"") + url + QStringLiteral("\" style=\"") +
                   QStringLiteral("color: ") + color + QStringLiteral("; ");
    if (!(flags & 1)) {
        open += QStringLiteral("text-decoration: none;");
    }
    open += QStringLiteral("\">");
    QString close = QStringLiteral("</a>");
    if (flags & 2) {
        open += QStringLiteral("<b>");
        close = QStringLiteral("</b></a>");
    }
    // An empty search string would match between all characters, hence the test. The closing tag
    // is searched once the opening markup is in place, so it must not occur in that markup.
    if (!openTag.isEmpty()) {
        text.replace(openTag, open, Qt::CaseSensitive);
    }
    if (!closeTag.isEmpty()) {
        text.replace(closeTag, close, Qt::CaseSensitive);
    }
    return text;
}

QString GetIpWithoutDots(QString address)
{
    // Made for every row of a list: a dotted quad of ASCII digits is read by hand. The pattern
    // decides where it could differ: its \d takes any digit and its $ a final line feed.
    bool plain = !address.endsWith(QLatin1Char('\n'));
    for (int i = 0; plain && i < address.size(); ++i) {
        plain = address.at(i).unicode() < 0x80;
    }
    if (!plain) {
        static const QRegularExpression ipv4(
            QStringLiteral("^([01]?\\d\\d?|2[0-4]\\d|25[0-5])\\.([01]?\\d\\d?|2[0-4]\\d|25[0-5])\\.([01]?\\d\\d?|"
                           "2[0-4]\\d|25[0-5])\\.("
                           "[01]?\\d\\d?|2[0-4]\\d|25[0-5])$"));
        const QStringList parts = address.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        QString key;
        if (ipv4.match(address).hasMatch()) {
            key = QStringLiteral("0");
            for (const QString &p : parts) {
                key += QStringLiteral("%1").arg(p.toInt(), 3, 10, QLatin1Char('0'));
            }
        } else {
            key = QStringLiteral("1") + parts.join(QString());
        }
        return key;
    }
    // Four parts of one to three digits, each at most 255.
    int values[4] = {0, 0, 0, 0};
    int part = 0;
    int digits = 0;
    bool quad = !address.isEmpty();
    for (int i = 0; quad && i < address.size(); ++i) {
        const ushort c = address.at(i).unicode();
        if (c >= '0' && c <= '9') {
            values[part] = values[part] * 10 + (c - '0');
            quad = ++digits <= 3 && values[part] <= 255;
        } else if (c == '.') {
            // An empty part ends the reading, and so does a fourth dot, before part can index past
            // the array.
            quad = digits > 0 && ++part < 4;
            digits = 0;
        } else {
            quad = false;
        }
    }
    quad = quad && part == 3 && digits > 0;
    if (!quad) {
        return QLatin1Char('1') + QString(address).remove(QLatin1Char('.'));
    }
    QString key;
    key.reserve(13);
    key += QLatin1Char('0');
    for (const int value : values) {
        key += QLatin1Char(char('0' + value / 100));
        key += QLatin1Char(char('0' + value / 10 % 10));
        key += QLatin1Char(char('0' + value % 10));
    }
    return key;
}

// A value that is no array gives an empty list. An element that is no string still adds an empty
// entry, so positions in list and array agree.
QStringList JsonArrayToQStringList(const Json::Value &array)
{
    QStringList list;
    if (!array.isArray()) {
        return list;
    }
    for (const Json::Value &v : array) {
        list << (v.isString() ? QString::fromUtf8(v.asCString()) : QString());
    }
    return list;
}

// Each group of four characters gives up to three bytes, and a shorter rest is ignored. "QUI=" has
// the values 16, 20, 8 and 0, which give the bytes 65 and 66, so the result is "AB".
QString MD5Decrypt(QString text)
{
    using StatusStrUtilsFile::Base64Value;
    QByteArray bytes;
    for (int i = 0; i + 3 < text.size(); i += 4) {
        const int a = Base64Value(text[i]);
        const int b = Base64Value(text[i + 1]);
        const int c = Base64Value(text[i + 2]);
        const int d = Base64Value(text[i + 3]);
        bytes.append(static_cast<char>((a << 2) | (b >> 4)));
        if (text[i + 2] != QLatin1Char('=')) {
            bytes.append(static_cast<char>(((b & 0x0F) << 4) | (c >> 2)));
        }
        if (text[i + 3] != QLatin1Char('=')) {
            bytes.append(static_cast<char>(((c & 0x03) << 6) | d));
        }
    }
    QString out;
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char first = static_cast<unsigned char>(bytes[i]);
        if (first < 0x80) {
            out += QChar(first);
        } else if (i + 1 < bytes.size()) {
            const unsigned char second = static_cast<unsigned char>(bytes[++i]);
            out += QChar(static_cast<ushort>(((first & 0x1F) << 6) | (second & 0x3F)));
        }
    }
    return out;
}

// Names must match exactly, case included; others give a null string.
// GetJoystickProductNameByTitle is the inverse, so a model added here needs its pair there.
QString GetJoystickTitleByProductName(const QString &name)
{
    if (name == QLatin1String("AXIS T8311")) {
        return QStringLiteral("AXIS - T8311");
    }
    if (name == QLatin1String("CH PRODUCTS IP DESKTOP CONTROLLER")) {
        return QStringLiteral("CH Products - IPD-USB");
    }
    return QString();
}

QString GetJoystickProductNameByTitle(const QString &title)
{
    if (title == QLatin1String("AXIS - T8311")) {
        return QStringLiteral("AXIS T8311");
    }
    if (title == QLatin1String("CH Products - IPD-USB")) {
        return QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");
    }
    return QString();
}

std::string GetMacAddrStr()
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", 0, 0, 0, 0, 0, 0);
    return std::string(buf);
}

int GetLogLevel()
{
    return StatusStrUtilsFile::kEngineLogLevel;
}

// False with the fixed level 4; a level of 3 or less would make it true.
bool IsCreateLog()
{
    return GetLogLevel() <= 3;
}

void PrintCallStack(int)
{
}

// The bytes 0x0A and 0xFF are logged as "0A FF ". Null data or a length of zero logs an empty
// line.
void LogByteArray(unsigned char *data, int length)
{
    std::string text;
    char pair[4];
    for (int i = 0; data && i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02X ", data[i]);
        text += pair;
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "%s\n", text.c_str());
}
