#pragma once
// The gallery's analytics overlay page: people counting over a still picture in the editing mode
// (labels on both sides, the arrow handle being dragged) and in the viewing mode with the counter
// panel in each corner and highlighted lines, and the bounding boxes of object detection.

class QWidget;

QWidget *MakeVAOverlayPage();
