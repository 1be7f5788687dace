#pragma once
// PLACEHOLDER: the window of an app type whose own window is not built yet. It is a plain app
// window made from the type's row of the app registry (title, header and taskbar icon, instance
// limit and close-last policy through PlaceholderAppFactory), so that the window manager opens,
// counts, places, stacks and closes it like the real one. An app layer replaces it by
// registering its own factory (BorvAppFactory::RegisterFactory). GUI thread only.

#include "desktop/BorvAppDefs.h"
#include "widget/BorvAppWindow.h"

class PlaceholderAppWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    PlaceholderAppWindow(BORV_APP type, int serverId, ScreenBaseIf *screen);

    // The class name of the window this one stands for (anchored windows are grouped by it).
    QString GetStandForClassName() const;
    // The class name by which the window manager groups a window: the stood-for class of a
    // placeholder, the meta-object's class name of every other window.
    static QString WindowClassNameOf(const QWidget *window);

    void RetranslateUi() override;
};
