#pragma once
// PLACEHOLDER: the window of an app type whose own window is not built yet. It is a plain app
// window made from the type's row of the app registry (title, header and taskbar icon, instance
// limit and close-last policy through PlaceholderAppFactory), so that the window manager opens,
// counts, places, stacks and closes it like the real one. Its content says so in words: the app's
// icon above "<app> is not available in this version.", never a blank frame; it opens at its own
// size even for an app whose real window opens maximised. An app layer replaces it by
// registering its own factory (BorvAppFactory::RegisterFactory). GUI thread only.

#include "desktop/BorvAppDefs.h"
#include "widget/window/BorvAppWindow.h"

class QLabel;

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

    // The text the window shows in place of the app.
    QString GetMessage() const;

    void RetranslateUi() override;

private:
    QLabel *m_icon = nullptr;
    QLabel *m_message = nullptr;
};
