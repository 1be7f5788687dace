/*
 * Turns the server's English name of a built-in pattern into its string-table text by a linear
 * search of a fixed table. The table holds string ids instead of texts, so the text is loaded when
 * a name is asked for and not at program start.
 */
#include "player/standin/AudioPatternUtils.h"

#include "strings/StrTable.h"

namespace AudioPatternUtilsFile {

struct BuiltInName
{
    const char *serverName;
    StrTable::StringID text;
};

// The first column is a lookup key: correcting a spelling here would make that pattern show
// untranslated.
const BuiltInName kBuiltIn[] = {
    {"Alarm Sound", StrTable::audio_pattern_pattern_alarm},
    {"Alarm beeping", StrTable::audio_pattern_pattern_beep},
    {"Digital alarm clock beeping", StrTable::audio_pattern_pattern_clock_beep},
    {"Bell", StrTable::audio_pattern_pattern_bell},
    {"Dog bark", StrTable::audio_pattern_pattern_dog_bark},
    {"Emergency SFX", StrTable::audio_pattern_pattern_emergency},
    {"Mans voice saying Hello", StrTable::audio_pattern_pattern_hello},
    {"Mans voice saying Stop", StrTable::audio_pattern_pattern_stop},
    {"Siren", StrTable::audio_pattern_pattern_siren},
    {"Warning Signal Danger", StrTable::audio_pattern_pattern_danger},
    {"Mircophone", StrTable::audio_output_microphone},
};

}  // namespace AudioPatternUtilsFile

QString AudioPatternUtils::GetAudioPatternDefName(const QString &name)
{
    for (const AudioPatternUtilsFile::BuiltInName &entry : AudioPatternUtilsFile::kBuiltIn) {
        if (name == QLatin1String(entry.serverName)) {
            return StrTable::LoadStr(entry.text);
        }
    }
    // Other names pass through, so "Doorbell 2" or a lower-case "bell" comes back as given.
    return name;
}
