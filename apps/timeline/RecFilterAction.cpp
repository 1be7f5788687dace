/*
 * Refuses a press on a checked entry before the base class sees it; presses on unchecked entries
 * pass on unchanged.
 */
#include "apps/timeline/RecFilterAction.h"

#include <QMouseEvent>

RecFilterAction::RecFilterAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip, QWidget *reference)
    : BorvAction(parent, id, alwaysTooltip, reference)
{
}

void RecFilterAction::mousePressEvent(QMouseEvent *event)
{
    if (isChecked()) {
        event->ignore();
        return;
    }
    BorvAction::mousePressEvent(event);
}
