#include "media/net/VTRYHttpClient.h"

#include <QRandomGenerator>
#include <QString>
#include <QThread>
#include <cstdlib>
#include <cstring>

#include "core/JournalSender.h"
#include "media/LogThread.h"
#include "media/digest/MD5Digest.h"
#include "media/net/VTRYSocket.h"
#include "webapi/NetUtils.h"

namespace VTRYHttpClient_ {

const char kSource[] = "src/VTRYHttpClient";
const char kUploadBoundary[] = "----LMXXXXHDMultiPartBdry";

struct Challenge
{
    QByteArray scheme;                        // lower case
    std::map<QByteArray, QByteArray> params;  // names in lower case
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// RFC 7235 challenges: scheme tokens, each followed by comma-separated auth-params whose values
// are tokens or quoted strings (with backslash escapes).
QList<Challenge> ParseChallenges(const QList<QByteArray> &values)
{
    QList<Challenge> out;
    for (const QByteArray &v : values) {
        const int n = v.size();
        int i = 0;
        bool haveCurrent = false;
        while (i < n) {
            while (i < n && (IsSpace(v[i]) || v[i] == ','))
                ++i;
            if (i >= n)
                break;
            const int tokenStart = i;
            while (i < n && !IsSpace(v[i]) && v[i] != ',' && v[i] != '=')
                ++i;
            const QByteArray token = v.mid(tokenStart, i - tokenStart);
            int j = i;
            while (j < n && IsSpace(v[j]))
                ++j;
            if (j < n && v[j] == '=') {
                i = j + 1;
                while (i < n && IsSpace(v[i]))
                    ++i;
                QByteArray value;
                if (i < n && v[i] == '"') {
                    ++i;
                    while (i < n && v[i] != '"') {
                        if (v[i] == '\\' && i + 1 < n)
                            ++i;
                        value += v[i++];
                    }
                    ++i;  // closing quote
                } else {
                    const int valueStart = i;
                    while (i < n && v[i] != ',' && !IsSpace(v[i]))
                        ++i;
                    value = v.mid(valueStart, i - valueStart);
                }
                if (haveCurrent && !token.isEmpty())
                    out.last().params[token.toLower()] = value;
                continue;
            }
            if (token.isEmpty()) {
                ++i;
                continue;
            }
            Challenge challenge;
            challenge.scheme = token.toLower();
            out.append(challenge);
            haveCurrent = true;
        }
    }
    return out;
}

QByteArray HexMD5(const QByteArray &text)
{
    __tag_MD5_CTX ctx;
    unsigned char digest[16];
    MD5Init(&ctx);
    MD5Update(&ctx, text.constData(), static_cast<unsigned>(text.size()));
    MD5Final(&ctx, digest);
    return VTRYHttpClient::UnsignedHashToStr(digest);
}

// A quoted-string value for a header we build (RFC 7230).
QByteArray Quoted(const QByteArray &value)
{
    QByteArray out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

bool HasControl(const QByteArray &text)
{
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0')
            return true;
    }
    return false;
}

QByteArray FromStd(const std::string &text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

}  // namespace VTRYHttpClient_

VTRYHttpClient::VTRYHttpClient(const std::string &host, int port, const std::string &path, bool secure,
                               const std::string &user, const std::string &password,
                               const std::string &cookie, int timeOut, int logTag, bool debug)
    : m_path(VTRYHttpClient_::FromStd(path)),
      m_user(VTRYHttpClient_::FromStd(user)),
      m_password(VTRYHttpClient_::FromStd(password)),
      m_cookie(VTRYHttpClient_::FromStd(cookie)),
      m_host(VTRYHttpClient_::FromStd(host)),
      m_port(port),
      m_debug(debug),
      m_secure(secure)
{
    int slashes = 0;
    while (slashes < m_path.size() && m_path[slashes] == '/')
        ++slashes;
    m_path.remove(0, slashes);
    m_socket = new VTRYSocket(QString::fromUtf8(m_host), port, secure, timeOut, logTag);
}

VTRYHttpClient::~VTRYHttpClient()
{
    delete m_socket;
}

bool VTRYHttpClient::InputsAreSafe() const
{
    if (VTRYHttpClient_::HasControl(m_host) || VTRYHttpClient_::HasControl(m_path) ||
        VTRYHttpClient_::HasControl(m_cookie) || VTRYHttpClient_::HasControl(m_user)) {
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_ERROR,
                 "Request refused: host, path, cookie or user holds a line break or NUL.");
        return false;
    }
    return true;
}

QByteArray VTRYHttpClient::HostValue() const
{
    if (m_port == NetUtils::GetDefaultPort(m_secure))
        return m_host;
    return m_host + ':' + QByteArray::number(m_port);
}

QByteArray VTRYHttpClient::UnsignedHashToStr(const unsigned char digest[16])
{
    return QByteArray(reinterpret_cast<const char *>(digest), 16).toHex();
}

int VTRYHttpClient::Connect()
{
    if (m_socket->BuildConnect() != 0) {
        LogThread::EngineLog(nullptr, ELOG_LEVEL_ERROR, VTRYHttpClient_::kSource, __LINE__,
                             "Failed to build socket connection!");
        return 3;
    }
    return 0;
}

QByteArray VTRYHttpClient::AuthorizationLine()
{
    if (m_authScheme == AUTH_DIGEST)
        return GenDigestAccessAuth("GET", QByteArray());
    if (m_authScheme == AUTH_BASIC) {
        const QByteArray pair = QString::fromUtf8(m_user + ':' + m_password).toLatin1();
        return "Authorization: Basic " + pair.toBase64();
    }
    return QByteArray();
}

QByteArray VTRYHttpClient::GetRequestHead() const
{
    QByteArray head = "GET /" + m_path + " HTTP/1.0\r\nHost: " + HostValue() + "\r\n";
    if (!m_cookie.isEmpty())
        head += "Cookie: " + m_cookie + "\r\n";
    return head;
}

int VTRYHttpClient::SendRequestByGet()
{
    if (Connect() != 0)
        return 3;
    // One write: separate small writes would wait for the peer's delayed acknowledgement.
    QByteArray request = GetRequestHead();
    const QByteArray auth = AuthorizationLine();
    if (!auth.isEmpty())
        request += auth + "\r\n";
    request += "\r\n";
    if (m_socket->WriteData(request.constData(), request.size()) < 1)
        return 3;
    m_state = 1;
    m_result = CheckHttpResponse();
    return 0;
}

bool VTRYHttpClient::HasChallenge(const QList<QByteArray> &values, const QByteArray &scheme)
{
    const QByteArray wanted = scheme.toLower();
    for (const VTRYHttpClient_::Challenge &challenge : VTRYHttpClient_::ParseChallenges(values)) {
        if (challenge.scheme == wanted)
            return true;
    }
    return false;
}

bool VTRYHttpClient::ParseDigestChallenge(const QList<QByteArray> &values, DIGEST_ACCESS_AUTH &out)
{
    for (const VTRYHttpClient_::Challenge &challenge : VTRYHttpClient_::ParseChallenges(values)) {
        if (challenge.scheme != "digest")
            continue;
        auto get = [&](const char *name) {
            const auto it = challenge.params.find(QByteArray(name));
            return it == challenge.params.end() ? QByteArray() : it->second;
        };
        out.realm = get("realm");
        out.domain = get("domain");
        out.opaque = get("opaque");
        out.nonce = get("nonce");
        out.stale = get("stale");
        out.algorithm = get("algorithm");
        out.qop = get("qop");
        return true;
    }
    return false;
}

bool VTRYHttpClient::AnswerChallenge(AuthScheme sent)
{
    if (m_user.isEmpty() && m_password.isEmpty())
        return false;
    DIGEST_ACCESS_AUTH digest;
    if (ParseDigestChallenge(m_wwwAuthenticate, digest)) {
        // A Digest answer is computed afresh: a new nonce, or the first answer.
        m_digest = digest;
        m_nonceCount = 0;
        m_authScheme = AUTH_DIGEST;
        return true;
    }
    if (sent != AUTH_BASIC && HasChallenge(m_wwwAuthenticate, "Basic")) {
        m_authScheme = AUTH_BASIC;
        return true;
    }
    return false;
}

int VTRYHttpClient::SendRequest()
{
    if (!InputsAreSafe()) {
        m_result = 3;
        return 3;
    }
    const AuthScheme sent = m_authScheme;
    int result = SendRequestByGet();
    if (result == 0 && m_result == 4 && AnswerChallenge(sent))
        result = SendRequestByGet();
    return result;
}

int VTRYHttpClient::SendFileRequest(unsigned long long offset)
{
    if (!InputsAreSafe()) {
        m_result = 3;
        return 3;
    }
    if (Connect() != 0)
        return 3;
    QByteArray request = GetRequestHead();
    request += "User-Agent: Borvath Media Player\r\nRange: bytes=" + QByteArray::number(offset) +
               "-\r\nIcy-MetaData: 1\r\n\r\n";
    if (m_socket->WriteData(request.constData(), request.size()) < 1)
        return 3;
    m_state = 1;
    m_result = CheckHttpResponse();
    return 0;
}

int VTRYHttpClient::OpenRawDataUpload()
{
    if (!InputsAreSafe())
        return 3;
    if (m_socket->BuildConnect() != 0) {
        LogThread::EngineLog(nullptr, ELOG_LEVEL_ERROR, VTRYHttpClient_::kSource, __LINE__,
                             "Connection failed!");
        return 3;
    }
    auto build = [&](const QByteArray &cookie) {
        QByteArray request = "POST /" + m_path + " HTTP/1.1\r\nHost: " + HostValue() + "\r\n";
        if (!cookie.isEmpty())
            request += "Cookie: " + cookie + "\r\n";
        request += QByteArray("Content-Type: multipart/form-data; boundary=") +
                   VTRYHttpClient_::kUploadBoundary +
                   "\r\n"
                   "Content-Length: 4294967296\r\n"
                   "Cache-Control :no-cache\r\n"
                   "Connection: keep-alive\r\n"
                   "\r\n"
                   "--" +
                   VTRYHttpClient_::kUploadBoundary +
                   "\r\n"
                   "Content-Disposition: form-data; name=\"file1\"; filename=\"fake.txt\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n";
        if (request.contains("method=Redirect"))
            request += "\r\n";
        return request;
    };
    const QByteArray request = build(m_cookie);
    if (m_socket->WriteData(request.constData(), request.size()) < 1) {
        LogThread::EngineLog(nullptr, ELOG_LEVEL_ERROR, VTRYHttpClient_::kSource, __LINE__,
                             "Write data faild.");
        return 3;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG3)) {
        const QByteArray shown = build(m_cookie.isEmpty() ? QByteArray() : QByteArray("***"));
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG3, "%s", shown.constData());
    }
    m_state = 2;
    return 0;
}

int VTRYHttpClient::CheckHttpResponse()
{
    if (m_state != 1)
        return 1;
    m_httpStatus = 0;
    char line[kLineSize];
    if (m_socket->ReadToLineEnd(line, kLineSize, m_debug) < 0) {
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG, "Read to line end failed!");
        return 3;
    }
    const QList<QByteArray> words = QByteArray(line).simplified().split(' ');
    if (words.isEmpty() || (words[0] != "HTTP/1.0" && words[0] != "HTTP/1.1"))
        return 5;
    if (words.size() < 2 || words[1].isEmpty())
        return 3;
    m_httpStatus = atoi(words[1].constData());
    const int head = CheckContentType();
    if (head != 0) {
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG, "FAIL!, message = %d", head);
        return head;
    }
    if (m_httpStatus >= 200 && m_httpStatus <= 299)
        return 0;
    if (words[1] == "401")
        return 4;
    return 5;
}

int VTRYHttpClient::CheckContentType()
{
    m_wwwAuthenticate.clear();
    m_headers.clear();
    char line[kLineSize];
    int headBytes = 0;
    bool continuation = false;  // the rest of an over-long line
    while (true) {
        const int n = m_socket->ReadToLineEnd(line, kLineSize, m_debug);
        if (n < 0)
            return 3;
        headBytes += n + 2;
        if (headBytes > kMaxHeadBytes) {
            VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG, "Response head exceeds %d bytes", kMaxHeadBytes);
            return 1;
        }
        const bool cut = n == kLineSize;
        if (continuation) {
            continuation = cut;
            continue;
        }
        continuation = cut;
        if (n == 0)
            break;
        const char *end = line + strcspn(line, " :;=");
        if (end == line)
            return 1;
        const QByteArray name(line, static_cast<int>(end - line));
        const QByteArray value = *end ? QByteArray(end + 1) : QByteArray();
        int key = -1;
        if (name.compare("content-type", Qt::CaseInsensitive) == 0)
            key = HTTP_CONTENT_TYPE;
        else if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            key = HTTP_CONTENT_LENGTH;
        else if (name.compare("content-range", Qt::CaseInsensitive) == 0)
            key = HTTP_CONTENT_RANGE;
        if (key >= 0) {
            if (value.trimmed().isEmpty())
                return 1;
            m_headers.emplace(key, value);  // the first occurrence wins
        } else if (name.compare("www-authenticate", Qt::CaseInsensitive) == 0) {
            m_wwwAuthenticate.append(value.trimmed());
        }
    }
    m_state = 2;
    return 0;
}

int VTRYHttpClient::CheckResponse(int &httpStatus)
{
    httpStatus = m_httpStatus;
    return m_result;
}

int VTRYHttpClient::GetHttpContent(int key, std::string &value)
{
    if (key != HTTP_CONTENT_TYPE && key != HTTP_CONTENT_LENGTH && key != HTTP_CONTENT_RANGE)
        return 2;
    if (m_state != 2)
        return 1;
    const auto it = m_headers.find(key);
    if (it == m_headers.end())
        return 6;
    value = it->second.toStdString();
    return 0;
}

int VTRYHttpClient::ReadData(char *buf, int len)
{
    if (m_state != 2)
        return -1;
    return m_socket->ReadData(buf, len, m_debug);
}

int VTRYHttpClient::WriteData(const char *buf, int len)
{
    if (m_state != 2)
        return -1;
    return m_socket->WriteData(buf, len);
}

int VTRYHttpClient::ReadToLineEnd(char *buf, int len)
{
    return m_socket->ReadToLineEnd(buf, len, m_debug);
}

void VTRYHttpClient::Abort()
{
    m_socket->Abort();
}

bool VTRYHttpClient::IsAbortCalled() const
{
    return m_socket->IsAbortCalled();
}

void VTRYHttpClient::Disconnect()
{
    m_socket->DisConnect();
}

bool VTRYHttpClient::IsReadAvailable()
{
    return m_socket->IsReadAvailable();
}

qint64 VTRYHttpClient::ReadableBytes()
{
    return m_socket->ReadableBytes();
}

void VTRYHttpClient::MoveQTObject2Thread(QThread *thread)
{
    if (thread)
        m_socket->moveToThread(thread);
}

QByteArray VTRYHttpClient::GenDigestAccessAuth(const QByteArray &method, const QByteArray &entityBody)
{
    const auto Hex = &VTRYHttpClient_::HexMD5;
    const auto Q = &VTRYHttpClient_::Quoted;
    QByteArray qop;
    const QList<QByteArray> options = m_digest.qop.split(',');
    for (const QByteArray &option : options) {
        if (option.trimmed() == "auth") {
            qop = "auth";
            break;
        }
        if (option.trimmed() == "auth-int")
            qop = "auth-int";
    }
    const QByteArray uri = "/" + m_path;
    const QByteArray nc = QByteArray::number(++m_nonceCount, 16).rightJustified(8, '0');
    unsigned char random[16];
    for (unsigned char &byte : random)
        byte = static_cast<unsigned char>(QRandomGenerator::system()->bounded(256));
    const QByteArray cnonce = UnsignedHashToStr(random);

    const QByteArray ha1 = Hex(m_user + ':' + m_digest.realm + ':' + m_password);
    const QByteArray ha2 =
        qop == "auth-int" ? Hex(method + ':' + uri + ':' + Hex(entityBody)) : Hex(method + ':' + uri);
    const QByteArray response =
        qop.isEmpty() ? Hex(ha1 + ':' + m_digest.nonce + ':' + ha2)
                      : Hex(ha1 + ':' + m_digest.nonce + ':' + nc + ':' + cnonce + ':' + qop + ':' + ha2);

    QByteArray line = "Authorization: Digest username=" + Q(m_user) + ", realm=" + Q(m_digest.realm) +
                      ", nonce=" + Q(m_digest.nonce) + ", uri=" + Q(uri) + ", response=" + Q(response);
    if (!qop.isEmpty())
        line += ", qop=" + qop + ", nc=" + nc + ", cnonce=" + Q(cnonce);
    if (!m_digest.algorithm.isEmpty())
        line += ", algorithm=" + Q(m_digest.algorithm);
    if (!m_digest.opaque.isEmpty())
        line += ", opaque=" + Q(m_digest.opaque);
    return line;
}
