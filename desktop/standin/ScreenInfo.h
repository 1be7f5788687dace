#pragma once
// Stand-in: the record of one client screen (id, video-output device, offset and size). Replaced
// by the window manager and desktop layer's screen record, whose interface this one follows.

#include <QPoint>
#include <QRect>
#include <QSize>

class ScreenInfo
{
public:
    ScreenInfo() = default;
    ScreenInfo(int id, int voDevId, QPoint offset, QSize size)
        : m_id(id), m_voDevId(voDevId), m_offset(offset), m_size(size)
    {
    }

    int GetId() const { return m_id; }
    int GetVoDevId() const { return m_voDevId; }
    QPoint GetOffset() const { return m_offset; }
    QSize GetSize() const { return m_size; }
    QRect GetRect() const { return QRect(m_offset, m_size); }

private:
    int m_id = -1;
    int m_voDevId = 0;
    QPoint m_offset;
    QSize m_size;
};
