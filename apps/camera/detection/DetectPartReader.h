#pragma once
// The part-by-part reader of the detection-value stream that DetectValueWorker drives: the
// client's multipart fetcher (MultipartDetectReader) in the program, a scripted one in tests.
// Result codes are the multipart fetcher's (0 success, 7 the buffer is smaller than the body).
//
// Threads: one thread reads; AbortConnection may come from any other thread while a read blocks,
// and ends that read. An aborted reader reads nothing more.

class DetectPartReader
{
public:
    virtual ~DetectPartReader() = default;
    virtual int NextPartInfo(unsigned &bodyLength, char *type, unsigned typeSize) = 0;
    virtual int FetchContent(unsigned char *dst, unsigned dstLength) = 0;
    // The next read connects anew (a part was refused).
    virtual void SetReconnect() = 0;
    // After a part was read: whether the next one has already begun to arrive (the server sends
    // faster than the worker reads), so that reading it does not wait.
    virtual bool IsPartWaiting() { return false; }
    virtual void AbortConnection() = 0;
};
