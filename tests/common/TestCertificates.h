#pragma once
// Test certificates made at test time with the openssl command into a temporary folder
// (private keys are never kept in the source tree): a test CA, a server certificate signed
// by it, and two self-signed server certificates. All server certificates name 127.0.0.1
// and localhost.
//
//     TestCertificates certs;
//     QVERIFY2(certs.Create(), qPrintable(certs.ErrorText()));
//     certs.TrustCa();                        // the process trusts the test CA from now on
//     sim.StartTls(certs.CertPath("ca-signed"), certs.KeyPath("ca-signed"));
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestCertificates
{
public:
    // Names of the server certificates.
    static constexpr const char *kCaSigned = "ca-signed";
    static constexpr const char *kSelfA = "self-a";
    static constexpr const char *kSelfB = "self-b";

    bool Create();
    QString ErrorText() const { return m_error; }
    QString CertPath(const QString &name) const;
    QString KeyPath(const QString &name) const;
    QSslCertificate Certificate(const QString &name) const;
    QSslCertificate Ca() const { return Certificate(QStringLiteral("ca")); }
    // Adds the test CA to the default TLS configuration of this process.
    void TrustCa() const;

private:
    bool Run(const QStringList &args);

    QTemporaryDir m_dir;
    QString m_error;
};
