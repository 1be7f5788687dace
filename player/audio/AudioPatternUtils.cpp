/*
 * Answers questions about the built-in patterns from one constant table, whose rows join a server
 * name, a length and a string-table id. Lookups by id go through Find, lookups by name compare
 * with each row in turn. Id 0 is answered before Find, so only an unknown id reaches the error
 * lines.
 */
#include "player/audio/AudioPatternUtils.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"

namespace AudioPatternUtilsFile {

// One row of the table; its id is not stored but follows from its position.
struct BuiltIn
{
    // Without the extension: it is matched against names as it stands, and ".mp3" is added for the
    // file name.
    const char *serverName;
    int length;
    StrTable::StringID text;
};

// Index id - 1. The file name is the server name followed by ".mp3".
const BuiltIn kBuiltIn[AudioPatternUtils::kDefaultPatternCount] = {
    {"Alarm Sound", 8, StrTable::audio_pattern_pattern_alarm},
    {"Alarm beeping", 40, StrTable::audio_pattern_pattern_beep},
    {"Digital alarm clock beeping", 28, StrTable::audio_pattern_pattern_clock_beep},
    {"Bell", 5, StrTable::audio_pattern_pattern_bell},
    {"Dog bark", 20, StrTable::audio_pattern_pattern_dog_bark},
    {"Emergency SFX", 31, StrTable::audio_pattern_pattern_emergency},
    {"Mans voice saying Hello", 10, StrTable::audio_pattern_pattern_hello},
    {"Mans voice saying Stop", 6, StrTable::audio_pattern_pattern_stop},
    {"Siren", 9, StrTable::audio_pattern_pattern_siren},
    {"Warning Signal Danger", 18, StrTable::audio_pattern_pattern_danger},
};

// The server's name of the microphone entry, which has a display text but no id.
const char kMicrophoneName[] = "Mircophone";

// The range test comes before the indexing: 1 gives row 0, 10 gives row 9, while 0, 11 and
// negative ids give null.
const BuiltIn *Find(int id)
{
    return id >= 1 && id <= AudioPatternUtils::kDefaultPatternCount ? &kBuiltIn[id - 1] : nullptr;
}

}  // namespace AudioPatternUtilsFile

int AudioPatternUtils::GetDefaultAudioPatternLengthById(const int &id)
{
    if (id == 0) {
        return 0;
    }
    if (const AudioPatternUtilsFile::BuiltIn *entry = AudioPatternUtilsFile::Find(id)) {
        return entry->length;
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Unhandled length mapping of audio pattern id [%d]", id);
    return 0;
}

QString AudioPatternUtils::GetDefaultAudioPatternFileNameById(const int &id)
{
    if (id == 0) {
        return QString();
    }
    if (const AudioPatternUtilsFile::BuiltIn *entry = AudioPatternUtilsFile::Find(id)) {
        return QLatin1String(entry->serverName) + QLatin1String(".mp3");
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Unhandled file name mapping of audio pattern id [%d]", id);
    return QString();
}

// Never fails: an unknown id still yields a record with that id and the default flag, but with
// length 0 and an empty file name, after two error lines.
AudioPatternInfo AudioPatternUtils::GetDefaultAudioPatternInfoById(const int &id, const int &crvId)
{
    AudioPatternInfo info;
    info.id = id;
    info.length = GetDefaultAudioPatternLengthById(id);
    info.fileName = GetDefaultAudioPatternFileNameById(id);
    info.isDefault = true;
    info.serverId = crvId;
    return info;
}

QString AudioPatternUtils::GetAudioPatternDefName(const QString &name)
{
    // "Bell" matches here, "Bell.mp3" does not.
    for (const AudioPatternUtilsFile::BuiltIn &entry : AudioPatternUtilsFile::kBuiltIn) {
        if (name == QLatin1String(entry.serverName)) {
            return StrTable::LoadStr(entry.text);
        }
    }
    if (name == QLatin1String(AudioPatternUtilsFile::kMicrophoneName)) {
        return StrTable::LoadStr(StrTable::audio_output_microphone);
    }
    return name;
}
