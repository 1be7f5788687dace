#pragma once
// Stand-in for the taskbar of one screen (TaskbarBase of the desktop layer), which replaces it
// when the desktop's screens hand out their own taskbars. It keeps one checkable, never shown
// icon per app window that follows the app's focus (SigSetIconChecked), has no pinned icons and
// no context menu.
// GUI thread.

#include <QHash>
#include <QObject>
#include <QPointer>

#include "widget/interface/TaskbarBaseIf.h"

class QPushButton;

class TaskbarStandIn : public QObject, public TaskbarBaseIf
{
    Q_OBJECT
public:
    explicit TaskbarStandIn(QObject *parent = nullptr);
    ~TaskbarStandIn() override;

    QAbstractButton *CreateAppIcon(BorvAppWindow *app, BORV_APP type) override;
    QAbstractButton *GetAppIcon(BorvAppWindow *app) override;
    QWidget *GetContextMenu(BorvAppWindow *app) override;
    void RemoveAppIcon(BorvAppWindow *app, QAbstractButton *icon = nullptr) override;

    int IconCount() const;

private:
    QHash<BorvAppWindow *, QPointer<QPushButton>> m_icons;
};
