#include "webapi/TlsDefaults.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>

#include <mutex>

#include "platform/CpuAway.h"
#include "platform/CryptoLib.h"
#include "platform/DataProtection.h"

namespace TlsDefaultsFile {

std::once_flag g_once;

void Set()
{
    // libcrypto first: the client's own calls and the TLS library share the one loaded copy.
    // Its own set-up and the stored passwords' cipher come before the TLS library's, which
    // holds libcrypto's set-up and name locks for milliseconds: a first unprotecting on the GUI
    // thread (the sign-in form's saved password, say) then waits for none of it.
    CryptoLib::Get();
    DataProtection::PrepareCipher();
    QSslSocket::supportsSsl();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslConfiguration::setDefaultConfiguration(tls);
}

}  // namespace TlsDefaultsFile

void TlsDefaults::SetInBackground()
{
    const int starterCpu = CpuAway::Here();
    QThreadPool::globalInstance()->start([starterCpu] {
        CpuAway away(starterCpu);
        Wait();
    });
}

void TlsDefaults::Wait()
{
    std::call_once(TlsDefaultsFile::g_once, TlsDefaultsFile::Set);
}
