#include "webapi/TlsDefaults.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>

#include <mutex>

#include "platform/CryptoLib.h"

namespace TlsDefaultsFile {

std::once_flag g_once;

void Set()
{
    // libcrypto first: the client's own calls and the TLS library share the one loaded copy.
    CryptoLib::Get();
    QSslSocket::supportsSsl();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslConfiguration::setDefaultConfiguration(tls);
}

}  // namespace TlsDefaultsFile

void TlsDefaults::SetInBackground()
{
    QThreadPool::globalInstance()->start([] { Wait(); });
}

void TlsDefaults::Wait()
{
    std::call_once(TlsDefaultsFile::g_once, TlsDefaultsFile::Set);
}
