#include "store/BorvSessionData.h"

#include "core/JournalSender.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"

namespace BorvSessionDataFile {
const char kSessionMarker[] = "BORV.BQX.Session = {";
}

BorvSessionData::BorvSessionData(QObject *parent) : QObject(parent)
{
    Reset();
}

BorvSessionData::~BorvSessionData() = default;

int BorvSessionData::Load()
{
    m_loadReqId =
        SendWebApi(QStringLiteral("BORV.Vantory.Preload"), QStringLiteral("GetSession"), 2, 0, Json::Value(),
                   QSharedPointer<BorvWebApiCallback>(new RawReplyCallbackAdapter<BorvSessionData>(
                       this, &BorvSessionData::LoadSSInfoCallback)));
    return m_loadReqId;
}

void BorvSessionData::LoadSSInfoCallback(QByteArray reply, QNetworkReply::NetworkError error,
                                         QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    if (error != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to get session");
        return;
    }
    const int nul = reply.indexOf('\0');
    const QString text = QString::fromUtf8(nul >= 0 ? reply.left(nul) : reply);
    const int marker = text.indexOf(QLatin1String(BorvSessionDataFile::kSessionMarker));
    if (marker < 0) {
        return;
    }
    // From the opening brace on; the reader stops after the first complete value, so the
    // closing semicolon and any script after it are ignored.
    const int brace = marker + static_cast<int>(sizeof(BorvSessionDataFile::kSessionMarker)) - 2;
    const std::string json = text.mid(brace).toStdString();
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    builder["failIfExtra"] = false;
    builder["rejectDupKeys"] = false;
    Json::Value value;
    if (VTRYJson::ParseWith(builder, json.data(), json.data() + json.size(), value) != 0 || !value.isObject()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to parse json.");
        return;
    }
    m_data = VTRYJson::ToQVariant(value).toMap();
    emit SigInfoChanged();
}

void BorvSessionData::Reset()
{
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
    }
    m_loadReqId = 0;
    m_data.clear();
    emit SigInfoChanged();
}

int BorvSessionData::GetIntData(const QString &key, int def) const
{
    auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? def : it.value().toInt();
}

qint64 BorvSessionData::GetInt64Data(const QString &key, int def) const
{
    auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? def : it.value().toLongLong();
}

bool BorvSessionData::GetBoolData(const QString &key, bool def) const
{
    auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? def : it.value().toBool();
}

float BorvSessionData::GetFloatData(const QString &key, float def) const
{
    auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? def : it.value().toFloat();
}

QString BorvSessionData::GetStrData(const QString &key, const QString &def) const
{
    auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? def : it.value().toString();
}

QMap<QString, QVariant> BorvSessionData::GetMapData(const QString &key,
                                                    const QMap<QString, QVariant> &def) const
{
    auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? def : it.value().toMap();
}

QList<QVariant> BorvSessionData::GetListData(const QString &key, const QList<QVariant> &def) const
{
    auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? def : it.value().toList();
}

QVariant BorvSessionData::GetVarData(const QString &key, const QVariant &def) const
{
    return m_data.value(key, def);
}
