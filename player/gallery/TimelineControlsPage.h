#pragma once
// The gallery page of the player's small widgets: a timeline (scale ticks, a summary bar with
// continuous, motion, alarm-input and overlapping spans, a bar drawing only the events over
// recordings, the play-position slider), the round PTZ pad with every button and with a pan-only
// camera, the image enhancement panel, and the analytics overlay over a still picture with a
// rectangle blurred by StackBlur.

class QWidget;

QWidget *MakeTimelineControlsPage();
