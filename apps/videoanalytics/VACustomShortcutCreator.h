#pragma once
// The task list's part of a task's desktop shortcut: the task's name as the title and a "param"
// of its own (in place of the common one) naming the task, its server and its camera, so that
// opening the shortcut opens the analytics window of that server at the task. A task of a
// recording server is a central-management item ("blCmsApp"). The row's roles are those of
// VATaskRoles.h. GUI thread only.

#include "desktop/Shortcut/CustomShortcutCreator.h"

class VACustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit VACustomShortcutCreator(QWidget *parent);
    ~VACustomShortcutCreator() override;

    void GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index) override;
};
