#pragma once
// The header of the desktop widget panel: the widget menu (one tick per mini-widget kind,
// checking one shows it), minimise, keep-on-top and the dock menu (four corners in one exclusive
// group). Dragging the header moves the panel (SigDragHeader with the position to take) and
// undocks it when the mouse moved; a click without movement keeps it docked. The clients and
// resource-monitor ticks exist for administrators only; on a failover server the home-mode and
// clients ticks stay unchecked and disabled. The ticks and the two menus that show them are made
// when a menu is first opened or a tick is asked for (GetWidgetTick, GetDockTick); until then the
// header keeps what they would hold (checked, enabled, shown, the dock corner) and acts on the
// panel as their toggles would, and they are made holding it. GUI thread only.

#include <QPoint>
#include <QWidget>

#include "desktop/miniwidget/MiniWidgetUtils.h"

class BorvFlatButton;
class BorvMenu;
class BorvTickButton;
class DesktopWidgetPanel;
class QButtonGroup;

enum MINI_WIDGET_DOCK_POS : int
{
    DOCK_POS_NONE = -1,
    DOCK_POS_RIGHT_TOP = 0,
    DOCK_POS_RIGHT_BOTTOM = 1,
    DOCK_POS_LEFT_TOP = 2,
    DOCK_POS_LEFT_BOTTOM = 3,
};

class WidgetPanelHeader : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetPanelHeader(DesktopWidgetPanel *panel);
    ~WidgetPanelHeader() override;

    bool IsPinned() const;
    void SetPinned(const bool &pinned);
    int GetSelectedDockPosId() const;
    void SetDockPos(MINI_WIDGET_DOCK_POS pos);
    bool IsButtonChecked(const MINI_WIDGET_INDEX &index) const;
    void SetButtonChecked(const MINI_WIDGET_INDEX &index, const bool &checked);
    void SetButtonEnabled(const MINI_WIDGET_INDEX &index, const bool &enabled);
    void RetranslateUi();
    BorvFlatButton *InitBtn(const QString &name);

    BorvFlatButton *GetAddButton() const { return m_addBtn; }
    BorvFlatButton *GetMinimizeButton() const { return m_minimizeBtn; }
    BorvFlatButton *GetPinButton() const { return m_pinBtn; }
    BorvFlatButton *GetDockButton() const { return m_dockBtn; }
    // The widget and dock menus, made when first opened or asked for.
    BorvMenu *GetWidgetMenu() const;
    BorvMenu *GetDockMenu() const;
    // A row of either menu, with its text (each getter makes both menus' rows when not made yet).
    BorvTickButton *GetWidgetTick(int index) const;
    BorvTickButton *GetDockTick(int pos) const;

signals:
    void SigDragHeader(QPoint MovePos);
    void SigReleaseHeader();

public slots:
    void SlotUncheckWidgetListMenu(MINI_WIDGET_INDEX Index);
    void SlotDockPosToggled(int Pos);
    void SlotUpdateDockPosDownState();
    void SlotTogglePin(bool blPinned);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What a widget tick holds while it is not made.
    struct TickState
    {
        bool checked = false;
        bool enabled = true;
        bool hidden = false;
    };

    void UncheckDockButton();
    int CheckedDockPos() const;
    static bool IsFailover();
    BorvMenu *MadeMenu(BorvMenu *&menu, BorvFlatButton *button, const QList<BorvTickButton *> &ticks) const;
    static void OpenMadeMenu(BorvMenu *menu, BorvFlatButton *button);
    void MakeRows() const;
    BorvTickButton *WidgetTickAt(int index) const;
    TickState *WidgetStateAt(int index);
    // Checks or unchecks a widget tick not made yet, and acts on the panel as its toggle would.
    void SetUnmadeTickChecked(int index, bool checked);
    void SetRowTexts() const;

    DesktopWidgetPanel *m_panel = nullptr;
    BorvFlatButton *m_addBtn = nullptr;
    BorvFlatButton *m_minimizeBtn = nullptr;
    BorvFlatButton *m_pinBtn = nullptr;
    BorvFlatButton *m_dockBtn = nullptr;
    mutable BorvMenu *m_widgetMenu = nullptr;
    mutable BorvMenu *m_dockMenu = nullptr;
    // Holds the rows of a menu not made yet.
    mutable QWidget *m_rowHolder = nullptr;
    // Empty until the rows are made (MakeRows); most opens show neither menu, and each row is a
    // button to style.
    mutable QList<BorvTickButton *> m_widgetTicks;
    mutable QList<BorvTickButton *> m_dockTicks;
    TickState m_widgetStates[MINI_WIDGET_RESOURCE_MONITOR + 1];
    // The checked dock corner while the dock ticks are not made.
    int m_dockPos = DOCK_POS_NONE;
    // Whether the clients and resource-monitor ticks act on the panel (administrators only).
    bool m_adminTicks = false;
    QButtonGroup *m_dockGroup = nullptr;
    QPoint m_pressPos{-1, -1};
    QPoint m_dragOffset{-1, -1};
};
