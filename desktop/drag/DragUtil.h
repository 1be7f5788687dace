#pragma once
// Tests on drags that every drop target of the desktop shell asks. GUI thread only.

class QDropEvent;

class DragUtil
{
public:
    // True only for a drag from outside the program (no source widget) that carries URLs whose
    // first one names an existing local file or folder; the other URLs are not looked at.
    static bool IsDraggingExternFile(const QDropEvent *event);
};
