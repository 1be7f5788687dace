#include "login/history/BorvLoginInfo.h"

#include <QSysInfo>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"

BorvLoginInfo::BorvLoginInfo(const Json::Value &entry)
{
    Reset();
    SetDataByJson(entry);
}

void BorvLoginInfo::Reset()
{
    m_host.clear();
    m_username.clear();
    m_password.clear();
    m_sid.clear();
    m_port = 0;
    m_https = false;
    m_certificate.reset();
    m_certificateText.clear();
}

void BorvLoginInfo::SetDataByJson(const Json::Value &entry)
{
    m_host = QString::fromStdString(JsonIn(entry, "Host", ""));
    m_port = JsonIn(entry, "Port", 0);
    m_username = QString::fromStdString(JsonIn(entry, "User", ""));
    m_password = QString::fromStdString(JsonIn(entry, "Password", ""));
    m_https = JsonIn(entry, "Https", false);
    m_deviceName = QString::fromStdString(JsonIn(entry, "DeviceName", ""));
    m_deviceId = QString::fromStdString(JsonIn(entry, "DeviceId", ""));
    m_certificate.reset();
    m_certificateText = QString::fromStdString(JsonIn(entry, "SslCert", ""));
    m_farlinkId = QString::fromStdString(JsonIn(entry, "FarlinkId", ""));
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "LoginInfo SetDataByJson: cert=[%s]",
             QByteArray::fromBase64(m_certificateText.toUtf8()).constData());
}

QSslCertificate BorvLoginInfo::GetCertificate() const
{
    return m_certificate ? *m_certificate : ConvertBase64StrToCert(m_certificateText);
}

QString BorvLoginInfo::GetDeviceName() const
{
    return m_deviceName.isEmpty() ? QSysInfo::machineHostName() : m_deviceName;
}

QSslCertificate BorvLoginInfo::ConvertBase64StrToCert(const QString &text)
{
    return BorvGlobalInfo::ConvertBase64StrToCert(text);
}

QString BorvLoginInfo::ConvertCertToBase64Str(const QSslCertificate &certificate)
{
    return BorvGlobalInfo::ConvertCertToBase64Str(certificate);
}
