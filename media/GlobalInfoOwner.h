#pragma once
// What an engine context reports to the player object that embeds it (the media agent). The
// agent derives from this class. Every decoded frame to show comes to SlotDisplayVideoFrame on the
// owner's thread, as a queued call from another thread (a direct one from its own); the rarer
// "SlotRawImageSizeChanged()" slot and "SigFirstFrameDisplayed()" signal are invoked by name.

#include <QObject>
#include <QSharedPointer>

#include "media/MediaDefs.h"

class VideoFrameQt;

class GlobalInfoOwner : public QObject
{
    Q_OBJECT
public:
    explicit GlobalInfoOwner(QObject *parent = nullptr) : QObject(parent) {}
    ~GlobalInfoOwner() override = default;

    virtual void ModuleReady(MODULE_ID id) = 0;
    virtual void ModuleUnReg(MODULE_ID id, int moduleCount) = 0;
    virtual void ThreadChg(int runningThreads) = 0;
    virtual void CheckCreateModuleSts(int result) = 0;
    virtual int GetVdecChnId() { return 0; }

public slots:
    // A frame to show, on the owner's thread. An owner that shows none lets it go.
    virtual void SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame) { Q_UNUSED(frame); }
};
