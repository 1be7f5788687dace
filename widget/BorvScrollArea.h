#pragma once
// STAND-IN, replaced by the kit's scroll area (overlay scroll bar, optional fade shadows), which
// the menu-button task builds. Until then: a widget-resizable plain scroll area without a frame
// or horizontal bar, whose vertical bar shows when the content is taller than the area.

#include <QScrollArea>

class BorvScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    // The shadow flag is accepted for the later area; the stand-in draws no shadows.
    explicit BorvScrollArea(QWidget *parent = nullptr, bool shadows = false);
};
