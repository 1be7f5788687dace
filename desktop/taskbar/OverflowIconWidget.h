#pragma once
// One entry of the taskbar's overflow list: it stands for a taskbar icon that does not fit in
// the row and shows that app's image and title. Choosing it clicks the hidden icon (which
// activates its window or opens its app) and then reports SigItemClicked so the list closes.
// GUI thread only.

#include <QPointer>

#include "widget/button/BorvFlatButton.h"

class TaskbarIcon;

class OverflowIconWidget : public BorvFlatButton
{
    Q_OBJECT
public:
    static constexpr int kWidth = 236;
    static constexpr int kHeight = 48;

    OverflowIconWidget(QWidget *parent, TaskbarIcon *icon);

    void UpdateApp(TaskbarIcon *icon);
    void UpdateUi();
    bool IsRefTo(TaskbarIcon *icon) const;
    TaskbarIcon *GetIcon() const;

signals:
    void SigItemClicked();

private:
    void SlotClicked();

    QPointer<TaskbarIcon> m_icon;
};
