/*
 * Makes a set of short-lived test certificates by running the openssl command in a temporary
 * folder. Create() has to succeed before the rest is of use: the path methods only put names
 * together, and Certificate() reads the file again on each call. Run() carries out each openssl
 * step and leaves the text of a failure in m_error. TrustCa() changes the TLS default of the whole
 * process.
 */
#include "tests/common/TestCertificates.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>

bool TestCertificates::Run(const QStringList &args)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral("openssl"), args);
    // A command that cannot be started ends up here too; the error then has nothing after the
    // colon.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error =
            QStringLiteral("openssl %1: %2")
                .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

QString TestCertificates::CertPath(const QString &name) const
{
    return m_dir.filePath(name + QStringLiteral(".pem"));
}

QString TestCertificates::KeyPath(const QString &name) const
{
    return m_dir.filePath(name + QStringLiteral(".key"));
}

QSslCertificate TestCertificates::Certificate(const QString &name) const
{
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(CertPath(name));
    return certs.isEmpty() ? QSslCertificate() : certs.first();
}

bool TestCertificates::Create()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString san = QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");
    QFile ext(m_dir.filePath(QStringLiteral("server.ext")));
    if (!ext.open(QIODevice::WriteOnly) || ext.write(san.toLatin1() + "\n") < 0) {
        m_error = QStringLiteral("cannot write the extension file");
        return false;
    }
    // Closing writes the buffered line out, since openssl reads this file in the signing step
    // below.
    ext.close();
    const QString days = QStringLiteral("2");
    if (!Run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days",
              days, "-subj", "/CN=Vantory Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
              "keyUsage=critical,keyCertSign,cRLSign"})) {
        return false;
    }
    // Signing needs ca.key and ca.pem from the step before. The address names go in through the
    // extension file, as the request itself carries none.
    if (!Run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca-signed.key", "-out", "ca-signed.csr",
              "-subj", "/CN=127.0.0.1"}) ||
        !Run({"x509", "-req", "-in", "ca-signed.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
              "-out", "ca-signed.pem", "-days", days, "-extfile", "server.ext"})) {
        return false;
    }
    // Both get the same subject and addresses but a key of their own, so a client can tell them
    // apart only by the certificate.
    for (const char *name : {kSelfA, kSelfB}) {
        const QString base = QString::fromLatin1(name);
        if (!Run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", base + ".key", "-out",
                  base + ".pem", "-days", days, "-subj", "/CN=127.0.0.1", "-addext", san})) {
            return false;
        }
    }
    return !Ca().isNull() && !Certificate(QLatin1String(kCaSigned)).isNull();
}

void TestCertificates::TrustCa() const
{
    // Connections that take the default configuration after this call trust the CA; Create() must
    // have run by then.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = config.caCertificates();
    cas.append(Ca());
    config.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(config);
}
