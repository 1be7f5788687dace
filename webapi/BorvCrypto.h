#pragma once
// Encryption primitives of request parameters: RSA (PKCS #1 v1.5) with a public key given
// as a hexadecimal modulus and exponent 65537, AES-256-CBC in the salted format with MD5
// key derivation, random pass phrases and hexadecimal to base64. Stateless; any thread.

#include <QByteArray>
#include <QString>

// RSA cipher text of the UTF-8 bytes of plain under the modulus hexKey; empty on failure.
QByteArray BorvRsaPublicEncrypt(QString plain, QString hexKey);
// "Salted__", 8 salt bytes and the AES-256-CBC cipher text of data; empty on failure.
QByteArray BorvAesEncrypt(QByteArray data, QString passPhrase);
// A pass phrase of count characters from a 77-character alphabet, cryptographically random.
QString GenerateRandomKey(int count);
// Base64 text of a hexadecimal text.
QByteArray BorvHex2B64(const QString &hex);
// Value of the longest leading part of text that reads as a number in base; 0 when none.
int ParseInt(const QString &text, int base);
