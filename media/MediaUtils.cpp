/*
 * Splits media locators and URLs, decodes percent escapes and Base64, checks UTF-8, packs a
 * session id with a timestamp, and holds the message output function. The text helpers mostly work
 * in place: the splitters put terminators into a buffer and hand out pointers into it, so the
 * parts live only as long as that buffer. UTIL_UrlParse works on its own copy, decodes user and
 * password through UTIL_DecodeURI, which ends with the UTF-8 repair, and needs UTIL_UrlClean
 * afterwards. The only state shared between calls is the atomic output pointer.
 */
#include "media/MediaUtils.h"

#include <sys/time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MediaUtils_ {

std::atomic<UTIL_MessageOutFn> g_messageOut{nullptr};

bool IsSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Base64Index(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Walks `s` checking UTF-8; with `replace` set, overwrites each byte that starts an invalid
// sequence and goes on. Returns whether the string was valid.
bool CheckUTF8(unsigned char *s, bool replace)
{
    // Smallest code point that needs a sequence of n bytes, indexed by n. It rejects overlong
    // forms: C0 80 decodes to 0, which is below 0x80.
    static const unsigned int kMinCodePoint[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    bool valid = true;
    unsigned char *p = s;
    while (*p) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int n = 0;
        // Counts the leading one bits, which give the sequence length: 0xE2 gives 3. A stray
        // continuation byte gives 1 and is refused.
        while (n < 8 && (lead & (0x80 >> n)))
            ++n;
        bool ok = n >= 2 && n <= 6;
        if (ok) {
            unsigned int cp = lead & (0x7F >> n);
            for (int i = 1; i < n; ++i) {
                const unsigned char c = p[i];
                if ((c & 0xC0) != 0x80) {  // also stops at the terminator
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (c & 0x3F);
            }
            if (ok && cp < kMinCodePoint[n])
                ok = false;
        }
        if (ok) {
            p += n;
            continue;
        }
        if (!replace)
            return false;
        *p = '?';
        valid = false;
        // Moves on by one byte only, so a valid character right after a broken lead byte is kept;
        // C0 80 becomes two question marks.
        ++p;
    }
    return valid;
}

}  // namespace MediaUtils_

qint64 UTIL_GetCurrentTimeMS()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<qint64>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

// Puts the session id in the top 8 bits and the time in the low 56: session 1 with 5 ms gives
// 0x0100000000000005. The pair survives the round trip for ids from -128 to 127 and times from 0
// to 2^56 - 1.
void MergeSessionIdPtsMs(long long &out, int sessionId, long long ptsMs)
{
    out = static_cast<long long>(static_cast<unsigned long long>(ptsMs) +
                                 (static_cast<unsigned long long>(sessionId) << 56));
}

void SplitSessionIdPtsMs(int &sessionId, long long &ptsMs, long long merged)
{
    sessionId = static_cast<int>(merged >> 56);
    ptsMs = merged & ((1LL << 56) - 1);
}

void UTIL_SplitMRL(const char **access, const char **demux, char **path, char *mrl)
{
    *access = "";
    *demux = "";
    *path = mrl;
    if (!mrl)
        return;
    char *sep = strstr(mrl, "://");
    if (!sep)
        return;
    *sep = '\0';
    *path = sep + 3;
    char *acc = mrl;
    // The terminator set at "://" keeps this search inside the part before it; otherwise the
    // slashes of the separator would match.
    char *slash = strchr(acc, '/');
    if (slash) {
        *slash = '\0';
        char *dem = slash + 1;
        if (*dem == '$')
            ++dem;
        *demux = dem;
    }
    if (*acc == '$')
        ++acc;
    *access = acc;
}

void UTIL_UrlParse(URLInfo *info, const char *url, char option)
{
    if (!info)
        return;
    // Old pointers are overwritten, not freed, so a filled struct must go through UTIL_UrlClean
    // before it is parsed into again.
    memset(info, 0, sizeof(*info));
    if (!url)
        return;
    info->buffer = strdup(url);
    if (!info->buffer)
        return;

    char *rest = info->buffer;
    char *colonSlash = strstr(rest, ":/");
    if (colonSlash && colonSlash != rest) {
        bool isScheme = true;
        for (char *c = rest; c < colonSlash; ++c) {
            if (!MediaUtils_::IsSchemeChar(*c)) {
                isScheme = false;
                break;
            }
        }
        if (isScheme) {
            info->scheme = rest;
            *colonSlash = '\0';
            // With a single slash, as in "file:/a", that slash stays and starts the path "/a".
            rest = colonSlash[2] == '/' ? colonSlash + 3 : colonSlash + 1;
        }
    }

    // User information ends at the last '@' before the first '/'.
    char *slash = strchr(rest, '/');
    char *at = nullptr;
    // Running on to the last '@' lets a password contain one: "u:p@q@host" gives the password
    // "p@q".
    for (char *c = rest; *c && (!slash || c < slash); ++c) {
        if (*c == '@')
            at = c;
    }
    if (at) {
        *at = '\0';
        info->user = rest;
        char *colon = strchr(rest, ':');
        if (colon) {
            *colon = '\0';
            info->password = colon + 1;
            // Decoded only after the split, so an escaped ':' or '@' is not taken for a separator.
            UTIL_DecodeURI(info->password);
        }
        UTIL_DecodeURI(info->user);
        rest = at + 1;
        slash = strchr(rest, '/');
    }

    if (*rest != '/' && *rest != '\0') {
        const size_t hostLen = slash ? static_cast<size_t>(slash - rest) : strlen(rest);
        // The host needs its own copy because the slash that follows it must stay as the first
        // character of the path.
        info->host = strndup(rest, hostLen);
        if (info->host) {
            char *portSearch = info->host;
            // Colons inside a bracketed IPv6 host are no port separators, so the search starts at
            // the closing bracket.
            if (*portSearch == '[')
                portSearch = strchr(portSearch, ']');
            char *colon = portSearch ? strchr(portSearch, ':') : nullptr;
            if (colon) {
                *colon = '\0';
                // "host:554:80" gives port 554 and second port 80; a missing port stays 0.
                char *second = strchr(colon + 1, ':');
                if (second) {
                    *second = '\0';
                    info->secondPort = atoi(second + 1);
                }
                info->port = atoi(colon + 1);
            }
        }
    }

    if (slash) {
        info->path = slash;
        // With option 0, strchr would find the terminator and the option would point past the
        // buffer.
        if (option) {
            char *opt = strchr(slash, option);
            if (opt) {
                *opt = '\0';
                info->option = opt + 1;
            }
        }
    }
}

// Only the buffer and the host are allocations; the other parts point into the buffer and end with
// it. Zeroing the struct makes a second call harmless.
void UTIL_UrlClean(URLInfo *info)
{
    if (!info)
        return;
    free(info->buffer);
    free(info->host);
    memset(info, 0, sizeof(*info));
}

// Decodes in place, which works because the output never grows longer than the input. An escape
// cut off by the end of the text returns null and leaves what was decoded before it: "ab%4"
// becomes "ab".
char *UTIL_DecodeURI(char *s)
{
    if (!s)
        return nullptr;
    char *in = s;
    char *out = s;
    while (*in) {
        const unsigned char c = static_cast<unsigned char>(*in);
        if (c == '%') {
            if (!in[1] || !in[2]) {
                *out = '\0';
                return nullptr;
            }
            const int hi = MediaUtils_::HexValue(in[1]);
            const int lo = MediaUtils_::HexValue(in[2]);
            const int value = hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
            if (value == 0) {
                // Not an escape of two hex digits, or an escaped NUL: keep it as text.
                *out++ = *in++;
                continue;
            }
            *out++ = static_cast<char>(value);
            in += 3;
        } else if (c == '+') {
            *out++ = ' ';
            ++in;
        } else if (c < 0x20 || c > 0x7F) {
            *out++ = '?';
            ++in;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
    // Escapes can produce arbitrary bytes, so UTF-8 is checked after decoding: "%C3%A9" stays one
    // character, while a lone "%FF" becomes '?'.
    EnsureUTF8(s);
    return s;
}

// Null also means that the text had to be repaired; s itself is then valid UTF-8 and can still be
// used.
char *EnsureUTF8(char *s)
{
    if (!s)
        return nullptr;
    return MediaUtils_::CheckUTF8(reinterpret_cast<unsigned char *>(s), true) ? s : nullptr;
}

const char *IsUTF8(const char *s)
{
    if (!s)
        return nullptr;
    // The cast is sound because nothing is written when replace is false.
    return MediaUtils_::CheckUTF8(reinterpret_cast<unsigned char *>(const_cast<char *>(s)), false) ? s
                                                                                                   : nullptr;
}

// Returns the number of bytes written, without adding a terminator, or -1 when they don't fit;
// earlier groups may already be in the output by then. A single character left over at the end is
// dropped.
int Base64Decode(const char *input, unsigned char *output, int capacity)
{
    if (!input)
        return 0;
    int written = 0;
    unsigned int group = 0;
    int count = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(input); *p; ++p) {
        const int index = MediaUtils_::Base64Index(*p);
        if (index < 0)
            break;  // '=' or any other character ends the text
        group = (group << 6) | static_cast<unsigned int>(index);
        if (++count == 4) {
            if (written + 3 > capacity || !output)
                return -1;
            output[written++] = static_cast<unsigned char>(group >> 16);
            output[written++] = static_cast<unsigned char>(group >> 8);
            output[written++] = static_cast<unsigned char>(group);
            group = 0;
            count = 0;
        }
    }
    if (count >= 2) {
        const int extra = count - 1;  // 2 characters give 1 byte, 3 give 2
        // Pads the group to 24 bits so that the same shifts apply: "TWE=" leaves 3 characters,
        // moves up 6 bits and gives "Ma".
        group <<= 6 * (4 - count);
        if (written + extra > capacity || !output)
            return -1;
        output[written++] = static_cast<unsigned char>(group >> 16);
        if (extra == 2)
            output[written++] = static_cast<unsigned char>(group >> 8);
    }
    return written;
}

// Null brings back printf. A thread that fetched the previous function may still call it after
// this returns, so that function must stay callable.
void UTIL_SetMessageOut(UTIL_MessageOutFn fn)
{
    MediaUtils_::g_messageOut.store(fn);
}

UTIL_MessageOutFn UTIL_GetMessageOut()
{
    UTIL_MessageOutFn fn = MediaUtils_::g_messageOut.load();
    return fn ? fn : &printf;
}
