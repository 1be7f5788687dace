// The MD5 functions against the RFC 1321 test suite (whole and fed in pieces of every size),
// and the HMAC file digests against OpenSSL's HMAC-MD5 over the same byte ranges, with and
// without the key setting.
#include <openssl/hmac.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "media/digest/FileDigest.h"
#include "media/digest/MD5Digest.h"

namespace tst_MD5Digest_ {

QByteArray Digest(const QByteArray &input, int piece)
{
    __tag_MD5_CTX ctx;
    MD5Init(&ctx);
    for (int i = 0; i < input.size(); i += piece)
        MD5Update(&ctx, input.constData() + i, static_cast<unsigned>(qMin(piece, input.size() - i)));
    unsigned char out[16];
    MD5Final(&ctx, out);
    return QByteArray(reinterpret_cast<const char *>(out), 16).toHex();
}

QByteArray OpenSslHmac(const QByteArray &key, const QByteArray &data)
{
    unsigned char out[16];
    unsigned int len = 0;
    HMAC(EVP_md5(), key.constData(), key.size(), reinterpret_cast<const unsigned char *>(data.constData()),
         static_cast<size_t>(data.size()), out, &len);
    return QByteArray(reinterpret_cast<const char *>(out), static_cast<int>(len));
}

QByteArray Md5Raw(const QByteArray &data)
{
    return QByteArray::fromHex(Digest(data, qMax(1, data.size())));
}

const char kKey[] = "exports-digest-key-for-tests";

}  // namespace tst_MD5Digest_

using namespace tst_MD5Digest_;

class tst_MD5Digest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rfc1321_data();
    void rfc1321();
    void finalClearsContext();
    void fileDigests_data();
    void fileDigests();
    void bufferHmac();
    void longKeyIsHashed();
    void noKeyFails();
    void missingFileFails();

private:
    void SetKey(const QByteArray &key);
    QString WriteFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void tst_MD5Digest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
}

void tst_MD5Digest::SetKey(const QByteArray &key)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                    QStringLiteral("Vantory Client"));
    if (key.isNull())
        store.remove(QStringLiteral("ExportDigestKey"));
    else
        store.setValue(QStringLiteral("ExportDigestKey"), QString::fromUtf8(key));
    store.sync();
}

QString tst_MD5Digest::WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_MD5Digest::rfc1321_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest")
                                    << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                              << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    QTest::newRow("alphanumeric") << QByteArray(
                                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
                                  << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
    QTest::newRow("digits 80") << QByteArray("1234567890").repeated(8)
                               << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

void tst_MD5Digest::rfc1321()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, digest);
    QCOMPARE(Digest(input, qMax(1, input.size())), digest);
    for (int piece = 1; piece <= input.size(); ++piece)
        QCOMPARE(Digest(input, piece), digest);
}

void tst_MD5Digest::finalClearsContext()
{
    __tag_MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, "abc", 3u);
    unsigned char out[16];
    MD5Final(&ctx, out);
    const QByteArray raw(reinterpret_cast<const char *>(&ctx), sizeof(ctx));
    QCOMPARE(raw, QByteArray(sizeof(ctx), '\0'));
    QCOMPARE(sizeof(ctx.state[0]), size_t(4));
}

void tst_MD5Digest::fileDigests_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");  // exclusive end of the digested range
    QTest::addColumn<int>("tail");
    QTest::newRow("jpeg 600: 0..85 and the last 2") << "jpeg" << 600 << 0 << 86 << 2;
    QTest::newRow("jpeg shorter than its trailer: tail only") << "jpeg" << 300 << 0 << 0 << 2;
    QTest::newRow("avi 5000 from 240") << "avi" << 5000 << 240 << 5000 - 512 << 0;
    QTest::newRow("avi shorter than offset: empty text") << "avi" << 200 << 0 << 0 << 0;
    QTest::newRow("mp4 from 3 MiB + 36") << "mp4" << 3145764 + 4000 << 3145764 << 3145764 + 4000 - 512 << 0;
}

void tst_MD5Digest::fileDigests()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, tail);
    SetKey(kKey);
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
    const QString path = WriteFile(kind + QString::number(size), bytes);
    QVERIFY(!path.isEmpty());

    QByteArray message = bytes.mid(from, qMax(0, to - from));
    if (tail > 0)
        message += bytes.right(tail);
    const QByteArray expected = OpenSslHmac(kKey, Md5Raw(message));

    unsigned char out[16] = {};
    int result = -2;
    if (kind == "jpeg")
        result = GetJpegHMAC(path.toStdString(), out);
    else if (kind == "avi")
        result = GetAVIHMAC(path.toStdString(), out);
    else
        result = GetMp4HMAC(path.toStdString(), out);
    QCOMPARE(result, 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16).toHex(), expected.toHex());
}

void tst_MD5Digest::bufferHmac()
{
    SetKey(kKey);
    const QByteArray data("Hi There, this is the exported file's digest");
    unsigned char out[16] = {};
    QCOMPARE(BorvHMAC(reinterpret_cast<const unsigned char *>(data.constData()), data.size(), out), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16), OpenSslHmac(kKey, data));
}

void tst_MD5Digest::longKeyIsHashed()
{
    const QByteArray key(100, 'k');
    SetKey(key);
    const QByteArray data("data");
    unsigned char out[16] = {};
    QCOMPARE(BorvHMAC(reinterpret_cast<const unsigned char *>(data.constData()), data.size(), out), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16), OpenSslHmac(key, data));
}

void tst_MD5Digest::noKeyFails()
{
    SetKey(QByteArray());
    const QString path = WriteFile(QStringLiteral("nokey.jpg"), QByteArray(700, 'j'));
    unsigned char out[16];
    memset(out, 0xAB, sizeof(out));
    QCOMPARE(GetJpegHMAC(path.toStdString(), out), -1);
    QCOMPARE(BorvHMAC(reinterpret_cast<const unsigned char *>("x"), 1, out), -1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16), QByteArray(16, '\xAB'));
}

void tst_MD5Digest::missingFileFails()
{
    SetKey(kKey);
    unsigned char out[16];
    memset(out, 0xCD, sizeof(out));
    const std::string missing = m_dir.filePath(QStringLiteral("missing.mp4")).toStdString();
    QCOMPARE(GetMp4HMAC(missing, out), -1);
    QCOMPARE(GetFileSize(missing), -1LL);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16), QByteArray(16, '\xCD'));
}

QTEST_GUILESS_MAIN(tst_MD5Digest)
#include "tst_MD5Digest.moc"
