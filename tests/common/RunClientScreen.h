#pragma once
// The private screen of a driven-client run at a scale factor, as every such test sets it up: an
// X server (XvfbDisplay) of kSize device pixels times the scale, a watch over the whole of it
// (ScreenWatch) and the name each screenshot of the run takes, "<stem>.png" at scale 1 and
// "<stem>@2x.png" at scale 2. Start it first (a test skips when it cannot); the server ends with
// the object. Used on the test's thread only.

#include "common/ScreenWatch.h"
#include "tests/common/XvfbDisplay.h"

#include <QRect>
#include <QSize>
#include <QString>

class RunClientScreen
{
public:
    // The screen at scale 1: room for the main dialog and an app window beside the taskbar.
    static const QSize kSize;

    explicit RunClientScreen(int scale) : m_scale(scale) {}
    RunClientScreen(const RunClientScreen &) = delete;
    RunClientScreen &operator=(const RunClientScreen &) = delete;

    // Starts the X server with the screen at the scale; false when it cannot run here.
    bool Start() { return m_xvfb.Start(kSize * m_scale); }
    // ":<number>", empty before Start().
    QString Display() const { return m_xvfb.Display(); }
    XvfbDisplay &Xvfb() { return m_xvfb; }
    int Scale() const { return m_scale; }
    // The whole screen (device pixels).
    QRect Whole() const { return QRect(QPoint(0, 0), kSize * m_scale); }
    // A watch over the whole screen.
    ScreenWatch Watch() const { return ScreenWatch(Display(), Whole()); }
    // What a screenshot's name takes after its stem: none at scale 1, "@<scale>x" else.
    QString Suffix() const;
    // The screenshot's file name of a stem: the stem, the suffix and ".png".
    QString ShotName(const QString &stem) const { return stem + Suffix() + QStringLiteral(".png"); }
    // Saves the whole screen (or the region of it) under ShotName(stem), when screenshots are
    // asked for (RunClientSession::Screenshot).
    void Shot(const QString &stem, const QRect &region = QRect()) const;

private:
    XvfbDisplay m_xvfb;
    int m_scale = 1;
};
