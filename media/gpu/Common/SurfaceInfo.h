#pragma once
// One decode surface of a GPU decoder and its use count: the number of current holders (FFmpeg
// picture buffers, GPU images that show or copy it). The decoder lends only surfaces whose count
// is 0. A holder other than FFmpeg takes the surface with Hold() (count and a surface reference)
// and lets it go with Drop(); the record itself lives as long as its last shared pointer, so a
// GPU image may keep it after the decoder is gone. Counts change atomically, from any thread.

#include <atomic>

#include "media/gpu/Common/GpuDriver.h"

struct SurfaceInfo
{
    explicit SurfaceInfo(GpuSurface *s = nullptr) : surface(s) {}

    void Hold()
    {
        useCount.fetch_add(1);
        if (surface)
            surface->AddRef();
    }
    void Drop()
    {
        if (surface)
            surface->Release();
        useCount.fetch_sub(1);
    }

    std::atomic<int> useCount{0};
    GpuSurface *surface = nullptr;
};
