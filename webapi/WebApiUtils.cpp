#include "webapi/WebApiUtils.h"

#include <QUrl>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "webapi/WebApiContext.h"

namespace WebApiUtilsFile {

// JSON value of a variant, for the "webAPI" member of a redirect query.
Json::Value VariantToJson(const QVariant &value)
{
    switch (static_cast<QMetaType::Type>(value.type())) {
        case QMetaType::Bool:
            return Json::Value(value.toBool());
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
            return Json::Value(value.toInt());
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::UChar:
            return Json::Value(value.toUInt());
        case QMetaType::LongLong:
        case QMetaType::Long:
            return Json::Value(static_cast<Json::Int64>(value.toLongLong()));
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            return Json::Value(static_cast<Json::UInt64>(value.toULongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return Json::Value(value.toDouble());
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            Json::Value array(Json::arrayValue);
            for (const QVariant &item : value.toList()) {
                array.append(VariantToJson(item));
            }
            return array;
        }
        case QMetaType::QVariantMap: {
            Json::Value object(Json::objectValue);
            const QVariantMap map = value.toMap();
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                object[it.key().toStdString()] = VariantToJson(it.value());
            }
            return object;
        }
        default:
            if (!value.isValid() || value.isNull()) {
                return Json::Value();
            }
            return Json::Value(value.toString().toStdString());
    }
}

}  // namespace WebApiUtilsFile

QString WebApiUtils::GetSchemeIpRootPath(bool https, const QString &ip, int port)
{
    const QString host = ip.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(ip) : ip;
    return QStringLiteral("%1://%2:%3")
        .arg(https ? QStringLiteral("https") : QStringLiteral("http"), host, QString::number(port));
}

QString WebApiUtils::GetSchemeIpRootPath(int serverId)
{
    const BorvServerInfo info = WebApiContext::GetServerInfo(serverId);
    return GetSchemeIpRootPath(info.IsHttps(), info.GetIp(), info.GetPort());
}

QUrlQuery WebApiUtils::MakeQUrlQuery(const QString &api, const QString &method, int version, int serverId,
                                     QMap<QString, QVariant> params, bool blRedirect,
                                     QMap<QString, QVariant> redirectParams)
{
    QUrlQuery query;
    if (!blRedirect) {
        query.addQueryItem(QStringLiteral("api"), WrapString(api));
        query.addQueryItem(QStringLiteral("method"), WrapString(method));
        query.addQueryItem(QStringLiteral("version"), QString::number(version));
        AddQVarMapIntoUrlQuery(params, query);
        return query;
    }
    query.addQueryItem(QStringLiteral("api"), WrapString(QStringLiteral("BORV.Vantory.CMS")));
    query.addQueryItem(QStringLiteral("method"), WrapString(QStringLiteral("Redirect")));
    query.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("crvId"), QString::number(serverId));
    AddQVarMapIntoUrlQuery(redirectParams, query);

    Json::Value call(Json::objectValue);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        call[it.key().toStdString()] = WebApiUtilsFile::VariantToJson(it.value());
    }
    call["api"] = api.toStdString();
    call["method"] = method.toStdString();
    call["version"] = version;
    // The query object encodes the text when the URL is formed; "%" and "+" (a blank to a
    // form decoder) must survive as themselves.
    QString text = QString::fromUtf8(VTRYJson::Write(call, true).c_str());
    text.replace(QLatin1Char('%'), QStringLiteral("%25"));
    text.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    query.addQueryItem(QStringLiteral("webAPI"), text);
    return query;
}

QUrl WebApiUtils::GetSnapshotUrl(const QString &root, int serverId, int camId, qint64 timestamp)
{
    // The root may already name the entry path; only its scheme and authority are kept.
    QUrl url(root);
    url.setPath(QStringLiteral("/webapi/_______________________________________________________entry.cgi"));
    QUrlQuery query;
    if (serverId == 0) {
        query.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.Camera"));
        query.addQueryItem(QStringLiteral("method"), QStringLiteral("GetSnapshot"));
        query.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
        query.addQueryItem(QStringLiteral("cameraId"), QString::number(camId));
        query.addQueryItem(QStringLiteral("timestamp"), QString::number(timestamp));
        query.addQueryItem(QStringLiteral("preview"), QStringLiteral("true"));
        query.addQueryItem(QStringLiteral("camStm"), QStringLiteral("1"));
    } else {
        const QString call =
            QStringLiteral(
                "{\"api\":\"BORV.Vantory.Camera\",\"method\":\"GetSnapshot\",\"version\":\"1\","
                "\"cameraId\":\"%1\",\"timestamp\":\"%2\",\"preview\":\"true\", \"camStm\":\"1\"}")
                .arg(camId)
                .arg(timestamp);
        query.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.CMS"));
        query.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
        query.addQueryItem(QStringLiteral("method"), QStringLiteral("Redirect"));
        query.addQueryItem(QStringLiteral("crvId"), QString::number(serverId));
        query.addQueryItem(QStringLiteral("isImage"), QStringLiteral("true"));
        // Encoded as a query value, so its quotes, braces and blank cannot break the URL.
        query.addQueryItem(QStringLiteral("webAPI"), QString::fromLatin1(QUrl::toPercentEncoding(call)));
    }
    url.setQuery(query);
    return url;
}

QString WrapString(QString text)
{
    return QStringLiteral("\"%1\"").arg(text);
}

void AddQVarMapIntoUrlQuery(const QMap<QString, QVariant> &params, QUrlQuery &query)
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        const QVariant &value = it.value();
        QString text = value.type() == QVariant::String ? WrapString(value.toString()) : value.toString();
        // A literal "%" must not start an escape, and a "+" must not read as a blank.
        text.replace(QLatin1Char('%'), QStringLiteral("%25"));
        text.replace(QLatin1Char('+'), QStringLiteral("%2B"));
        query.addQueryItem(it.key(), text);
    }
}
