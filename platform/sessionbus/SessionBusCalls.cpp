// The session bus module's calls (SessionBusModule::Calls): the keyring through QtKeychain, the
// file manager through Qt D-Bus. The callers in the platform layer have checked the thread (and,
// for the keyring's availability, that a bus address is known) before they get here.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <qt5keychain/keychain.h>

#include "platform/SecretServiceKey.h"
#include "platform/SessionBusModule.h"

namespace SessionBusCalls {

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

bool SecretIsAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return false;
    }
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

int SecretRead(QByteArray &key)
{
    QByteArray found;
    const int error = RunAndWait(
        new QKeychain::ReadPasswordJob(QString::fromLatin1(SecretServiceKey::kService)),
        [&found](QKeychain::Job *job) {
            found =
                QByteArray::fromBase64(static_cast<QKeychain::ReadPasswordJob *>(job)->textData().toLatin1());
        });
    switch (error) {
        case QKeychain::NoError:
            key = found;
            return SecretServiceKey::RESULT_FOUND;
        case QKeychain::EntryNotFound:
            return SecretServiceKey::RESULT_NOT_FOUND;
        default:
            return SecretServiceKey::RESULT_UNAVAILABLE;
    }
}

bool SecretWrite(const QByteArray &key)
{
    auto *job = new QKeychain::WritePasswordJob(QString::fromLatin1(SecretServiceKey::kService));
    job->setTextData(QString::fromLatin1(key.toBase64()));
    return RunAndWait(job) == QKeychain::NoError;
}

bool SecretRemove()
{
    return RunAndWait(new QKeychain::DeletePasswordJob(QString::fromLatin1(SecretServiceKey::kService))) ==
           QKeychain::NoError;
}

void ShowItem(const QString &filePath, std::function<void()> fallback)
{
    static const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (fallback)
            fallback();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/FileManager1"), service, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(filePath).toString()} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallback = std::move(fallback)](QDBusPendingCallWatcher *answered) {
                         if (answered->isError() && fallback)
                             fallback();
                         answered->deleteLater();
                     });
}

const SessionBusModule::Calls kCalls = {&SecretIsAvailable, &SecretRead, &SecretWrite, &SecretRemove,
                                        &ShowItem};

}  // namespace SessionBusCalls

extern "C" __attribute__((visibility("default"))) const SessionBusModule::Calls *VantorySessionBusCalls()
{
    return &SessionBusCalls::kCalls;
}
