#pragma once
// What the status stream worker reads parts through: the blocking multipart reader of one
// request, behind a small interface so that a test can hand the worker scripted parts and
// failures. Results follow the multipart reader (0 success, anything else a failure; after a
// failure the next NextPartInfo connects anew). AbortConnection may come from another thread and
// is final; every other call comes from the worker's thread.

#include <QString>
#include <functional>
#include <memory>

class CrvMfFetcher
{
public:
    virtual ~CrvMfFetcher() = default;
    virtual int NextPartInfo(unsigned &bodyLength, char *header, unsigned headerSize) = 0;
    virtual int FetchContent(unsigned char *buffer, unsigned length) = 0;
    virtual void AbortConnection() = 0;
    virtual bool IsAbortCalled() const = 0;
};

// One stream request: where it goes and what it carries.
struct CrvMfRequest
{
    QString host;
    int port = 0;
    QString path;
    QString user;
    QString password;
    QString cookie;
    bool https = false;
};

typedef std::function<std::unique_ptr<CrvMfFetcher>(const CrvMfRequest &)> CrvMfFetcherFactory;

// The real reader: media/net's MultipartFetch over the raw HTTP client.
std::unique_ptr<CrvMfFetcher> CreateMultipartCrvMfFetcher(const CrvMfRequest &request);
