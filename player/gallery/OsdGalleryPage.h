#pragma once
// The gallery's on-screen display page: players (the stand-in over a still picture) showing the
// button bar in both item sizes and in every mode, the child panels of the group buttons, the
// volume slider and the paging buttons.

class QWidget;

QWidget *CreateOsdGalleryPage();
