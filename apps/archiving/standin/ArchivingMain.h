#pragma once
// STAND-IN: the archiving app's window (app type 48), least form: the archiving tasks the
// archiving store knows, one row each with its name and one button per task action that other
// apps register (AddTaskAction: the recording app's "Recordings", the timeline's "Timeline").
// Replaced by the archiving app's own window (task list, wizard, storage, schedule), which keeps
// this name and offers the same actions from its task list. Rows follow the store's task
// changes. GUI thread only.

#include <QList>
#include <QString>

#include <functional>

#include "widget/BorvAppWindow.h"

class QVBoxLayout;

class ArchivingMain : public BorvAppWindow
{
    Q_OBJECT
public:
    using TaskAction = std::function<void(QWidget *anchor, int archId)>;

    ArchivingMain(int id, ScreenBaseIf *screen);

    // An action of the same text replaces the one registered before.
    static void AddTaskAction(const QString &text, TaskAction action);
    static void ClearTaskActions();

    void Rebuild();
    // The action button of a task ("Recordings" of task 81), null when none.
    QWidget *GetActionButton(int archId, const QString &text) const;
    void RetranslateUi() override;

private:
    struct Action
    {
        QString text;
        TaskAction run;
    };
    static QList<Action> &Actions();

    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
};
