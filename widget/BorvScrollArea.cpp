/*
 * Configures a plain vertical scroll area in its constructor; the second argument has no effect.
 */
#include "widget/BorvScrollArea.h"

BorvScrollArea::BorvScrollArea(QWidget *parent, bool) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
