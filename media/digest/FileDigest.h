#pragma once
// HMAC-MD5 (RFC 2104) of a buffer and of fixed byte ranges of exported MP4, AVI and JPEG files,
// so that a file can later be shown to be untouched. The key is the client setting
// "ExportDigestKey" (local client settings, text taken as UTF-8 bytes); it has no default, and
// without it every function here fails with -1 and leaves its output alone: a key built into
// the program would let anyone who has the program forge digests. Stateless; any thread.

#include <QByteArray>
#include <string>

// The HMAC of a buffer; 0, or -1 without a key.
int BorvHMAC(const unsigned char *data, int length, unsigned char out[16]);
// The HMAC of the file's MD5 from `offset` to 512 + `tailLength` bytes before its end, followed
// by its last `tailLength` bytes; 0, or -1 without a key or when the file cannot be opened,
// positioned or its tail read.
int GetHMAC(std::string path, int offset, int tailLength, unsigned char out[16]);
int GetMp4HMAC(std::string path, unsigned char out[16]);
int GetAVIHMAC(std::string path, unsigned char out[16]);
int GetJpegHMAC(std::string path, unsigned char out[16]);
// The file's size, or -1 when it cannot be read.
long long GetFileSize(std::string path);
// The key in force (the setting's bytes); empty when none is set.
QByteArray GetFileDigestKey();
