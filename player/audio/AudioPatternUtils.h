#pragma once
// The ten built-in audio patterns every recording server ships: their fixed ids, file names on
// the server, lengths in seconds, and the translated names that replace the server's names of
// them (and the microphone entry's "Mircophone", so spelled by the server). Id 0 is "no
// pattern". Static functions without state; the names are looked up in the string table on
// every call, so they follow the chosen language. GUI thread (the string table).

#include <QString>

#include "player/audio/AudioPatternInfo.h"

class AudioPatternUtils
{
public:
    AudioPatternUtils() = delete;

    static constexpr int kDefaultPatternCount = 10;

    // Seconds of built-in pattern `id`; 0 for id 0, and 0 with an error line for an unknown id.
    static int GetDefaultAudioPatternLengthById(const int &id);
    // The file name of built-in pattern `id` ("Bell.mp3"); empty for id 0, and empty with an
    // error line for an unknown id.
    static QString GetDefaultAudioPatternFileNameById(const int &id);
    // The record of built-in pattern `id` to be played by server `crvId` (default flag set).
    static AudioPatternInfo GetDefaultAudioPatternInfoById(const int &id, const int &crvId);
    // The current translation of a built-in pattern's server name (matched exactly, letter case
    // included); any other name unchanged.
    static QString GetAudioPatternDefName(const QString &name);
};
