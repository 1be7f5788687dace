#pragma once
// The record of one client screen: its id (the key of the main dialog's screen map; 0 is the
// primary screen, -1 a fallback made when no screen exists), the video-output device it is
// shown on, and its offset and size in main-dialog coordinates. A plain copyable value.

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
    bool IsPrimaryScreen() const { return m_id == 0; }
    void SetVoDevId(int voDevId) { m_voDevId = voDevId; }
    void SetOffset(const QPoint &offset) { m_offset = offset; }
    void SetSize(const QSize &size) { m_size = size; }

private:
    int m_id = -1;
    int m_voDevId = 0;
    QPoint m_offset;
    QSize m_size;
};
