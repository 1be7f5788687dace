// The reading of a download reply's "Content-Range" and the verdict on its status, on
// arbitrary input: the first line holds the status and the resume offset in decimal, the rest
// is the header value. A range that is read must be a satisfied range within its length, and
// only a 206 starting at the offset (or a 200) may be written.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>

#include "common/FuzzSupport.h"
#include "desktop/download/DownloadReplyCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int newline = input.indexOf('\n');
    const QByteArray head = newline < 0 ? QByteArray() : input.left(newline);
    const QByteArray value = newline < 0 ? input : input.mid(newline + 1);
    const QList<QByteArray> numbers = head.split(' ');
    const int status = numbers.value(0).toInt();
    const qint64 offset = numbers.value(1).toLongLong();

    DownloadReplyCheck::ContentRange range;
    if (DownloadReplyCheck::ParseContentRange(value, range)) {
        FuzzSupport::Require(range.first >= 0 && range.first <= range.last);
        FuzzSupport::Require(range.length < 0 || range.last < range.length);
    } else {
        FuzzSupport::Require(range.first == -1 && range.last == -1 && range.length == -1);
    }
    for (const bool requestError : {false, true}) {
        const DownloadReplyCheck::VERDICT verdict = DownloadReplyCheck::Judge(status, value, requestError, offset);
        if (requestError || (status != 200 && status != 206))
            FuzzSupport::Require(verdict == DownloadReplyCheck::VERDICT_REFUSE);
        if (verdict == DownloadReplyCheck::VERDICT_APPEND && status == 206)
            FuzzSupport::Require(range.first == (offset > 0 ? offset : 0));
        if (verdict == DownloadReplyCheck::VERDICT_RESTART)
            FuzzSupport::Require(status == 200 && offset > 0);
    }
    return 0;
}
