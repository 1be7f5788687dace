#pragma once
// Bounds on the bytes of a text as it will be kept and sent: the UTF-8 of the decoded text, not
// the bytes it was decoded from. A server's bytes that are no UTF-8 decode to U+FFFD, three
// bytes each, so a bound applied to the bytes before decoding lets the text grow to three times
// the bound. Stateless; any thread.

#include <string>

class QString;

class TextBound
{
public:
    TextBound() = delete;

    // The UTF-8 size of the text.
    static int Utf8Bytes(const QString &text);
    // The longest prefix of text whose UTF-8 is at most maxBytes bytes, never ending inside a
    // character (a surrogate pair stays whole).
    static QString Prefix(const QString &text, int maxBytes);
    // The bytes decoded as UTF-8 (at most the first maxBytes of them are read), then cut to
    // maxBytes of UTF-8 as Prefix does.
    static QString FromUtf8(const std::string &bytes, int maxBytes);
};
