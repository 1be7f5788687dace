#pragma once
// Helpers of the common library shared with the other targets of this code base: the build
// predicates that tell which target is running, conversions between numbers and 8-bit text,
// splitting, joining and quoting, Base64, line-oriented files and pid files.
// All of them keep no state of their own and may be called from any thread.

#include <cstdio>
#include <list>
#include <sstream>
#include <string>
#include <vector>

// ---- Build predicates: this program is the desktop client --------------------------------
bool IsVtryc();                      // true
bool IsLumenbox();                   // the decoder-device flag (false in the desktop client)
bool IsLMX100();                     // the same flag
bool HasCrvm();                      // false: not running on the storage server's own system
bool HasBorvSdk();                   // false
bool HasHardwareDecoder();           // false
const char *GetLocalDevModelName();  // local device model name (empty in the desktop client)
const char *GetCrvmVersion();        // storage-server system version (empty in the desktop client)
// Sets the decoder-device flag from the model name ("LMX" in it); called once at start.
void PrepareSysParam();

// ---- Numbers and text ------------------------------------------------------------------
std::string itos(long long value);
// General format with at most six significant digits, as a default output stream writes it.
std::string ftos(double value);
// Reads one integer as an input stream does (leading white space, optional sign, digits);
// 0 when the text does not begin with a number (also for an empty or blank text); the
// nearest 64-bit limit when the number is beyond the range.
long long VTRYAtoll(const std::string &text);
// The text without leading and trailing characters that occur in chars; a null chars
// returns the text unchanged.
std::string Trim(std::string text, const char *chars);
// The text between double quotes; with escape, inner double quotes and backslashes are
// preceded by a backslash.
std::string WrapDoubleQuote(std::string text, bool escape);
// The pieces between occurrences of the delimiter (matched left to right, no overlap); empty
// pieces are kept and an empty text gives one empty piece. An empty delimiter splits nothing:
// the whole text is the one piece.
std::vector<std::string> String2StrVector(const std::string &text, const std::string &delimiter);
// The pieces of String2StrVector, each read as a decimal int (leading white space and a sign
// allowed, reading stops at the first non-digit). Never throws: when a piece does not begin
// with a number (an empty piece too) or lies outside the int range, the result is an empty
// vector and *ok (when given) is false; otherwise *ok is true. A successful result is never
// empty, since even an empty text has one piece.
std::vector<int> String2IntVector(const std::string &text, const std::string &delimiter, bool *ok = nullptr);

// The elements of [first, last) written to a default output stream with the separator between
// neighbours; an empty range gives an empty text.
template <typename Iterator>
std::string Join(Iterator first, Iterator last, const std::string &separator)
{
    std::ostringstream stream;
    for (Iterator it = first; it != last; ++it) {
        if (it != first)
            stream << separator;
        stream << *it;
    }
    return stream.str();
}

// Appends the text unless an equal text is already in the list.
void CheckStringAndAddToList(std::list<std::string> &list, const std::string &text);

// Base64 (standard alphabet, "=" padding, no line breaks) of a NUL-terminated text in a new
// NUL-terminated buffer that the caller releases with free(); null for a null text or when
// the buffer cannot be allocated.
char *HttpBase64Encode(const char *text);

// ---- Line files ------------------------------------------------------------------------
// Writes each line followed by "\n" and flushes; -1 (logged) at the first failed write.
int WriteLinesToFile(FILE *file, const std::vector<std::string> &lines);
// Replaces the file at path with the lines; -1 when it cannot be opened or written.
int WriteLinesToFile(const std::string &path, const std::vector<std::string> &lines);
// Appends every line of the file (without its "\n"; lines of any length) to lines; a last line
// without "\n" counts too. 0 at the end of the file, -1 (logged) after a read error, with the
// lines read so far kept. lock has no effect in the desktop client.
int ReadLinesFromFile(FILE *file, std::vector<std::string> &lines, bool lock = false);
// Opens the path in text mode and reads as above, a CR before a line's "\n" dropped with it;
// -1 when it cannot be opened or read.
int ReadLinesFromFile(const std::string &path, std::vector<std::string> &lines, bool lock = false);

// ---- Pid files and owners (the desktop client writes no pid file) -----------------------
int CreatePidFile(const char *name);
// Deletes "/tmp/" + name + ".pid"; 0 when deleted, -1 otherwise. A name that is empty or
// holds a "/" is refused (-1), so nothing outside that folder can be deleted.
int RemovePidFile(const char *name);
int SetFileOwnerToVTRY(const char *path);

// Call-stack dumps are not available in the desktop client; both have no effect.
void LogCallStack(int depth, bool critical);
void LogPureVirtualStack();
