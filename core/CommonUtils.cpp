/*
 * Small stateless conversions and file helpers sit here beside a few build predicates that answer
 * with constants or with one shared flag. PrepareSysParam derives that flag from the model name,
 * so it has to run before IsLumenbox or IsLMX100 is asked. String2IntVector builds on
 * String2StrVector and ReadInt, and both ReadLinesFromFile overloads end in ReadLines, differing
 * in who owns the file and whether a CR is dropped. Failures come back as return values (-1, null,
 * an empty vector).
 */
#include "core/CommonUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/JournalSender.h"

namespace CommonUtilsFile {

// Target state: nothing in the desktop client fills these, so both stay empty.
char g_localDevModelName[512] = {0};
char g_crvmVersion[512] = {0};
// Written by PrepareSysParam and read by IsLumenbox and IsLMX100; it reads false until that call.
bool g_isDecoderDevice = false;

// Indexed by a 6-bit value, so the order of the characters is the encoding itself.
const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One decimal int as the C library reads it (white space, sign, digits); false when the piece
// does not begin with a number or lies outside the int range.
bool ReadInt(const std::string &piece, int &out)
{
    const char *begin = piece.c_str();
    char *end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
    // good number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin)
        return false;
    // Both tests are needed: where long is 64 bits wide, 3000000000 is read without ERANGE and
    // only the int limits catch it; where long is 32 bits, only ERANGE does.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    // Written only on success, so a caller's value survives a failed read. Trailing text is not an
    // error: "12abc" gives 12.
    out = static_cast<int>(value);
    return true;
}

}  // namespace CommonUtilsFile

bool IsVtryc()
{
    return true;
}
bool IsLumenbox()
{
    return CommonUtilsFile::g_isDecoderDevice;
}
bool IsLMX100()
{
    return CommonUtilsFile::g_isDecoderDevice;
}
bool HasCrvm()
{
    return false;
}
bool HasBorvSdk()
{
    return false;
}
bool HasHardwareDecoder()
{
    return false;
}
const char *GetLocalDevModelName()
{
    return CommonUtilsFile::g_localDevModelName;
}
const char *GetCrvmVersion()
{
    return CommonUtilsFile::g_crvmVersion;
}

void PrepareSysParam()
{
    // The name must be in place before this runs, since later changes to it do not reach the flag.
    CommonUtilsFile::g_isDecoderDevice = std::strstr(CommonUtilsFile::g_localDevModelName, "LMX") != nullptr;
}

std::string itos(long long value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Large values switch to exponent form: 1234567.0 becomes "1.23457e+06".
std::string ftos(double value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

long long VTRYAtoll(const std::string &text)
{
    // A failed read leaves 0, an overflow the nearest limit (as the stream specifies).
    std::istringstream stream(text);
    // The starting 0 matters for an empty or blank text, where the stream gives up before it
    // stores anything.
    long long value = 0;
    stream >> value;
    return value;
}

std::string Trim(std::string text, const char *chars)
{
    if (!chars)
        return text;
    // Only the two ends are searched, so listed characters inside the text stay. Trimming spaces
    // from "  ab " finds first = 2 and last = 3 and returns the 2 characters from there.
    const std::string::size_type first = text.find_first_not_of(chars);
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

std::string WrapDoubleQuote(std::string text, bool escape)
{
    std::string out;
    // Room for the text and its two quotes; added backslashes may still make the string grow.
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        // The backslash is escaped along with the quote; otherwise a text ending in a backslash
        // would appear to escape the closing quote.
        if (escape && (c == '"' || c == '\\'))
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::vector<std::string> String2StrVector(const std::string &text, const std::string &delimiter)
{
    std::vector<std::string> pieces;
    // An empty delimiter is found at every position without moving start forward, so the loop
    // below would never end.
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type found = text.find(delimiter, start);
        if (found == std::string::npos) {
            // After a trailing delimiter start equals text.size(), which substr accepts, giving
            // the final empty piece: "a," yields "a" and "".
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, found - start));
        // Skipping the whole delimiter prevents overlapping matches: "aaa" split at "aa" yields ""
        // and "a".
        start = found + delimiter.size();
    }
    return pieces;
}

std::vector<int> String2IntVector(const std::string &text, const std::string &delimiter, bool *ok)
{
    std::vector<int> numbers;
    for (const std::string &piece : String2StrVector(text, delimiter)) {
        int value = 0;
        // One bad piece discards the numbers already read. "1,2," fails as well, because its last
        // piece is empty.
        if (!CommonUtilsFile::ReadInt(piece, value)) {
            if (ok)
                *ok = false;
            return std::vector<int>();
        }
        numbers.push_back(value);
    }
    if (ok)
        *ok = true;
    return numbers;
}

void CheckStringAndAddToList(std::list<std::string> &list, const std::string &text)
{
    // The comparison is exact and case-sensitive, and the list keeps the order of first
    // appearance. Each call scans the whole list, so filling a long one costs quadratic time.
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

char *HttpBase64Encode(const char *text)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    // Rounds up to whole groups of three bytes, each giving four characters: 4 bytes make 2
    // groups, so 9 bytes are allocated with the NUL. An empty text still gets a 1-byte buffer
    // holding "".
    const size_t groups = (length + 2) / 3;
    char *out = static_cast<char *>(std::malloc(groups * 4 + 1));
    if (!out)
        return nullptr;
    // Bytes from 0x80 up would be negative in a signed char, and their sign bits would spill over
    // the neighbouring bytes in the shifts below.
    const unsigned char *in = reinterpret_cast<const unsigned char *>(text);
    char *p = out;
    size_t i = 0;
    // Written as i + 3 <= length because length - 3 would wrap round for texts shorter than three
    // bytes. "Man" gives "TWFu".
    for (; i + 3 <= length; i += 3) {
        const unsigned int bits = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        *p++ = CommonUtilsFile::kBase64Alphabet[(bits >> 18) & 0x3F];
        *p++ = CommonUtilsFile::kBase64Alphabet[(bits >> 12) & 0x3F];
        *p++ = CommonUtilsFile::kBase64Alphabet[(bits >> 6) & 0x3F];
        *p++ = CommonUtilsFile::kBase64Alphabet[bits & 0x3F];
    }
    const size_t rest = length - i;
    // One or two bytes are left over; the missing ones count as zero bits and show as padding: "M"
    // gives "TQ==", "Ma" gives "TWE=".
    if (rest > 0) {
        unsigned int bits = in[i] << 16;
        if (rest == 2)
            bits |= in[i + 1] << 8;
        *p++ = CommonUtilsFile::kBase64Alphabet[(bits >> 18) & 0x3F];
        *p++ = CommonUtilsFile::kBase64Alphabet[(bits >> 12) & 0x3F];
        *p++ = rest == 2 ? CommonUtilsFile::kBase64Alphabet[(bits >> 6) & 0x3F] : '=';
        *p++ = '=';
    }
    *p = '\0';
    return out;
}

// The file stays open and belongs to the caller, also after a failure, when some of the lines may
// already be written.
int WriteLinesToFile(FILE *file, const std::vector<std::string> &lines)
{
    if (!file)
        return -1;
    for (const std::string &line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fputc('\n', file) == EOF) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Write file failed: %d", std::ferror(file));
            return -1;
        }
    }
    // Buffered lines that cannot reach the file are a failed write as well.
    if (std::fflush(file) != 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Write file failed: %d", std::ferror(file));
        return -1;
    }
    return 0;
}

int WriteLinesToFile(const std::string &path, const std::vector<std::string> &lines)
{
    // Opening with "w" empties an existing file at once, so its old content is gone even if a
    // later write fails.
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file)
        return -1;
    int result = WriteLinesToFile(file, lines);
    // Closing happens whatever the write returned, and a failed close turns success into -1 but
    // never the reverse.
    if (std::fclose(file) != 0)
        result = -1;
    return result;
}

namespace CommonUtilsFile {

// Reads every line of an open file into lines. With dropCarriageReturn, a line ended by CR LF
// loses the CR as well (what text mode does on systems with CR LF line ends).
int ReadLines(FILE *file, std::vector<std::string> &lines, bool dropCarriageReturn)
{
    if (!file)
        return -1;
    std::string current;
    char buffer[1024];
    while (true) {
        if (!std::fgets(buffer, sizeof(buffer), file)) {
            // fgets returns null both at the end of the file and on an error; ferror tells them
            // apart. A partly read line is discarded on an error.
            if (std::ferror(file)) {
                VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Failed to read file: %d", std::ferror(file));
                return -1;
            }
            break;
        }
        const size_t length = std::strlen(buffer);
        // Each read brings at most 1023 characters, so a line of 2000 is joined from two chunks.
        current.append(buffer, length);
        // A chunk without its newline continues on the next read (long lines), unless the
        // file ends here.
        if (length > 0 && buffer[length - 1] == '\n') {
            // The newline goes first so that back() can then see a CR in front of it.
            current.pop_back();
            if (dropCarriageReturn && !current.empty() && current.back() == '\r')
                current.pop_back();
            lines.push_back(current);
            current.clear();
        }
    }
    // Catches a last line without a newline; a file that ends in a newline adds no extra empty
    // line.
    if (!current.empty())
        lines.push_back(current);
    return 0;
}

}  // namespace CommonUtilsFile

int ReadLinesFromFile(FILE *file, std::vector<std::string> &lines, bool lock)
{
    return CommonUtilsFile::ReadLines(file, lines, false);
}

int ReadLinesFromFile(const std::string &path, std::vector<std::string> &lines, bool lock)
{
    FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    // The result is kept until the file is closed, so a read error does not leak the handle.
    const int result = CommonUtilsFile::ReadLines(file, lines, true);
    std::fclose(file);
    return result;
}

int CreatePidFile(const char *name)
{
    return 0;
}

int RemovePidFile(const char *name)
{
    // The name is checked before the path is built, since a "/" in it could lead the deletion out
    // of /tmp.
    if (!name || !*name || std::strchr(name, '/'))
        return -1;
    const std::string path = std::string("/tmp/") + name + ".pid";
    return std::remove(path.c_str()) == 0 ? 0 : -1;
}

int SetFileOwnerToVTRY(const char *path)
{
    return 0;
}

void LogCallStack(int depth, bool critical)
{
}

void LogPureVirtualStack()
{
}
