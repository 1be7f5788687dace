#include "apps/recording/standin/RecCustomShortcutCreator.h"

#include "apps/recording/RecListWidget.h"

RecCustomShortcutCreator::RecCustomShortcutCreator(RecListWidget *list)
    : CustomShortcutCreator(list)
{
}
