/*
 * Asks the update service which installer it offers and keeps the parsed answer. Query() resets
 * the hop count and address and calls DoQuery(), which sends one request; SlotCheckQueryResult
 * then fails, follows a redirect through DoQuery() again, or has the body parsed. A good answer is
 * stored before SigFinished, so listeners fetch it from the querier; a failure carries a text to
 * show in SigError. Time-out and size limit only abort the reply, and its finished handler reports
 * the result.
 */
#include "desktop/update/UpdateQuerier.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QUrlQuery>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "desktop/update/UpdateSettings.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"

namespace UpdateQuerierFile {
// Text for an unusable address, a network error, a time-out and too many redirects; ParseText()
// covers an answer that came but is too large or cannot be used.
QString ConnectionText()
{
    return StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_check_vtryc_version_error);
}

QString ParseText()
{
    return StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_parse_update_info_error);
}

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}
}  // namespace UpdateQuerierFile

// The kind of package is settled once here and goes into each query as file_type.
UpdateQuerier::UpdateQuerier(QObject *parent)
    : QObject(parent),
      m_fileType(ClientSettingsUtils::IsRunningPortableClient() ? FILE_TYPE_PORTABLE : FILE_TYPE_INSTALLER)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &UpdateQuerier::SlotAbort);
}

QString UpdateQuerier::GetUpdateServerUrl()
{
    return ClientSettings().IsUseTestUpdateServer() ? UpdateSettings::GetTestServerUrl()
                                                    : UpdateSettings::GetServerUrl();
}

QString UpdateQuerier::FileTypeText(int type)
{
    switch (type) {
    case FILE_TYPE_PORTABLE:
        return QStringLiteral("portable");
    case FILE_TYPE_INSTALLER:
        return QStringLiteral("deb");
    // An unknown type gives a null string, which becomes an empty file_type value.
    default:
        return QString();
    }
}

QString UpdateQuerier::BuildQuery(FILE_TYPE type)
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("identify"), QStringLiteral("VantoryClient"));
    query.addQueryItem(QStringLiteral("min_server"), VersionUtils::GetServerFullVersion(true));
    query.addQueryItem(QStringLiteral("os"), QStringLiteral("Linux"));
    // WordSize is the pointer width this program was built for, so a 32-bit build sends 32 on a
    // 64-bit system too.
    query.addQueryItem(QStringLiteral("bits"), QString::number(QSysInfo::WordSize));
    query.addQueryItem(QStringLiteral("file_type"), FileTypeText(type));
    query.addQueryItem(QStringLiteral("tool_min_ver"), info ? info->GetClientMinVersion() : QString());
    // Values are percent-encoded (a "+" or "&" in a version must not change the items).
    return query.toString(QUrl::FullyEncoded);
}

void UpdateQuerier::Reset()
{
    m_redirectCount = 0;
    // The server choice is looked up anew for each query, so a changed setting counts from the
    // next one on. Redirects skip this step, or they would lose their target and their count.
    m_currentUrl = GetUpdateServerUrl();
}

void UpdateQuerier::Query()
{
    Reset();
    DoQuery();
}

void UpdateQuerier::Fail(const QString &text)
{
    // Always after the current event, so that callers connect before the answer.
    QMetaObject::invokeMethod(
        this, [this, text] { emit SigError(text); }, Qt::QueuedConnection);
}

void UpdateQuerier::DoQuery()
{
    QUrl url(m_currentUrl);
    if (!UpdateSettings::IsAllowedUrl(url)) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Update service address is not usable: '%s'",
                 qUtf8Printable(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        Fail(UpdateQuerierFile::ConnectionText());
        return;
    }
    // Only an address without a query gets the items: a redirect target that brings its own keeps
    // it, and one without any is given them again. StrictMode fits because BuildQuery() returns an
    // encoded string.
    if (!url.hasQuery()) {
        url.setQuery(BuildQuery(m_fileType), QUrl::StrictMode);
    }
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Query server to host '%s' with query '%s'",
             qUtf8Printable(url.host()), qUtf8Printable(url.query()));
    QNetworkRequest request(url);
    UpdateSettings::ApplyTrust(request);
    // Started once per request and not renewed by arriving data, so it limits each hop as a whole,
    // from sending to finished.
    m_timer.start();
    if (!m_manager) {
        // Made by the first query: a network access manager's constructor loads the network
        // configuration plug-ins, and a querier is made at start-up by the task worker.
        m_manager = new QNetworkAccessManager(this);
        // Every hop is checked here (https only, a bounded count): none is followed on its own.
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::finished, this, &UpdateQuerier::SlotCheckQueryResult);
    connect(this, &UpdateQuerier::SigAbortRequest, reply, &QNetworkReply::abort);
    // A body beyond the limit is not waited for.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxReplyBytes) {
            // The mark must be set before abort(), which makes the reply finish with a plain
            // cancel error; the finished handler uses the mark to tell the two cases apart.
            reply->setProperty("vtryTooLarge", true);
            reply->abort();
        }
    });
}

void UpdateQuerier::SlotCheckQueryResult()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    m_timer.stop();
    reply->deleteLater();
    // Tested before the general error, as an oversized reply was aborted and would otherwise be
    // shown as a connection failure.
    if (reply->property("vtryTooLarge").toBool()) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Response is too large.");
        emit SigError(UpdateQuerierFile::ParseText());
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Query failed. (%s)",
                 qUtf8Printable(reply->errorString()));
        emit SigError(UpdateQuerierFile::ConnectionText());
        return;
    }
    // True means that the next hop is under way or the failure has been handled, so this body must
    // not be parsed.
    if (CheckRedirectedUrl(reply)) {
        return;
    }
    ParseJsonFromReply(reply->readAll());
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Query update finished!");
}

// Checks only for change and count; whether the new address is allowed is tested by DoQuery() at
// each hop.
bool UpdateQuerier::CheckRedirectedUrl(QNetworkReply *reply)
{
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "No need to redirect url.");
        return false;
    }
    const QUrl resolved = reply->url().resolved(target);
    // Both addresses are compared because they can differ: DoQuery() may have added the query
    // items to the one it requested, while m_currentUrl stays without them.
    if (resolved.isEmpty() || resolved == QUrl(m_currentUrl) || resolved == reply->url()) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Redirected url not changed. [%s]",
                 qUtf8Printable(target.toDisplayString(QUrl::RemoveUserInfo)));
        return false;
    }
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Redirect from [%s] to [%s]",
             qUtf8Printable(QUrl(m_currentUrl).toDisplayString(QUrl::RemoveUserInfo)),
             qUtf8Printable(resolved.toDisplayString(QUrl::RemoveUserInfo)));
    // Tested before the count grows, so exactly kMaxRedirects hops are followed.
    if (m_redirectCount < kMaxRedirects) {
        ++m_redirectCount;
        m_currentUrl = resolved.toString(QUrl::FullyEncoded);
        DoQuery();
    } else {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Max redirection hit. (%s)",
                 qUtf8Printable(resolved.toDisplayString(QUrl::RemoveUserInfo)));
        emit SigError(UpdateQuerierFile::ConnectionText());
    }
    return true;
}

// Returns 0 on success, 1 for a body that is too large or no JSON object, and 2 when "version" or
// "installer" is missing. info is written only on success.
int UpdateQuerier::ParseReply(const QByteArray &body, InstallerInfo &info)
{
    Json::Value root;
    if (body.size() > kMaxReplyBytes || VTRYJson::Parse(body.toStdString(), root) != 0 || !root.isObject()) {
        return 1;
    }
    if (!root.isMember("version") || !root.isMember("installer")) {
        return 2;
    }
    const Json::Value &version = root["version"];
    const Json::Value &installer = root["installer"];
    // Parts "7", "2", "1" and "4321" become "7.2.1-4321". The four-argument arg() fills all places
    // in one pass, so a percent sign inside a part is not taken for a placeholder.
    info.version = QStringLiteral("%1.%2.%3-%4")
                       .arg(UpdateQuerierFile::Text(version, "major"), UpdateQuerierFile::Text(version, "minor"),
                            UpdateQuerierFile::Text(version, "hotfix"),
                            UpdateQuerierFile::Text(version, "build_number"));
    info.name = UpdateQuerierFile::Text(installer, "name");
    info.url = UpdateQuerierFile::Text(installer, "url");
    info.checksum = UpdateQuerierFile::Text(installer, "checksum");
    return 0;
}

void UpdateQuerier::ParseJsonFromReply(const QByteArray &body)
{
    InstallerInfo info;
    const int result = ParseReply(body, info);
    if (result == 1) {
        // Logs at most 512 bytes and stops at a zero byte. With one at index 100 the log gets 100
        // bytes; a 2000-byte body without any is cut to 512.
        const QByteArray shown = body.left(qMin(body.indexOf('\0') < 0 ? body.size() : body.indexOf('\0'), 512));
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Response is not in Json format. (receive: '%s')",
                 shown.constData());
        emit SigError(UpdateQuerierFile::ParseText());
        return;
    }
    if (result == 2) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Invalid json format");
        emit SigError(UpdateQuerierFile::ParseText());
        return;
    }
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Query result: [%s %s]", qUtf8Printable(info.version),
             qUtf8Printable(info.name));
    // Replaced only by a good answer and before the signal, because the listener reads it from
    // there.
    m_installer = info;
    emit SigFinished();
}

// The aborted reply finishes with an error, and SlotCheckQueryResult turns that into SigError with
// the connection text.
void UpdateQuerier::SlotAbort()
{
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Query update server timeout.");
    emit SigAbortRequest();
}

bool UpdateQuerier::IsNewerThanRunning(const QString &offered)
{
    // The running version is the first argument, so a negative result means it is older than the
    // offer. A result of 0 counts as not newer.
    return VersionUtils::CompareBuildNum(VersionUtils::GetClientFullVersion(), offered) < 0;
}
