#pragma once
// The detection-value stream read through the client's multipart fetcher (an endless HTTP
// response, reconnecting on the read after a failure). Threads as DetectPartReader.

#include <memory>

#include "apps/camera/detection/DetectPartReader.h"

class MultipartFetch;

class MultipartDetectReader : public DetectPartReader
{
public:
    MultipartDetectReader(const char *host, int port, const char *path, const char *cookie, bool secure);
    ~MultipartDetectReader() override;

    int NextPartInfo(unsigned &bodyLength, char *type, unsigned typeSize) override;
    int FetchContent(unsigned char *dst, unsigned dstLength) override;
    void SetReconnect() override;
    bool IsPartWaiting() override;
    void AbortConnection() override;

private:
    std::unique_ptr<MultipartFetch> m_fetch;
};
