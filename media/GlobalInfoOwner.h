#pragma once
// What an engine context reports to the player object that embeds it (the media agent). The
// agent derives from this class; its slots "SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt>)",
// "SlotRawImageSizeChanged()" and its signal "SigFirstFrameDisplayed()" are invoked by name.

#include <QObject>

#include "media/MediaDefs.h"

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
};
