// Showing a file in the file manager, on a private session bus: without a file manager the
// fallback runs once the bus refuses; a file manager that the bus starts on demand (this program
// in its file-manager role, named by a service file) gets the file's URI and no fallback runs.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "platform/FileManagerShow.h"

namespace {
const int kWaitMs = 20000;
const char *const kRole = "--file-manager";

// The file-manager role: writes the URIs it is asked to show to its log and ends.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    explicit FakeFileManager(const QString &log) : m_log(log) {}
public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        QFile log(m_log);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(uris.join(QLatin1Char('\n')).toUtf8() + '\n');
        // Ends a while after its answer has gone out.
        QTimer::singleShot(2000, qApp, &QCoreApplication::quit);
    }
    // Does nothing: answered after every call that came before it.
    void Flush() {}

private:
    QString m_log;
};

int RunFileManager(int argc, char **argv, const QString &log)
{
    QCoreApplication app(argc, argv);
    // The bus that started this process.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::ActivationBus, QStringLiteral("starter"));
    FakeFileManager manager(log);
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.FileManager1")))
        return 1;
    QTimer::singleShot(kWaitMs, &app, &QCoreApplication::quit);
    return app.exec();
}
}  // namespace

class TestFileManagerShow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_bus;

    QString ServiceDir() const { return m_dir.filePath(QStringLiteral("services")); }
    QString LogPath() const { return m_dir.filePath(QStringLiteral("shown.log")); }

    // A blocking call to a bus peer, then the pending events: what that peer answered earlier
    // calls (it answers in order, the bus keeps the order) has arrived and has been handled.
    static bool Settle(const QString &service, const QString &path, const QString &interface,
                       const QString &method)
    {
        const QDBusMessage answer = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(service, path, interface, method), QDBus::Block, kWaitMs);
        QCoreApplication::processEvents();
        return answer.type() == QDBusMessage::ReplyMessage;
    }

    QByteArray Shown() const
    {
        QFile log(LogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(ServiceDir()));
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<servicedir>%2</servicedir>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                  "</busconfig>\n")
                       .arg(m_dir.path(), ServiceDir())
                       .toUtf8());
        file.close();
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address=1")});
        QVERIFY(m_bus.waitForStarted(kWaitMs));
        QVERIFY(m_bus.waitForReadyRead(kWaitMs));
        // Read before the first use of the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

    // Neither running nor installed: the bus refuses and the caller opens the folder.
    void noFileManager()
    {
        int fallbacks = 0;
        FileManagerShow::ShowItem(m_dir.filePath(QStringLiteral("clip.mp4")), [&fallbacks] { ++fallbacks; });
        QTRY_COMPARE_WITH_TIMEOUT(fallbacks, 1, kWaitMs);
        // The refusal came from the bus itself.
        QVERIFY(Settle(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        QCOMPARE(fallbacks, 1);
    }

    // Installed but not running: the bus starts it for the call.
    void startedOnDemand()
    {
        QFile service(QDir(ServiceDir()).filePath(QStringLiteral("org.freedesktop.FileManager1.service")));
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write(QStringLiteral("[D-BUS Service]\nName=org.freedesktop.FileManager1\nExec=%1 %2 %3\n")
                          .arg(QCoreApplication::applicationFilePath(), QLatin1String(kRole), LogPath())
                          .toUtf8());
        service.close();
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        QVERIFY(bus->call(QStringLiteral("ReloadConfig")).type() == QDBusMessage::ReplyMessage);
        QVERIFY(!bus->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")).value());

        const QString file = m_dir.filePath(QStringLiteral("clip 2.mp4"));
        int fallbacks = 0;
        FileManagerShow::ShowItem(file, [&fallbacks] { ++fallbacks; });
        QTRY_COMPARE_WITH_TIMEOUT(Shown(), QUrl::fromLocalFile(file).toString().toUtf8() + '\n', kWaitMs);
        // The file manager's answer to the call has arrived and has been handled.
        QVERIFY(Settle(QStringLiteral("org.freedesktop.FileManager1"),
                       QStringLiteral("/org/freedesktop/FileManager1"),
                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("Flush")));
        QCOMPARE(fallbacks, 0);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], kRole) == 0)
        return RunFileManager(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestFileManagerShow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileManagerShow.moc"
