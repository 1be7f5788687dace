#pragma once
// The pop-up of a menu button: a floating column of ordinary push buttons bound to a checkable
// button. It opens when that button becomes checked and closes when it is unchecked; closing it
// any other way (a press outside, the button hidden, disabled or destroyed) unchecks the button.
// A click on any row closes it and emits SigBtnClicked(). Rows handed to UpdateBtnList become
// children of the menu's column and live until the next UpdateBtnList or the menu's end; a null
// entry becomes a separator. A BorvRightMenuButton row opens a nested menu beside itself, and a
// click in that nested menu closes this one too. GUI thread only.

#include <QList>

#include "widget/menu/BorvFloatMenu.h"

class BorvScrollArea;
class QPushButton;
class QVBoxLayout;

class BorvMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    explicit BorvMenu(QWidget *dependent);

    void UpdateBtnList(QList<QPushButton *> buttons);
    // When set, the menu is at least as wide as its dependent widget.
    void SetAlignDependWidgetWidth(bool align);
    bool IsEmpty() const;
    // The menu takes the size of its button column plus the border.
    void ResizeMenu();
    void AdjustPos() override;
    // The floating-menu test, or a nested menu that is shown and under the point.
    bool IsUnderMouse(const QPoint &globalPos) override;

    QList<QPushButton *> GetButtons() const;

signals:
    void SigBtnClicked();

public slots:
    void SlotBtnClicked();

protected:
    void enterEvent(QEvent *event) override;

private:
    bool m_alignDependWidth = false;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    BorvScrollArea *m_scrollArea = nullptr;
};
