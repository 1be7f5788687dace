#pragma once
// The data reader for "http://" and "https://" media URLs answered by an endless multipart
// body: one media frame per part, each part headed by lines giving its codec ("codec"), time
// stamp ("timestamp", microseconds), content type, length and, when they change, the codec's
// configuration bytes ("vdo-extrasize" / "ado-extrasize" followed by that many raw bytes).
// One request serves the whole stream; after any failure the next part request connects anew.
//
// Contract: BeginRead connects and prepares the first part, PrepareNextRead each further one
// (a stream that broke off mid-way is requested anew once within the same call); Read copies the whole
// current body (a body with a length straight from the socket, one without from the scan buffer). URL
// credentials go out only in answer to a challenge and never reach the journal. AbortDataRead is final: the
// blocked read ends and no new connection is made.
//
// Threads: the demux thread makes every call except AbortDataRead (the thread that stops the
// player); a mutex keeps the abort and the client's creation and deletion apart.

#include <QString>
#include <memory>

#include "media/demux/DemuxMFDataReader.h"

class GlobalInfoBase;

class HttpStreamReader : public DemuxMFDataReader
{
public:
    static constexpr int kExtraSize = 1024;

    explicit HttpStreamReader(GlobalInfoBase *info);
    ~HttpStreamReader() override;

    void SetMediaURL(const QString &url) override;
    bool IsSupported() const override;
    int BeginRead() override;
    int PrepareNextRead() override;
    int Read(unsigned char *buffer, int length) override;
    void AbortDataRead() override;
    int GetDataLength() const override;
    int GetMediaType() const override;
    long long GetTimestamp() const override;
    QString GetCodec() const override;
    void GetExtraData(MediaES type, const unsigned char *&data, int &length) const override;

    QString GetContentType() const;
    int ReadDataToLineEnd(char *buf, unsigned len);

private:
    struct MIMEEntity;
    void Init(const QString &url);
    void SetupCookies();
    int InitialHttpClient();
    void ReleaseHttpClient();
    int VerifyHttpStatus();
    int Connector();
    int GetMIMEInfo();
    int SearchForBoundry();
    int SearchHeaderEnd();
    int GetBodyInfo();
    int GetContentLen();
    int GetBodyContent();
    // The next part's head (and the body of a part without length); -1 marks a reconnection.
    int NextPartInfo();
    // The header line just read: its media type and content type (and the codec when none is
    // known yet) from a content-type value.
    void TakeContentType(const char *value, bool setMediaType);
    // Reads the configuration bytes announced by an extra-size line into `buffer`.
    int ReadExtra(const char *value, unsigned char *buffer, int &size);

    int m_scheme = -1;  // -1 not served, 0 plain, 1 TLS
    int m_bodyLen = 0;
    int m_mediaType = 0;
    long long m_timestamp = 0;
    QString m_codec;
    QString m_url;
    GlobalInfoBase *m_info;
    std::unique_ptr<MIMEEntity> d;
    int m_vdoExtraSize = 0;
    int m_adoExtraSize = 0;
    unsigned char m_vdoExtra[kExtraSize];
    unsigned char m_adoExtra[kExtraSize];
};
