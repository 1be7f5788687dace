#pragma once
// Access to an http or https URL through the engine's raw HTTP client: Open sends one GET whose
// byte range starts at 0 and takes the size from its Content-Length; Read hands out the body;
// Seek sends a new ranged GET on a new connection. Only an answer that really starts at the
// asked offset is read as media: 206 with a Content-Range starting there, or 200 for offset 0
// (a server that ignores ranges sends the whole body, an error page may come with any status).
// A refused answer fails the open or the seek and leaves nothing readable until the next
// successful seek. A seek to the end of the resource or past it asks nothing and reads nothing,
// as in a file. No credentials are sent; the player's cookie goes with every request.
//
// Threads: the demux thread creates, opens, reads, seeks and releases the module (the socket
// refuses to connect from another thread). Abort may come from any thread: a blocked read ends
// within a second, a connection attempt after its current wait, and later requests fail.

#include <QString>
#include <atomic>
#include <mutex>

#include "media/access/AccessBase.h"

class VTRYHttpClient;

class AccessHttp : public AccessBase
{
public:
    explicit AccessHttp(GlobalInfoBase *info);
    ~AccessHttp() override;

    int Open(const QString &url) override;
    // Deletes the client; status, capabilities and the ready bit stay.
    int Close() override;
    int Read(unsigned char *buf, int size) override;
    int Seek(unsigned long long pos) override;
    void Abort() override;
    void MoveQTObject2Thread(QThread *thread) override;
    // Deletes the client on the thread that owns its socket (the demux thread, as it frees
    // its modules).
    void ReleaseQTObject() override;

    // Keeps the parts of the URL (null texts as empty ones); a port of 0 or below becomes the
    // scheme's default.
    void InitHttpMgr(const char *host, int port, const char *path, const char *cookie, bool secure);
    // A client for the kept parts (owned by the caller).
    VTRYHttpClient *CreateHttpMgr();
    // Creates the client when there is none and sends the first request: 0x2000, 0x2007 without
    // a client, else VerifyHttpStatus's answer.
    int Connector();
    // Sends the ranged request from the position and judges the answer's status: 0x2000, 0x2001
    // when nothing could be sent, 0x2002 for 401, another non-2xx status or a bad head.
    int VerifyHttpStatus();

    int GetPort() const { return m_port; }
    bool IsSecure() const { return m_secure; }
    // Bound of one read's wait for data in clients created from now on (15 s by default).
    void SetReadTimeoutMs(int ms) { m_readTimeoutMs = ms; }

private:
    // The answer to the request just sent begins at byte `offset` of the resource; its HTTP
    // status in `status` (0 when none was read).
    bool AnswerStartsAt(unsigned long long offset, int &status);
    // Swaps in `client` (null deletes the current one) under the lock that Abort takes.
    void SetClient(VTRYHttpClient *client);

    VTRYHttpClient *m_client = nullptr;
    QString m_host;
    QString m_path;
    QString m_cookie;
    int m_port = 80;
    bool m_secure = false;
    int m_readTimeoutMs = 0;
    // Guards m_client against Abort from another thread; the demux thread reads it unlocked
    // (only that thread changes it).
    std::mutex m_clientLock;
    std::atomic<bool> m_aborted{false};
};
