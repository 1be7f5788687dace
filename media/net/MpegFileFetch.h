#pragma once
// Reads one HTTP(S) GET whose body is a sequence of top-level ISO/IEC 14496-12 boxes carrying one
// H.264 stream (a file type box, a movie box with the avcC decoder configuration, then movie
// fragment and media data boxes): one frame per media data box, the avcC record kept from the
// last movie box that held one. The access layer of the MPEG file demuxer.
//
// Box framing (big-endian): size (header included, 8 up to 8 + 10 MiB; 0 and 1 are not taken),
// type, body. "ftyp" and "moof" are passed over, "moov" is searched for "avcC", "mdat" is a
// frame; any other type, a size out of range or a body cut short breaks the box stream: that
// call yields no frame and the next call connects anew and reads the resource from its start.
// The avcC record is taken whole as its box gives it (parameter-set lengths are 16 bits, and
// a record may hold several of each); a record whose lengths reach past its box or the movie
// box is not taken.
//
// Result codes: 0 success; 1 no client or an unexpected response state; 2 bad arguments; 3 not
// initialised (no host, no path or a negative port); 4 request not sent, response head
// unreadable, or no client for a copy; 5 HTTP status not accepted; 6 HTTP 401.
//
// Threads: one thread (the demux thread) uses a fetcher; AbortConnection may come from any
// other, ends a blocked read and is final (the fetcher connects no more).

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <string>

class MpegFileFetch
{
public:
    static constexpr int kMaxBody = 0xA00000;

    MpegFileFetch();
    // Runs Init. A port of 0 means the scheme's default; `timeout` is the read timeout in seconds.
    MpegFileFetch(const std::string &host, int port, const std::string &path, const std::string &user,
                  const std::string &password, bool secure, int timeout);
    virtual ~MpegFileFetch();
    MpegFileFetch(const MpegFileFetch &) = delete;
    MpegFileFetch &operator=(const MpegFileFetch &) = delete;

    // Needs a host, a path and a port of 0 or more; otherwise the fetcher stays uninitialised.
    void Init(const std::string &host, int port, const std::string &path, const std::string &user,
              const std::string &password, bool secure, int timeout);
    int TestConnect();
    // Connects when needed, then reads up to the next frame: 0 with its length, or 0 with length
    // 0 when the box stream broke (the next call reconnects); a connection failure's code.
    // `type` is not written.
    int NextPartInfo(unsigned &length, char *type, unsigned typeSize);
    // Copies `len` bytes of the last frame.
    int FetchContent(uint8_t *dst, unsigned len);
    // The avcC record of the last movie box that held one; empty before one came.
    const QByteArray &GetAvccBox() const;
    void AbortConnection();

    // The avcC record in a movie box body: true with its offset and length. The body is searched
    // backwards for "avcC"; the record is the rest of its box (the box size before the type),
    // and its parameter-set lengths must fit inside it.
    static bool FindAvcc(const uint8_t *body, int size, int &offset, int &length);
    // The bytes the record's header and parameter sets take (version, profile bytes, length
    // size, SPS count and 16-bit-length SPS, PPS count and 16-bit-length PPS), or -1 when they
    // reach past `available`.
    static int AvccRecordLength(const uint8_t *record, int available);

private:
    struct PRIV;
    int Connector();
    int InitialHttpClient();
    int VerifyHttpStatus();
    void ReleaseHttpClient();
    unsigned ReadBoxHeader(char *buf, unsigned &size);
    int FindNextFrame();
    static void ResizeBuf(uint8_t **buf, int &capacity, int wanted, int max);

    std::unique_ptr<PRIV> d;
    int m_timeout = 10;
};
