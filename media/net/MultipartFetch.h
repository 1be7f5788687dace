#pragma once
// Reads an endless HTTP response of type multipart/x-mixed-replace or multipart/mixed part by
// part over the raw HTTP client: one GET, status and MIME type checked, the boundary found, and
// then, call after call, the next part's head (content type and length) and its body. After any
// failure the next call connects anew with a new request. The part buffer (256 KiB) holds
// bodies without a length; a body with a length is read straight into the caller's buffer.
//
// Result codes of TestConnect, NextPartInfo and FetchContent: 0 success; 1 no HTTP client (also
// after AbortConnection), an unexpected response result, or a second header block that could
// not be read; 2 bad parameters; 4 the request could not be sent, a read failed, or a body was
// read short; 5 an error status; 6 the server answered 401; 7 the caller's buffer is smaller
// than the body (nothing consumed: call again with a larger one); 8 not multipart or no
// boundary; 9 no content type in a part head; 10 no readable content length; 11 no boundary
// found, or a body without length beyond the part buffer.
//
// Threads: one thread uses a fetcher; AbortConnection and IsAbortCalled may come from any
// other. AbortConnection is final: it ends a blocked read, and the fetcher connects no more.

#include <memory>

class MultipartFetch
{
public:
    static constexpr int kPartBufferSize = 262144;

    // Null texts are taken as empty, a negative port as 80; `extra` goes out as the cookie.
    MultipartFetch(const char *host, int port, const char *path, const char *user, const char *password,
                   const char *extra, bool secure);
    ~MultipartFetch();
    MultipartFetch(const MultipartFetch &) = delete;
    MultipartFetch &operator=(const MultipartFetch &) = delete;

    int TestConnect();
    int NextPartInfo(unsigned &bodyLength, char *type, unsigned typeSize);
    int FetchContent(unsigned char *dst, unsigned dstLength);
    // Skips the current body when its length is known and checks that a boundary follows.
    void DropData();
    void SetReconnect();
    // After a body: whether the next part has begun to arrive (more bytes readable than the
    // body's own line end), so that NextPartInfo takes it without waiting for the server.
    bool IsPartWaiting();
    void AbortConnection();
    bool IsAbortCalled() const;
    int GetContentType(char *buf, unsigned size);
    int ReadDataToLineEnd(char *buf, unsigned len);

private:
    struct MIME_PRIV;
    int Connector();
    int GetMIMEInfo();
    int SearchForBoundry();
    int GetBodyInfo();
    int GetContentLen();

    std::unique_ptr<MIME_PRIV> d;
};
