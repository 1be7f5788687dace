#include "widget/debugtool/DebugToolKeys.h"

#include <QKeyEvent>

bool DebugToolKeys::IsKeyPress(const QKeyEvent *event, int key)
{
    return event && event->type() == QEvent::KeyPress && event->key() == key &&
           (event->modifiers() & kModifiers) == kModifiers;
}
