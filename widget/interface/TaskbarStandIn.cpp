#include "widget/interface/TaskbarStandIn.h"

#include <QPushButton>

#include "widget/window/BorvAppWindow.h"

TaskbarStandIn::TaskbarStandIn(QObject *parent) : QObject(parent) {}

TaskbarStandIn::~TaskbarStandIn()
{
    for (const QPointer<QPushButton> &icon : qAsConst(m_icons)) {
        delete icon.data();
    }
}

QAbstractButton *TaskbarStandIn::CreateAppIcon(BorvAppWindow *app, BORV_APP)
{
    if (!app) {
        return nullptr;
    }
    if (QPushButton *icon = m_icons.value(app)) {
        return icon;
    }
    auto *icon = new QPushButton();
    icon->setCheckable(true);
    icon->hide();
    connect(app, &BorvAppWindow::SigSetIconChecked, icon, &QAbstractButton::setChecked);
    connect(app, &QObject::destroyed, this, [this, app]() { RemoveAppIcon(app); });
    m_icons.insert(app, icon);
    return icon;
}

QAbstractButton *TaskbarStandIn::GetAppIcon(BorvAppWindow *app)
{
    return m_icons.value(app);
}

QWidget *TaskbarStandIn::GetContextMenu(BorvAppWindow *)
{
    return nullptr;
}

void TaskbarStandIn::RemoveAppIcon(BorvAppWindow *app, QAbstractButton *icon)
{
    const QPointer<QPushButton> stored = m_icons.value(app);
    if (icon && stored && icon != stored.data()) {
        return;
    }
    m_icons.remove(app);
    delete stored.data();
}

int TaskbarStandIn::IconCount() const
{
    return m_icons.size();
}
