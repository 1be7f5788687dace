#pragma once
// Base of every pop-up panel that is not a window of its own (context menus, button menus,
// pickers, filter panels). The menu is a child of the top-level window of the widget that opens
// it (the anchor; the main dialog when there is none) and follows that widget into another
// window. When the widget is a checkable push button (the dependent button) the button and the
// menu stay in step: checking the button shows the menu, unchecking hides it, and SetVisible()
// goes through the button. While shown, the menu is registered with the main dialog, which
// hands it every mouse press of the application: a press outside the menu and outside its
// button closes it (presses on the on-screen keyboard never do). It also closes when its widget
// hides or is disabled, and it is deleted with its widget.
//
// Placement (MoveToBottomLeft): left-aligned below the widget, flipped above it when it does not
// fit below, at the bottom of the bounds when it fits neither way, its top never above the
// bounds (PopupTop, which other pop-ups place themselves with too); clamped horizontally; the
// bounds are the desktop of the screen under the cursor for a menu of the main dialog (the main
// dialog's own rectangle when no screen is there), else the parent's rectangle. Rectangles use
// inclusive right and bottom edges. GUI thread only.

#include <QPointer>
#include <QWidget>

class BorvListener;
class QPushButton;

class BorvFloatMenu : public QWidget
{
    Q_OBJECT
public:
    explicit BorvFloatMenu(QWidget *dependent = nullptr);
    ~BorvFloatMenu() override;

    // Binds the menu to a widget (a null widget changes nothing). Earlier bindings stay.
    void SetDependentWidget(QWidget *widget);
    QPushButton *GetDependentButton() const;
    QWidget *GetAnchorWidget() const;

    // Reacts to a mouse press the application delivered to a widget.
    virtual void HandleEvent(QEvent *event);
    // The one way to open and close the menu: through the dependent button when there is one.
    virtual void SetVisible(bool visible);
    // Places the menu again; the base places it under its dependent button.
    virtual void AdjustPos();
    // Whether a global position lies on the menu or on its dependent button.
    virtual bool IsUnderMouse(const QPoint &globalPos);
    // Whether the on-screen keyboard window is raised above this menu when it shows.
    virtual bool ShowUnderKbd();

    void MoveToBottomLeft(QWidget *widget);
    // The top of a menu of the given height beside an anchor (its top and height): gapBelow
    // under the anchor when it fits there, else gapAbove over it when it fits there, else at the
    // bottom of the bounds; never above the bounds' top (a menu taller than its bounds keeps
    // its first rows on them).
    static int PopupTop(const QRect &bounds, int anchorTop, int anchorHeight, int height, int gapBelow,
                        int gapAbove);
    // Whether the menu moves into its anchor's new top window when that window gets a parent
    // (true); an embedded, non-floating menu stays where its owner put it.
    void SetFollowAnchorWindow(bool follow);

    void setVisible(bool visible) override;

signals:
    void SigFloatMenuHide();

public slots:
    virtual void SlotBtnChecked(bool blToggled);
    void SlotHide();
    void SlotEnableChange(QWidget *pWidget, QEvent *pEvent);
    void SlotTopWidgetParentChanged(QWidget *pParentChangedWidget, QEvent *pEvent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Makes the menu a child of the anchor's top-level window and, unless that is the main
    // dialog, watches the window for a new parent.
    void FollowAnchorWindow();

    QPointer<QPushButton> m_dependentButton;
    QPointer<QWidget> m_anchor;
    BorvListener *m_topWindowListener = nullptr;
    bool m_followAnchorWindow = true;
    // Bound to a widget and never shown nor placed: no parent yet.
    bool m_followPending = false;
};
