#include "FrameSink.h"

#include "media/MediaAgent.h"
#include "media/VideoFrameQt.h"

FrameSink::FrameSink(MediaAgent *agent) : m_agent(agent)
{
    connect(agent, &MediaAgent::SigVideoFrameReady, this, &FrameSink::OnFrame);
    agent->SetVoWidgetReady(true);
}

void FrameSink::OnFrame(QSharedPointer<VideoFrameQt> frame)
{
    frames.append({frame->m_pts, frame->m_sessionId, frame->m_image.size()});
    if (firstImage.isNull())
        firstImage = frame->m_image.copy();
    m_agent->SlotRecycleVideoFrame(frame);
    emit Frame();
}
