#pragma once
// The gallery's page of the on-screen display's own indicators, on live cells without a stream (a
// still picture): the reset-zoom button with the zoom ratio of a digitally zoomed picture in both
// item sizes, the loading icon in both sizes, the snapshot preview, the video information label
// moved aside by an analytics group rectangle, a drag-zoom rectangle being drawn, and the
// manual-recording window. Creates the repaint timer and image pool the cells need when the
// program has none.

class QWidget;

QWidget *MakeOsdIndicatorsPage();
