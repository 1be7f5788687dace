#pragma once
// The gallery page of the OpenGL video renderer: one still YUV picture (colour bars, a grey ramp
// and a fine pattern) drawn by the renderer of video-out widgets at several enhancement levels
// and with a digital zoom. Without OpenGL the page says so.

class QWidget;

QWidget *MakeVideoOutGlPage();
