#pragma once
// The pop-up list of the taskbar icons that do not fit in the row, bound to the row's overflow
// button (checking the button shows it below the button). It is filled each time it opens:
// entries and separators alternate (entry k at layout index 2k), existing entries are reused,
// surplus ones deleted. Choosing an entry closes the list. GUI thread only.

#include <QList>

#include "widget/menu/BorvFloatMenu.h"

class OverflowIconWidget;
class QVBoxLayout;
class TaskbarIcon;

class OverflowIconMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    static constexpr int kWidth = 260;
    static constexpr int kSeparatorHeight = 7;

    explicit OverflowIconMenu(QWidget *button);

    void UpdateOverflowIcons(const QList<TaskbarIcon *> &icons);
    void CreateMenuIcon(TaskbarIcon *icon);
    void UpdateMenuIcon(int index, TaskbarIcon *icon);
    void AddSeperator();
    void AdjustSize();

    int GetEntryCount() const;
    OverflowIconWidget *GetEntry(int entry) const;

private:
    QVBoxLayout *m_entryLayout = nullptr;
};
