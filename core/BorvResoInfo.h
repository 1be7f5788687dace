#pragma once
// A display output resolution with its refresh rate.

#include <QMetaType>
#include <QSize>

class BorvResoInfo
{
public:
    BorvResoInfo() : width(1920), height(1080), fps(60) {}
    BorvResoInfo(const QSize &size, int rate) : width(size.width()), height(size.height()), fps(rate) {}
    BorvResoInfo(int w, int h, int rate) : width(w), height(h), fps(rate) {}
    bool operator==(const BorvResoInfo &o) const
    {
        return width == o.width && height == o.height && fps == o.fps;
    }
    bool operator!=(const BorvResoInfo &o) const { return !(*this == o); }

    int width;
    int height;
    int fps;
};

Q_DECLARE_METATYPE(BorvResoInfo)
