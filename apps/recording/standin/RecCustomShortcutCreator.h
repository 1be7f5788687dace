#pragma once
// STAND-IN: the desktop-shortcut creator of the recording list, least form: the base creator's
// records (the app's class name and the row or entry) without the recording list's own members.
// Replaced by the recording shortcut creator of the recording app and export (which adds the
// category, filter source and recording members), keeping this name and constructor.

#include "desktop/Shortcut/CustomShortcutCreator.h"

class RecListWidget;

class RecCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit RecCustomShortcutCreator(RecListWidget *list);
};
