/*
 * Registers local files with a simulator through its control requests and builds the URLs that
 * fetch them. Start comes first, since Url and Stalled both talk to the running simulator.
 */
#include "HttpFiles.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtDebug>

bool HttpFiles::Start()
{
    if (m_sim.IsRunning())
        return true;
    if (m_sim.Start())
        return true;
    qWarning("the simulator did not start: %s", qPrintable(m_sim.ErrorText()));
    return false;
}

QString HttpFiles::Url(const QString &path, const QString &switches)
{
    // The hash covers the absolute path, so files of the same name in two folders get different
    // names, while the same path gets the same name each time.
    const QFileInfo file(path);
    // One name per path, keeping the suffix (players and logs show it).
    const QString name = QString::fromLatin1(QCryptographicHash::hash(file.absoluteFilePath().toUtf8(),
                                                                      QCryptographicHash::Md5)
                                                 .toHex()
                                                 .left(12)) +
                         QLatin1Char('_') + file.fileName();
    Json::Value body;
    body["name"] = name.toStdString();
    body["path"] = file.absoluteFilePath().toStdString();
    if (!m_sim.Control("POST", QStringLiteral("/__sim/media/files"), body)["success"].asBool())
        return QString();
    QString url = m_sim.BaseUrl() + QStringLiteral("/sim/media/files/") + name;
    // The switches are not part of the registration, so one file can be fetched with different
    // ones.
    if (!switches.isEmpty())
        url += QLatin1Char('?') + switches;
    return url;
}

int HttpFiles::Stalled()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/media/files"))["data"]["stalled"].asInt();
}
