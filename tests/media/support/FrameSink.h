#pragma once
// Stands for the view of a media agent in tests: records every video frame the agent shows and
// hands it straight back for reuse.

#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QVector>

class MediaAgent;
class VideoFrameQt;

class FrameSink : public QObject
{
    Q_OBJECT
public:
    struct Shown
    {
        qint64 pts;  // ms
        int session;
        QSize size;
    };

    // Connects to the agent's frames and tells it that its view is ready.
    explicit FrameSink(MediaAgent *agent);

    QVector<Shown> frames;
    // A copy of the picture of the first frame shown.
    QImage firstImage;

signals:
    // After each frame recorded.
    void Frame();

public slots:
    void OnFrame(QSharedPointer<VideoFrameQt> frame);

private:
    MediaAgent *m_agent;
};
