#pragma once
// The one-time tip over the main menu: a callout below the last row of icons that invites the
// user to drag apps to the desktop (lifted to the panel's foot when that row leaves no room
// below it in the panel, so the callout is always seen). Any left click on it closes it (the
// click goes no further); the menu closes it when it hides. Deleted when closed. GUI thread only.

#include <QWidget>

class DesktopTutorialLabel;
class MainMenu;

class MainMenuTip : public QWidget
{
    Q_OBJECT
public:
    explicit MainMenuTip(MainMenu *owner);

    void Relayout();
    void RegCloseSig();
    DesktopTutorialLabel *GetCallout() const { return m_callout; }

private:
    MainMenu *m_owner;
    DesktopTutorialLabel *m_callout = nullptr;
};
