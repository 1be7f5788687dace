#pragma once
// The desktop widget panel (app type 53): an app window standing on the desktop that holds the
// mini widgets in one column, newest on top (home mode, connected clients, resource monitor),
// under its own header (widget menu, minimise, keep on top, dock corner). It can be dragged by
// the header, docked to a corner of the desktop of the screen under the cursor (and kept there
// when the main dialog is resized), pinned above the other windows (the window manager asks
// IsPinToTop by name) and minimised. Its state (widgets and their order, the resource monitor's
// buttons, pin, dock corner, position, height, hidden) is saved in the user's settings on every
// show, minimise, pin, move and change of widgets, and restored on the first show; without a
// saved state it shows the three widgets in the bottom-right corner. A saved position outside
// every screen's desktop falls back to the default position. The clients widget closes when
// the server says its add-on service is stopped, never while it has not said (a new process
// restores the panel before the add-on states are in). GUI thread only.

#include <QRect>
#include <QStringList>

#include "desktop/UserSettingParams.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/miniwidget/WidgetPanelHeader.h"
#include "store/BorvAppsStatus.h"
#include "widget/window/BorvAppWindow.h"

class BorvListener;
class BorvScrollArea;
class DesktopMiniWidget;
class QStackedLayout;
class QVBoxLayout;
class ScreenBaseIf;

class DesktopWidgetPanel : public BorvAppWindow
{
    Q_OBJECT
public:
    DesktopWidgetPanel(int crvId, ScreenBaseIf *screen);

    Q_INVOKABLE bool IsPinToTop() const;

    void AddMiniWidget(DesktopMiniWidget *widget);
    void RemoveMiniWidget(const MINI_WIDGET_INDEX &index);
    QStringList GetMiniWidgetList() const;
    void CommitMiniWidgetList();
    void CommitGeometry();
    void CheckGeometryDirty();
    void CheckMiniWidgetListDirty();
    void ResizeToFitWidgets();
    void UpdateStackedWidget();
    void MoveToDefaultPos(const MINI_WIDGET_DOCK_POS &pos);
    void SetDefaultStatus();
    WidgetPanelParam GetPanelParam() const;
    void RestoreUserSetting();
    void RetranslateUi() override;

    WidgetPanelHeader *GetPanelHeader() const { return m_header; }
    const QList<DesktopMiniWidget *> &GetMiniWidgets() const { return m_widgets; }
    template <typename T>
    T *FindMiniWidget() const
    {
        for (DesktopMiniWidget *widget : m_widgets) {
            if (T *found = qobject_cast<T *>(widget)) {
                return found;
            }
        }
        return nullptr;
    }
    bool IsEmptyPageShown() const;
    // The page shown when the panel holds no widget, made when first needed or asked for.
    QWidget *GetEmptyPage();
    bool IsRestorePending() const { return m_restorePending; }

signals:
    void SigCloseWidget(MINI_WIDGET_INDEX Index);

public slots:
    void SlotToggleHomeMode(bool blChecked);
    void SlotCloseHomeMode();
    void SlotToggleClientStatus(bool blChecked);
    void SlotCloseClientStatus();
    void SlotToggleResourceMonitor(bool blChecked);
    void SlotCloseResourceMonitor();
    void SlotMinimize() override;
    void SlotSaveUserSetting();
    void SlotUpdatePosIfDockPosSelected();
    void SlotUpdateWidgetStatus();
    void SlotResourceMonitorHeaderBtnToggled(int BtnFlag);

protected:
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ConnectMiniWidget(DesktopMiniWidget *widget, void (DesktopWidgetPanel::*close)());
    ScreenBaseIf *ScreenAt(const QPoint &point) const;

    WidgetPanelHeader *m_header = nullptr;
    QList<DesktopMiniWidget *> m_widgets;
    QStringList m_committedList;
    QRect m_committedGeometry;
    bool m_restorePending = true;
    bool m_fitDeferred = false;
    BorvListener *m_mainListener = nullptr;
    QWidget *m_content = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_emptyPage = nullptr;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
};
