#pragma once
// The text of a transaction kept in step with its play position: which of its content lines
// (objects with "tmstmp", the line's UTC seconds) are shown at a whole number of seconds played
// since the clip's start. In display mode 2 the lines up to the clip's start plus the seconds
// played show; in any other mode every line shows at once. Going back before the last shown line
// clears the text and shows again from the first line. A line without a "tmstmp" counts as
// time 0; content that is no array has no lines. Plain value; no threads.

#include <QList>

#include <json/json.h>

class TransTextStepper
{
public:
    static constexpr int kSyncMode = 2;
    // Seconds a transaction without a recording plays past its last line.
    static constexpr int kNoVideoTail = 6;

    void Reset(const Json::Value &content, int displayMode, int startTime);

    struct Step
    {
        bool clear = false;        // the shown text is cleared first
        QList<Json::Value> lines;  // then these lines are added, in order
    };
    Step Advance(int elapsed);

    int GetShown() const { return m_shown; }
    int GetLineCount() const { return int(m_lines.size()); }
    int GetLastLineTime() const { return m_lastLine; }
    int GetStartTime() const { return m_start; }
    int GetDisplayMode() const { return m_mode; }
    // How long a transaction without a recording plays on the fake clock, in seconds.
    int NoVideoDuration() const { return m_lastLine - m_start + kNoVideoTail; }

private:
    static int TimeOf(const Json::Value &line);

    std::vector<Json::Value> m_lines;
    int m_mode = 1;
    int m_start = 0;
    int m_lastLine = 0;
    int m_shown = 0;
};
