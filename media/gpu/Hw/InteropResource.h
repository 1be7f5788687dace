#pragma once
// The bridge from decode surfaces to the renderer: one shared render target of the picture's
// size, into which StrechSurface copies (and converts) the source rectangle of a decode surface
// on the GPU and then waits, a few milliseconds at most, for the copy to finish. Every GPU decoder
// owns one (shared with the GPU images of its pictures); the video output calls
// CreateSharedSurface and StrechSurface for every picture and reads the target (GetSurface).
// Whether targets keep alpha is decided once per process by CheckAlpha.
//
// GUI thread (the video output's paint step and the capability check).

#include <QRect>
#include <QSize>
#include <memory>

class GpuDriver;
class GpuQuery;
class GpuSurface;

class InteropResource
{
public:
    explicit InteropResource(GpuDriver *driver);
    ~InteropResource();
    InteropResource(const InteropResource &) = delete;
    InteropResource &operator=(const InteropResource &) = delete;

    // Asks the driver whether render targets keep alpha, for every resource made afterwards.
    static void CheckAlpha(GpuDriver *driver);
    static bool UsesAlpha();

    // Makes sure a shared target of `size` exists; the same size again makes nothing.
    bool CreateSharedSurface(const QSize &size);
    void SetSrcRect(const QSize &size);
    bool StrechSurface(GpuSurface *source);
    bool WaitForFinish(bool flush);
    void ReleaseTexture();

    GpuSurface *GetSurface() const { return m_surface; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    GpuDriver *m_driver;
    GpuSurface *m_surface = nullptr;
    int m_width = -1;
    int m_height = -1;
    QRect m_srcRect;
    std::unique_ptr<GpuQuery> m_query;
};
