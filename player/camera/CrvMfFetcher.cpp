/*
 * Adapts the blocking multipart reader to the fetcher interface. The factory function wraps one
 * request in an object that owns its own reader, and the calls are forwarded with arguments and
 * results unchanged.
 */
#include "player/camera/CrvMfFetcher.h"

#include "media/net/MultipartFetch.h"

namespace CrvMfFetcherFile {

class MultipartCrvMfFetcher : public CrvMfFetcher
{
public:
    // The converted byte arrays live until the reader's constructor has returned; the pointers
    // passed to it end with them.
    explicit MultipartCrvMfFetcher(const CrvMfRequest &r)
        : m_fetch(r.host.toUtf8().constData(), r.port, r.path.toUtf8().constData(), r.user.toUtf8().constData(),
                  r.password.toUtf8().constData(), r.cookie.toUtf8().constData(), r.https)
    {
    }
    int NextPartInfo(unsigned &bodyLength, char *header, unsigned headerSize) override
    {
        return m_fetch.NextPartInfo(bodyLength, header, headerSize);
    }
    int FetchContent(unsigned char *buffer, unsigned length) override { return m_fetch.FetchContent(buffer, length); }
    void AbortConnection() override { m_fetch.AbortConnection(); }
    bool IsAbortCalled() const override { return m_fetch.IsAbortCalled(); }

private:
    MultipartFetch m_fetch;
};

}  // namespace CrvMfFetcherFile

std::unique_ptr<CrvMfFetcher> CreateMultipartCrvMfFetcher(const CrvMfRequest &request)
{
    return std::make_unique<CrvMfFetcherFile::MultipartCrvMfFetcher>(request);
}
