#include "storeutil/VersionUtils.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>
#include <tuple>

#include "core/JournalSender.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

// Q_INIT_RESOURCE must stand in the global namespace.
static void VersionUtilsInitResource()
{
    Q_INIT_RESOURCE(client_version);
}

namespace VersionUtilsFile {

// Client version and minimum server version; all zero until the resource is read, and the
// client major stays 0 while it could not be read.
struct Numbers
{
    int major = 0;
    int minor = 0;
    int hotfix = 0;
    int build = 0;
};
Numbers g_client;
Numbers g_minServer;

QMutex &FileMutex()
{
    static QMutex mutex(QMutex::Recursive);
    return mutex;
}

const QRegularExpression &VersionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+).(\\d+).(\\d+)-(\\d+)$"));
    return pattern;
}

// The plain form "<digits>.<digits>.<digits>-<digits>", which every version the client and its
// servers write has, split without the pattern: its first match compiles it, about 400,000
// instructions at every start for the client's own version. The pattern's first, greedy try on
// such a text takes the same four runs of digits. Any other text is left to the pattern.
bool SplitPlainVersion(const QString &text, QStringRef parts[4])
{
    const QChar separators[3] = {QLatin1Char('.'), QLatin1Char('.'), QLatin1Char('-')};
    int start = 0;
    for (int i = 0; i < 4; ++i) {
        int end = start;
        while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9')) {
            ++end;
        }
        if (end == start) {
            return false;
        }
        parts[i] = text.midRef(start, end - start);
        if (i < 3) {
            if (end >= text.size() || text.at(end) != separators[i]) {
                return false;
            }
            start = end + 1;
        } else if (end != text.size()) {
            return false;
        }
    }
    return true;
}

int Sign(int a, int b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

QString VerMapText(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

QVariantMap ServerVerMap()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    return info ? info->GetVntVerMap() : QVariantMap();
}

}  // namespace VersionUtilsFile

void VersionUtils::InitResource()
{
    static const bool done = [] {
        VersionUtilsInitResource();
        return true;
    }();
    (void)done;
}

bool VersionUtils::ParseVersion(const QString &text, int &major, int &minor, int &hotfix, int &build)
{
    QStringRef parts[4];
    QRegularExpressionMatch match;
    if (!VersionUtilsFile::SplitPlainVersion(text, parts)) {
        match = VersionUtilsFile::VersionPattern().match(text);
        if (!match.hasMatch()) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING,
                     "Matching version string [%s] with regular expression failed", text.toUtf8().constData());
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            parts[i] = match.capturedRef(i + 1);
        }
    }
    major = parts[0].toInt(nullptr, 10);
    minor = parts[1].toInt(nullptr, 10);
    hotfix = parts[2].toInt(nullptr, 10);
    build = parts[3].toInt(nullptr, 10);
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG,
             "Parse version get major [%d], minor [%d], hotfix [%d], build num [%d]", major, minor, hotfix,
             build);
    return true;
}

int VersionUtils::CompareVersion(const QString &a, const QString &b)
{
    // An unparsable text keeps these zeros: it compares as 0.0.0-0.
    int va[4] = {0, 0, 0, 0};
    int vb[4] = {0, 0, 0, 0};
    ParseVersion(a, va[0], va[1], va[2], va[3]);
    ParseVersion(b, vb[0], vb[1], vb[2], vb[3]);
    for (int i = 0; i < 4; ++i) {
        if (va[i] != vb[i])
            return VersionUtilsFile::Sign(va[i], vb[i]);
    }
    return 0;
}

int VersionUtils::GetBuildNumFromVersion(const QString &text)
{
    const int dash = text.indexOf(QLatin1Char('-'));
    const QString build = dash < 0 ? text : text.mid(dash + 1);
    bool ok = false;
    const int number = build.toInt(&ok, 10);
    return ok ? number : 0;
}

int VersionUtils::CompareBuildNum(const QString &a, const QString &b)
{
    return VersionUtilsFile::Sign(GetBuildNumFromVersion(a), GetBuildNumFromVersion(b));
}

void VersionUtils::ParseVersionFile()
{
    QMutexLocker lock(&VersionUtilsFile::FileMutex());
    if (VersionUtilsFile::g_client.major > 0)
        return;
    InitResource();
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "Parse version file");
    QFile file(QStringLiteral(":/VTRYC_VERSION"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Parse version file failed");
        return;
    }
    while (!file.atEnd()) {
        const QByteArray bytes = file.readLine();
        const int nul = bytes.indexOf('\0');
        QString line = QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
        line.remove(QLatin1Char('\n'));
        ParseLine(line);
    }
}

void VersionUtils::ParseLine(const QString &line)
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "Version file line = [%s]", line.toUtf8().constData());
    const QStringList parts = line.split(QLatin1Char('='), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
        return;
    const QString &key = parts.at(0);
    const QString value = parts.at(1).mid(1, parts.at(1).size() - 2);
    VersionUtilsFile::Numbers *target = nullptr;
    if (key == QLatin1String("version"))
        target = &VersionUtilsFile::g_client;
    else if (key == QLatin1String("vtry_min_ver"))
        target = &VersionUtilsFile::g_minServer;
    if (!target)
        return;
    ParseVersion(value, target->major, target->minor, target->hotfix, target->build);
}

QString VersionUtils::GetClientVersion(const QString &format)
{
    ParseVersionFile();
    QMutexLocker lock(&VersionUtilsFile::FileMutex());
    const VersionUtilsFile::Numbers &v = VersionUtilsFile::g_client;
    QString text = format;
    text.replace(QLatin1String("%m"), QString::number(v.major));
    text.replace(QLatin1String("%i"), QString::number(v.minor));
    text.replace(QLatin1String("%h"), QString::number(v.hotfix));
    text.replace(QLatin1String("%b"), QStringLiteral("%1").arg(v.build, 4, 10, QLatin1Char('0')));
    return text;
}

QString VersionUtils::GetClientFullVersion()
{
    return GetClientVersion(QStringLiteral("%m.%i.%h-%b"));
}

QString VersionUtils::GetPlatformVersion()
{
    return GetClientFullVersion();
}

QString VersionUtils::GetClientVntMinVersion()
{
    QMutexLocker lock(&VersionUtilsFile::FileMutex());
    const VersionUtilsFile::Numbers &v = VersionUtilsFile::g_minServer;
    return QStringLiteral("%1.%2.%3-%4").arg(v.major).arg(v.minor).arg(v.hotfix).arg(v.build);
}

QString VersionUtils::GetVntMinVersionForPlatform()
{
    return GetClientVntMinVersion();
}

QString VersionUtils::GetMinVersionForPlatform()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    return info ? info->GetClientMinVersion() : QString();
}

QString VersionUtils::GetVntVersion()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    return info ? info->GetVntVersion() : QString();
}

QString VersionUtils::GetServerMajorMinorVersion(bool withSmall)
{
    const QVariantMap map = VersionUtilsFile::ServerVerMap();
    QString text = QStringLiteral("%1.%2").arg(VersionUtilsFile::VerMapText(map, "major"),
                                               VersionUtilsFile::VerMapText(map, "minor"));
    if (withSmall)
        text += QLatin1Char('.') + VersionUtilsFile::VerMapText(map, "small");
    return text;
}

QString VersionUtils::GetServerFullVersion(bool withSmall)
{
    const QVariantMap map = VersionUtilsFile::ServerVerMap();
    return GetServerMajorMinorVersion(withSmall) + QLatin1Char('-') +
           VersionUtilsFile::VerMapText(map, "build");
}

VersionNum::VersionNum(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    const QString main = parts.value(0);
    if (parts.size() > 1)
        buildNum = parts.at(1).toInt();
    const QStringList numbers = main.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    majorNum = numbers.value(0).toInt();
    minorNum = numbers.value(1).toInt();
    thirdNum = numbers.value(2).toInt();
}

bool VersionNum::operator==(const VersionNum &other) const
{
    return std::tie(majorNum, minorNum, thirdNum, buildNum) ==
           std::tie(other.majorNum, other.minorNum, other.thirdNum, other.buildNum);
}

bool VersionNum::operator<(const VersionNum &other) const
{
    return std::tie(majorNum, minorNum, thirdNum, buildNum) <
           std::tie(other.majorNum, other.minorNum, other.thirdNum, other.buildNum);
}
