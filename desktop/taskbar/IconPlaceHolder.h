#pragma once
// The row of app icons in the middle of a taskbar. Icons stand from left to right in the order
// the taskbar added them; the ones that do not fit are hidden and listed by the overflow button
// at the row's right end, whose pop-up entries act as clicks on the hidden icons. The row also
// answers which icons are pinned, in row order (the saved pinned list).
//
// Fit: 72 px are kept for the overflow button even when it is hidden; every icon takes 62 px;
// the last icons that do not fit are hidden. Icons whose app has no 32 px image are left alone
// by the fit. One fit is O(icons) and runs after every insertion, removal and resize.
// GUI thread only.

#include <QList>
#include <QWidget>

enum BORV_APP : int;

class OverflowIconMenu;
class QHBoxLayout;
class QPushButton;
class TaskbarIcon;

class IconPlaceHolder : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kOverflowBtnWidth = 72;
    static constexpr int kOverflowBtnHeight = 32;

    explicit IconPlaceHolder(QWidget *parent);

    // Appends the icon unless the row holds it already; then fits the row.
    void InsertIcon(TaskbarIcon *icon);
    // Takes the icon out of the row (it is not deleted); then fits the row.
    void RemoveIcon(TaskbarIcon *icon);
    bool Contains(TaskbarIcon *icon) const;
    QList<TaskbarIcon *> GetIconList() const;
    QList<BORV_APP> GetPinedIconList() const;
    QList<TaskbarIcon *> GetPinnedTaskbarIconList() const;
    QList<TaskbarIcon *> GetHiddenIconList() const;
    void UpdateLayout();

    QPushButton *GetOverflowButton() const { return m_overflowBtn; }
    OverflowIconMenu *GetOverflowMenu() const { return m_overflowMenu; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    void SlotOverflowClicked(bool checked);

    QHBoxLayout *m_iconLayout = nullptr;
    QWidget *m_iconContainer = nullptr;
    QPushButton *m_overflowBtn = nullptr;
    OverflowIconMenu *m_overflowMenu = nullptr;
};
