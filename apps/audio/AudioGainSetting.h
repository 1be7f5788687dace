#pragma once
// A camera's audio-output gain settings as "BORV.Vantory.AudioOut" "EnumSetting" reports them,
// read from the reply after it was checked against kRule: keep the camera's own settings or
// not, a list of gain texts (list mode, when total is above 0), an integer range (range mode,
// when either bound is not 0; the loaded gain is then outputGain clamped to it), the unit, and
// the gain as loaded. A value type; any thread.

#include <QString>
#include <QStringList>

namespace Json {
class Value;
}

struct AudioGainSetting
{
    // At most this many gains are taken from a list, whatever total says.
    static constexpr int kMaxGains = 1000;
    static const char *const kRule;

    // False (and the setting untouched) when the reply breaks the rule.
    bool Parse(const Json::Value &reply);

    bool keep = false;
    QStringList gains;
    bool listMode = false;
    bool rangeMode = false;
    int rangeMin = 0;
    int rangeMax = 0;
    QString unit;
    QString outputGain;  // as sent
    QString loadedGain;  // in range mode clamped, in list mode the entry chosen
};
