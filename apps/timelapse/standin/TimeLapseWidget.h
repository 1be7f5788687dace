#pragma once
// STAND-IN: the time-lapse app's window (app type 58), least form: the window server's tasks as
// the time-lapse task cache holds them, one card row each (TimeLapseTaskListDelegate), with Add
// (the add wizard, window-modal) and Edit (the selected row's editor, one per task). Rows follow
// the cache's loads and pushes; a row's expand button shows its detail lines. Replaced by the
// time-lapse app's own window ("Time lapse: task list, recording filter, player and recording
// list, app window"), which keeps this name. GUI thread only.

#include <QMap>
#include <QPointer>

#include "widget/BorvAppWindow.h"

class BorvButton;
class BorvListView;
class QLabel;
class QStandardItemModel;
class TimeLapseEditor;
class TimeLapseTaskListDelegate;
class TimeLapseWizard;

class TimeLapseWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    TimeLapseWidget(int id, ScreenBaseIf *screen);
    ~TimeLapseWidget() override;

    BorvListView *GetListView() const { return m_view; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvButton *GetAddButton() const { return m_add; }
    BorvButton *GetEditButton() const { return m_edit; }
    QString GetStatusText() const;
    TimeLapseEditor *GetEditor(int taskId) const;
    TimeLapseWizard *GetWizard() const;
    void RetranslateUi() override;

public slots:
    void SlotAdd();
    void SlotEdit();
    void SlotToggleExpList(const QModelIndex &index);

private:
    void Reload();
    void UpdateButtons();

    QStandardItemModel *m_model = nullptr;
    BorvListView *m_view = nullptr;
    TimeLapseTaskListDelegate *m_delegate = nullptr;
    QLabel *m_status = nullptr;
    BorvButton *m_add = nullptr;
    BorvButton *m_edit = nullptr;
    QMap<int, QPointer<TimeLapseEditor>> m_editors;
    QPointer<TimeLapseWizard> m_wizard;
};
