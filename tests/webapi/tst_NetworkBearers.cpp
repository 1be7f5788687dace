// The process's network access managers at rest: the configuration plug-in that polls every
// network interface every 10 s (and wakes the process for it) is left out before the first
// manager, as the client does. Runs in a process of its own: the plug-ins load once.

#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QtTest>

#include "webapi/BorvNetworkMgr.h"

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>

class tst_NetworkBearers : public QObject
{
    Q_OBJECT
private slots:
    void noInterfacePolling();
};

// The polling plug-in lists a configuration for each network interface, under its name; none is
// listed once it is left out (the plug-ins that follow a network service name its connections).
void tst_NetworkBearers::noInterfacePolling()
{
    BorvNetworkMgr::LeaveOutPollingBearer();
    BorvNetworkMgr manager(nullptr, true);
    QNetworkConfigurationManager configurations;
    QSignalSpy updated(&configurations, &QNetworkConfigurationManager::updateCompleted);
    configurations.updateConfigurations();
    QVERIFY(updated.wait(10000));
    QStringList interfaces;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
        interfaces << interface.name();
    for (const QNetworkConfiguration &configuration : configurations.allConfigurations())
        QVERIFY2(!interfaces.contains(configuration.name()), qPrintable(configuration.name()));
}

QT_WARNING_POP

QTEST_GUILESS_MAIN(tst_NetworkBearers)
#include "tst_NetworkBearers.moc"
