#pragma once
// The MD5 message digest (RFC 1321) as plain functions over a context the caller owns: the one
// MD5 implementation of the media engine (the MD5 class wraps it). Words are 32-bit unsigned
// on every platform. No shared state; any thread, contexts are not shared between threads.

#include <cstdint>

struct __tag_MD5_CTX
{
    uint32_t state[4];         // the running digest
    uint32_t count[2];         // message length in bits, low word first
    unsigned char buffer[64];  // input not yet transformed
};

// Count 0 and the initial state of RFC 1321.
void MD5Init(__tag_MD5_CTX *ctx);
// Adds `length` bytes to the message.
void MD5Update(__tag_MD5_CTX *ctx, const unsigned char *data, unsigned length);
void MD5Update(__tag_MD5_CTX *ctx, const char *text, unsigned length);
// Pads, writes the 16-byte digest and clears the whole context to zero bytes.
void MD5Final(__tag_MD5_CTX *ctx, unsigned char digest[16]);
