#pragma once
// The media engine's small HTTP/1.x client written on its own socket (VTRYSocket), for the raw
// byte stream of a response (multipart live streams, ranged file reads) or an endless request
// body (the microphone upload). One object serves one URL: each request connects anew, sends
// one request, reads the status line and the headers, and then hands out body bytes (or takes
// upload bytes) until the next request or the object's end. No redirects, keep-alive or chunked
// bodies.
//
// Contract:
// - Credentials go out only in answer to a challenge of their scheme: a GET is sent without
//   them; a 401 naming Digest (preferred) or Basic is answered once on a new connection, and
//   later requests of the object repeat that scheme (Digest with the nonce count counted up).
// - Host, path, cookie and user holding CR, LF or NUL are refused before anything is sent.
// - The response head is read to its empty line under a byte cap (kMaxHeadBytes); a longer head
//   is a malformed response (code 1), never body.
// - Result codes: 0 success, 1 wrong state or malformed head, 2 unknown header key, 3 connection,
//   read or write failure (or a refused request), 4 the server answered 401, 5 another non-2xx
//   status or no HTTP/1.0 / HTTP/1.1 status line, 6 header not present.
//
// Threads: used by one thread at a time (the socket belongs to the thread that created the
// client, or the one given to MoveQTObject2Thread); Abort() and IsAbortCalled() from any thread.

#include <QByteArray>
#include <QList>
#include <map>
#include <string>

class QThread;
class VTRYSocket;

enum HTTP_MAP_KEY : int
{
    HTTP_CONTENT_TYPE = 0,
    HTTP_CONTENT_LENGTH = 1,
    HTTP_CONTENT_RANGE = 2,
};

// The fields of a Digest challenge (RFC 7616 auth-params).
struct DIGEST_ACCESS_AUTH
{
    QByteArray realm;
    QByteArray domain;
    QByteArray opaque;
    QByteArray nonce;
    QByteArray stale;
    QByteArray algorithm;
    QByteArray qop;  // the challenge's list of qop options
};

class VTRYHttpClient
{
public:
    static constexpr int kLineSize = 2048;
    static constexpr int kMaxHeadBytes = 65536;

    // `timeOut` is handed to the socket as its spare value; `logTag` marks the socket's debug
    // lines; `debug` counts read bytes for them.
    VTRYHttpClient(const std::string &host, int port, const std::string &path, bool secure,
                   const std::string &user, const std::string &password, const std::string &cookie,
                   int timeOut, int logTag, bool debug);
    virtual ~VTRYHttpClient();
    VTRYHttpClient(const VTRYHttpClient &) = delete;
    VTRYHttpClient &operator=(const VTRYHttpClient &) = delete;

    // GET with authentication on challenge: 0 when a request was sent and its head read (its
    // verdict is CheckResponse's), 3 otherwise.
    int SendRequest();
    // Ranged GET from `offset` (no credentials): 0 or 3 as above.
    int SendFileRequest(unsigned long long offset);
    // Connects and opens the endless multipart upload: 0 (body writes allowed), or 3.
    int OpenRawDataUpload();
    // The result code of the last request; the HTTP status in `httpStatus`.
    int CheckResponse(int &httpStatus);
    // Reads one header block up to its empty line (content type, length and range, and
    // WWW-Authenticate kept): 0, 3 on a read failure, 1 on a malformed or over-long head.
    int CheckContentType();
    int GetHttpContent(int key, std::string &value);
    // Body bytes in the state after a response head or an opened upload; -1 otherwise.
    int ReadData(char *buf, int len);
    int WriteData(const char *buf, int len);
    int ReadToLineEnd(char *buf, int len);
    void Abort();
    bool IsAbortCalled() const;
    void Disconnect();
    bool IsReadAvailable();
    qint64 ReadableBytes();
    void SetDebug(bool debug) { m_debug = debug; }
    void MoveQTObject2Thread(QThread *thread);
    VTRYSocket *GetSocket() const { return m_socket; }

    // The Digest authorization line (without its CR LF) for `method` and `entityBody` from the
    // kept challenge, counting the nonce count up.
    QByteArray GenDigestAccessAuth(const QByteArray &method, const QByteArray &entityBody);
    // Parses WWW-Authenticate values into the Digest challenge (false when none names Digest).
    static bool ParseDigestChallenge(const QList<QByteArray> &values, DIGEST_ACCESS_AUTH &out);
    // True when a WWW-Authenticate value names `scheme` (case-insensitive) as a challenge.
    static bool HasChallenge(const QList<QByteArray> &values, const QByteArray &scheme);
    // 16 bytes as 32 lower-case hexadecimal digits.
    static QByteArray UnsignedHashToStr(const unsigned char digest[16]);
    // The Host header value: host, plus ":port" when not the scheme's default port.
    QByteArray HostValue() const;

private:
    enum AuthScheme
    {
        AUTH_NONE,
        AUTH_BASIC,
        AUTH_DIGEST,
    };

    bool InputsAreSafe() const;
    // The request line, Host and Cookie of a GET.
    QByteArray GetRequestHead() const;
    int SendRequestByGet();
    int CheckHttpResponse();
    // Chooses the answer to the challenges of the last 401; false when none can be given.
    bool AnswerChallenge(AuthScheme sent);
    QByteArray AuthorizationLine();
    int Connect();

    VTRYSocket *m_socket;
    std::map<int, QByteArray> m_headers;
    int m_state = 0;
    int m_result = 1;
    QByteArray m_path;
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_cookie;
    QByteArray m_host;
    QList<QByteArray> m_wwwAuthenticate;
    int m_port;
    int m_httpStatus = 0;
    bool m_debug;
    bool m_secure;
    AuthScheme m_authScheme = AUTH_NONE;
    DIGEST_ACCESS_AUTH m_digest;
    unsigned m_nonceCount = 0;
};
