#include "platform/SecretServiceKey.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <functional>

namespace SecretServiceKeyFile {

bool OnApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A bus address is known: from the environment, or the user's bus socket. Without one, asking
// for the session bus could start a bus of its own (autolaunch).
bool HasBusAddress()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

const int kNoAnswer = -1;

// Runs the job and waits for it. Returns its error code (QKeychain::Error) once it ended, after
// `take` has read what it needs and the job is deleted; kNoAnswer when it did not end in time
// (it then ends, and deletes itself, on its own).
int RunAndWait(QKeychain::Job *job, const std::function<void(QKeychain::Job *)> &take = {})
{
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(SecretServiceKey::kKey));
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&loop, &finished] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(SecretServiceKey::kTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        return kNoAnswer;
    }
    const int error = job->error();
    if (take) {
        take(job);
    }
    delete job;
    return error;
}

}  // namespace SecretServiceKeyFile

bool SecretServiceKey::IsAvailable()
{
    using namespace SecretServiceKeyFile;
    if (!OnApplicationThread() || !HasBusAddress()) {
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return false;
    }
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

SecretServiceKey::Result SecretServiceKey::Read(QByteArray &key)
{
    if (!SecretServiceKeyFile::OnApplicationThread()) {
        return RESULT_UNAVAILABLE;
    }
    QByteArray found;
    const int error = SecretServiceKeyFile::RunAndWait(
        new QKeychain::ReadPasswordJob(QString::fromLatin1(kService)), [&found](QKeychain::Job *job) {
            found = QByteArray::fromBase64(static_cast<QKeychain::ReadPasswordJob *>(job)->textData().toLatin1());
        });
    switch (error) {
        case QKeychain::NoError:
            key = found;
            return RESULT_FOUND;
        case QKeychain::EntryNotFound:
            return RESULT_NOT_FOUND;
        default:
            return RESULT_UNAVAILABLE;
    }
}

bool SecretServiceKey::Write(const QByteArray &key)
{
    if (!SecretServiceKeyFile::OnApplicationThread()) {
        return false;
    }
    auto *job = new QKeychain::WritePasswordJob(QString::fromLatin1(kService));
    job->setTextData(QString::fromLatin1(key.toBase64()));
    return SecretServiceKeyFile::RunAndWait(job) == QKeychain::NoError;
}

bool SecretServiceKey::Remove()
{
    if (!SecretServiceKeyFile::OnApplicationThread()) {
        return false;
    }
    return SecretServiceKeyFile::RunAndWait(new QKeychain::DeletePasswordJob(QString::fromLatin1(kService))) ==
           QKeychain::NoError;
}
