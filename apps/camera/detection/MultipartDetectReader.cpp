/*
 * Passes each call straight to a fetcher that it creates and owns, and hands the results back
 * unchanged; it keeps no state of its own.
 */
#include "apps/camera/detection/MultipartDetectReader.h"

#include "media/net/MultipartFetch.h"

MultipartDetectReader::MultipartDetectReader(const char *host, int port, const char *path, const char *cookie,
                                             bool secure)
    : m_fetch(new MultipartFetch(host, port, path, "", "", cookie, secure))
{
}

// Defined here, where MultipartFetch is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
MultipartDetectReader::~MultipartDetectReader() = default;

int MultipartDetectReader::NextPartInfo(unsigned &bodyLength, char *type, unsigned typeSize)
{
    return m_fetch->NextPartInfo(bodyLength, type, typeSize);
}

int MultipartDetectReader::FetchContent(unsigned char *dst, unsigned dstLength)
{
    return m_fetch->FetchContent(dst, dstLength);
}

void MultipartDetectReader::SetReconnect()
{
    m_fetch->SetReconnect();
}

bool MultipartDetectReader::IsPartWaiting()
{
    return m_fetch->IsPartWaiting();
}

void MultipartDetectReader::AbortConnection()
{
    m_fetch->AbortConnection();
}
