#pragma once
// Stand-in: the main menu pop-up (taskbar, main menu, shortcuts and desktop widgets layer),
// bound to the taskbar's main-menu button. Replaced by that layer's menu with its app wall;
// until then a plain list of the main menu's apps that may open (in the user's order), each entry opening its
// app on the menu's screen, filtered by the taskbar's filter field. Clicks inside the taskbar's filter part
// count as inside the menu. GUI thread only.

#include <QList>

#include "widget/BorvFloatMenu.h"

class QPushButton;
class QVBoxLayout;
class ScreenBase;

class MainMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    MainMenu(QWidget *button, ScreenBase *screen);

    void CreateAppWall();
    void ClearAppWall();
    void Filter(QString keyword);
    bool IsUnderMouse(const QPoint &globalPos) override;

    // Entries in menu order; an entry the filter hides is hidden.
    QList<QPushButton *> GetEntries() const { return m_entries; }
    QString GetKeyword() const { return m_keyword; }

private:
    ScreenBase *m_screen = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QList<QPushButton *> m_entries;
    QString m_keyword;
};
