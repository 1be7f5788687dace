#pragma once
// One coloured value range painted over a slider's groove: from start to end, in a colour
// (invalid until set), enabled unless a caller hid it. Equal when all four fields are equal.

#include <QColor>
#include <QtGlobal>

struct SliderDecorateInfo
{
    qint64 start = 0;
    qint64 end = 0;
    QColor color;
    bool enabled = true;

    bool operator==(const SliderDecorateInfo &other) const
    {
        return start == other.start && end == other.end && color == other.color && enabled == other.enabled;
    }
    bool operator!=(const SliderDecorateInfo &other) const { return !(*this == other); }

    // Orders infos by start alone.
    static bool StartLessThen(const SliderDecorateInfo &a, const SliderDecorateInfo &b)
    {
        return a.start < b.start;
    }
};
