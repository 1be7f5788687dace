#pragma once
// What a downloader makes of a reply's status line and headers before it writes a byte: the
// reply to a request without "Range" is taken only as 200 (or a 206 that starts at byte 0);
// the reply to a ranged request is appended only as 206 whose "Content-Range" starts at the
// resume offset, and a 200 (the server ignored the range) restarts the file from byte 0.
// Any other status, or the header "x-request-error", refuses the reply. Header texts come
// from the server: they are read by a bounded parser that refuses anything it cannot read
// whole. Stateless; any thread.

#include <QByteArray>

class DownloadReplyCheck
{
public:
    // "bytes <first>-<last>/<complete length or *>": last and the length are -1 when unknown.
    struct ContentRange
    {
        qint64 first = -1;
        qint64 last = -1;
        qint64 length = -1;
    };

    enum VERDICT
    {
        VERDICT_APPEND,   // write the body at the resume offset
        VERDICT_RESTART,  // the whole file follows: write it from byte 0
        VERDICT_REFUSE,   // fail the transfer
    };

    // Reads a "Content-Range" value of a satisfied range: the unit "bytes" (any letter case),
    // decimal positions of at most 18 digits, first <= last, last < length when the length is
    // known; blanks around the value and after the unit allowed. False for anything else,
    // including an unsatisfied range ("bytes */1234").
    static bool ParseContentRange(const QByteArray &text, ContentRange &range);

    static VERDICT Judge(int httpStatus, const QByteArray &contentRange, bool requestError, qint64 resumeOffset);
};
