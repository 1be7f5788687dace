#pragma once
// Stand-in for what the helpers here read of layers not built yet: the live view's layout
// rules (which fisheye region types a channel supports, the built-in cell list of a layout
// type), which the live view installs here at start-up when it lands; until then the answers
// are those of no rules: only the whole picture (region type -1), no built-in cells. The
// filling of a speaker's paired camera into a media description is SpeakerUtils'
// (BuildMediaInfoFromSrcList), which the default bridge answers with. The sources, speakers,
// per-camera configuration, analytics tasks and central management are read from the stores
// in store/ directly.
// Install() once at start-up; the answers are read on the GUI thread.

#include <json/json.h>

struct sMediaInfo;

class SourceStoreBridge
{
public:
    virtual ~SourceStoreBridge() = default;

    static SourceStoreBridge *Get();
    // Installs a bridge (not owned); null restores the default one.
    static void Install(SourceStoreBridge *bridge);

    // Layout rules.
    virtual bool IsRegionSupported(int mountType, int regionType) const;
    virtual Json::Value GetLayoutChnPosList(int layoutType) const;
    // Fills the camera part of a media description from the source store.
    virtual void BuildMediaInfoFromSrcList(int cameraId, sMediaInfo &media) const;
};
