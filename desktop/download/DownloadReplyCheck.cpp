/*
 * Decides whether the body of a download's HTTP reply may be written, and where. Judge looks at
 * the error flag, then the status, and asks ParseContentRange for the start position only on a
 * 206. ParseContentRange walks the text once with one index, which ReadNumber moves on, so the
 * order of its checks is the grammar.
 */
#include "desktop/download/DownloadReplyCheck.h"

namespace DownloadReplyCheckFile {

const int kMaxDigits = 18;  // below 2^63: no overflow

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads a decimal number at text[at...]; at moves past it. False without a digit or with
// more than kMaxDigits.
bool ReadNumber(const QByteArray &text, int &at, qint64 &value)
{
    // Leading zeros count as digits too. The largest value is 999999999999999999, and a 19th digit
    // ends the read with false.
    int digits = 0;
    value = 0;
    while (at < text.size() && text.at(at) >= '0' && text.at(at) <= '9') {
        if (++digits > kMaxDigits)
            return false;
        value = value * 10 + (text.at(at) - '0');
        ++at;
    }
    return digits > 0;
}

}  // namespace DownloadReplyCheckFile

bool DownloadReplyCheck::ParseContentRange(const QByteArray &text, ContentRange &range)
{
    using namespace DownloadReplyCheckFile;
    range = ContentRange();
    int at = 0;
    int end = text.size();
    while (at < end && IsBlank(text.at(at)))
        ++at;
    while (end > at && IsBlank(text.at(end - 1)))
        --end;
    const QByteArray value = text.mid(at, end - at);
    static const QByteArray unit("bytes");
    // The size test comes first because value.at(unit.size()) needs a sixth character; "bytes"
    // alone is refused.
    if (value.size() <= unit.size() || value.left(unit.size()).toLower() != unit || !IsBlank(value.at(unit.size())))
        return false;
    at = unit.size();
    while (at < value.size() && IsBlank(value.at(at)))
        ++at;
    // Filled apart from range, so a failure halfway leaves the caller with -1 in the three fields.
    ContentRange read;
    if (!ReadNumber(value, at, read.first) || at >= value.size() || value.at(at) != '-')
        return false;
    ++at;
    if (!ReadNumber(value, at, read.last) || at >= value.size() || value.at(at) != '/')
        return false;
    ++at;
    // The star must be the last character.
    if (at + 1 == value.size() && value.at(at) == '*') {
        read.length = -1;
    } else if (!ReadNumber(value, at, read.length) || at != value.size()) {
        return false;
    }
    // Positions count from 0, so "bytes 500-999/1000" passes and "bytes 500-1000/1000" does not.
    if (read.first > read.last || (read.length >= 0 && read.last >= read.length))
        return false;
    range = read;
    return true;
}

DownloadReplyCheck::VERDICT DownloadReplyCheck::Judge(int httpStatus, const QByteArray &contentRange,
                                                      bool requestError, qint64 resumeOffset)
{
    if (requestError)
        return VERDICT_REFUSE;
    // At offset 0 appending and restarting are the same write.
    if (httpStatus == 200)
        return resumeOffset > 0 ? VERDICT_RESTART : VERDICT_APPEND;
    if (httpStatus == 206) {
        ContentRange range;
        if (ParseContentRange(contentRange, range) && range.first == qMax<qint64>(0, resumeOffset))
            return VERDICT_APPEND;
    }
    return VERDICT_REFUSE;
}
