#pragma once
// STAND-IN: the display names of the server's built-in audio patterns, least form. Replaced by
// the client audio layer's catalogue of built-in patterns (ids, file names, lengths and display
// names), which keeps this class name and GetAudioPatternDefName. Until then it only maps the
// eleven server names of the built-in patterns (and the microphone entry's "Mircophone", so
// spelled by the server) to their string-table texts. Stateless; GUI thread only (the string
// table).

#include <QString>

class AudioPatternUtils
{
public:
    // The current translation of a built-in pattern's server name (matched exactly, letter case
    // included); any other name unchanged.
    static QString GetAudioPatternDefName(const QString &name);
};
