#pragma once
// Puts layouts of a layout editor's list on the desktop: every selected row becomes a shortcut
// of the editor's app titled with the layout's name, whose "param" "itemId" is the layout id and
// which may open in a stand-alone window. Opening it opens the app on that layout. GUI thread
// only.

#include "desktop/Shortcut/CustomShortcutCreator.h"

class LayoutCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit LayoutCustomShortcutCreator(QWidget *parent);

    void GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index) override;
};
