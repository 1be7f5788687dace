#pragma once
// PLACEHOLDER: the base of the camera list's windows whose own content is not built yet (the
// add, batch-add and batch-edit wizards and the camera editor). A titled dialog window with a
// Close button that deletes itself when closed; each subclass carries the signals the camera
// list connects. Replaced window by window by the camera editor and the add and batch wizards.
// GUI thread only.

#include "widget/BorvWindow.h"

class CamPlaceholderWindow : public BorvWindow
{
    Q_OBJECT
public:
    explicit CamPlaceholderWindow(const QString &title);
};
