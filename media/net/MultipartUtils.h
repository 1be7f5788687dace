#pragma once
// Reading rules shared by the engine's readers of multipart HTTP streams (the multipart fetcher
// and the multipart stream reader): the boundary of a multipart content type, the test of a
// boundary line, and the scan of a part body that has no length.
//
// The boundary is the whole parameter value (RFC 2046), only surrounding quotes removed; the
// delimiter searched for is two dashes followed by it. Some servers announce a boundary that
// itself begins with dashes ("--frame") and then write it without them ("--frame" instead of
// "----frame"); lines and bodies are therefore matched on the delimiter without the boundary's
// own leading dashes, and a scanned body ends before as many of those dashes as are there.
// Stateless; any thread.

#include <QByteArray>

class VTRYHttpClient;

class MultipartUtils
{
public:
    static constexpr int kMaxDelimiter = 511;

    // From a Content-Type value: 0 with `delimiter` ("--" + boundary) when the type (first
    // token) holds "multipart/x-mixed-replace" or "multipart/mixed" and a boundary parameter
    // exists; -1 when it is not such a type; -2 without a usable boundary.
    static int ParseContentType(const char *value, QByteArray &delimiter);
    // The text matched in lines and bodies (see above).
    static QByteArray SearchKey(const QByteArray &delimiter);
    static bool LineHasBoundary(const char *line, const QByteArray &delimiter);
    // Reads a body without length up to the boundary into `buf`: 0 with `bodyLen` (the line end
    // before the boundary excluded, the boundary itself consumed); -1 when the stream ended or
    // failed; -2 when more than capacity - 1 bytes were read without finding the boundary.
    static int ScanBody(VTRYHttpClient *client, unsigned char *buf, int capacity, const QByteArray &delimiter,
                        int &bodyLen);
    // Reads and drops `len` body bytes through `buf`: true when all arrived.
    static bool DropBytes(VTRYHttpClient *client, unsigned char *buf, int capacity, int len);
    // Reads up to `maxLines` lines for the boundary: 0 when a line holds it; 1 when a part head
    // with a Content-Length came first (its length in `bodyLen`, the head read to its end);
    // -1 on a read failure; -2 after `maxLines` lines or for a length without a value.
    static int FindBoundary(VTRYHttpClient *client, char *line, int lineSize, const QByteArray &delimiter,
                            int maxLines, int &bodyLen);
    // Reads lines until an empty one: 0; -1 on a read failure; -2 after `maxLines` lines.
    static int SkipToHeaderEnd(VTRYHttpClient *client, char *line, int lineSize, int maxLines);
    // A decimal length of 0 .. INT_MAX: true with `out`.
    static bool ParseLength(const char *text, int &out);
    // Lower-cases a NUL-terminated text in place, at most its first `max` characters.
    static void StringToLower(char *text, int max = 1024);
};
