#pragma once
// Small helpers shared by the media engine: wall-clock milliseconds, packing of a play-session
// id into a millisecond time stamp, media locator and URL splitting, percent-decoding, UTF-8
// checks and base64 decoding.

#include <QtGlobal>

// Parts of a URL. Text fields point into `buffer` (an own copy of the URL, cut into pieces),
// except `host`, which is an own copy; free both with UTIL_UrlClean.
struct URLInfo
{
    char *scheme;
    char *user;
    char *password;
    char *host;
    int port;
    int secondPort;
    char *path;
    char *option;
    char *buffer;
};

// Wall clock (time of day since the epoch) in milliseconds.
qint64 UTIL_GetCurrentTimeMS();

// Places a play-session id (1..127) in the top 8 bits of a stream time in ms, and back.
void MergeSessionIdPtsMs(long long &out, int sessionId, long long ptsMs);
void SplitSessionIdPtsMs(int &sessionId, long long &ptsMs, long long merged);

// Splits "access/demux://path", "access://path" or a plain path in place. Missing parts are
// empty strings; a leading '$' of the access or the demux name is skipped.
void UTIL_SplitMRL(const char **access, const char **demux, char **path, char *mrl);

// Splits a copy of `url` into `info`; `option` (when not 0) cuts an option string off the path.
void UTIL_UrlParse(URLInfo *info, const char *url, char option);
void UTIL_UrlClean(URLInfo *info);

// Percent-decodes `s` in place ("%hh" of two hex digits, '+' to space, other bytes outside
// 0x20..0x7F to '?'); an escape that is not two hex digits, or that would give a NUL byte,
// stays as it is. Null for null input or a '%' cut short by the end of the string.
char *UTIL_DecodeURI(char *s);

// Replaces each byte that starts an invalid UTF-8 sequence by '?'; returns `s` when nothing
// was replaced, else null.
char *EnsureUTF8(char *s);
// `s` when it is valid UTF-8, else null.
const char *IsUTF8(const char *s);

// Decodes standard base64 text (up to the first '=' or non-alphabet character) into `output`,
// writing at most `capacity` bytes. Returns the decoded length, or -1 when it does not fit.
int Base64Decode(const char *input, unsigned char *output, int capacity);

// The function through which the engine prints its console messages (printf by default);
// null restores printf.
typedef int (*UTIL_MessageOutFn)(const char *format, ...);
void UTIL_SetMessageOut(UTIL_MessageOutFn fn);
UTIL_MessageOutFn UTIL_GetMessageOut();
