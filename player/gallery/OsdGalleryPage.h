#pragma once
// The gallery's on-screen display page: live cells without a stream (a still picture through the
// video-out widget) showing the button bar in both item sizes and in every mode, the child panels
// of the group buttons, the volume slider and the paging buttons. The video-out widgets need the
// repaint timer and the image-processing pool to exist.

class QWidget;

QWidget *CreateOsdGalleryPage();
