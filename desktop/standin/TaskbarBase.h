#pragma once
// Stand-in: the taskbar strip at the top of a client screen, as far as the main dialog and the
// window manager use it: its full-screen button (id 1), whose checked state follows the dialog's
// full-screen state, the app windows' icons (kept by the kit's TaskbarStandIn, never shown) and
// the loading icons of pending launches, which it only records. Replaced by the taskbar of the
// taskbar and main-menu layer. GUI thread only.

#include <QList>
#include <QWidget>

enum BORV_APP : int;

class QAbstractButton;
class QLabel;
class TaskbarBaseIf;
class TaskbarStandIn;

class TaskbarBase : public QWidget
{
    Q_OBJECT
public:
    explicit TaskbarBase(QWidget *parent);

    // Button 1 is the full-screen button; every other id gives null.
    QAbstractButton *GetTaskbarBtn(int id) const;
    // The app windows' icons as the kit asks for them.
    TaskbarBaseIf *GetIconsIf() const;
    // A loading icon for a launch that waits for the session's data; removed when the app's
    // window arrives or the launches are dropped.
    void CreateLoadingAppIcon(BORV_APP type);
    void RemoveLoadingAppIcon(BORV_APP type);
    QList<int> GetLoadingAppTypes() const { return m_loading; }
    // The user's pinned icons and the desktop mini widgets, only recorded.
    void CreatePinnedAppIcon(BORV_APP type);
    void RestoreMiniWidget();
    QList<int> GetPinnedAppTypes() const { return m_pinned; }

private:
    QAbstractButton *m_fullScreen = nullptr;
    TaskbarStandIn *m_icons = nullptr;
    QList<int> m_loading;
    QList<int> m_pinned;
};
