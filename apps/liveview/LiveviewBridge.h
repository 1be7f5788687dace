#pragma once
// The live view's answers to the layout questions of the helpers below the apps
// (SourceStoreBridge): which fisheye region types a channel supports for its mount type, and
// the built-in cell list of a layout type. Install() once at start-up; GUI thread.

#include "storeutil/SourceStoreBridge.h"

class LiveviewBridge : public SourceStoreBridge
{
public:
    static void Install();

    bool IsRegionSupported(int mountType, int regionType) const override;
    Json::Value GetLayoutChnPosList(int layoutType) const override;
};
