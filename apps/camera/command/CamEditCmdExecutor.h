#pragma once
// The command queue of a camera editor: the editor clears it, queues one batch of edit commands
// (AbstractCamEditCmd) in any order and runs it. A run sorts the queue by (write priority, type,
// read priority), stably, holds the paints of the editor's window (BorvPaintHold: what the
// batch changed is painted once after it, nothing when it changed nothing shown), and executes each
// command with the stored CamEditCmdParams, skipping a command whose triple equals that of the
// command before it; commands whose write priority is below the run's first priority are not
// executed but still count as "the command before". A run leaves the commands queued: running
// again without clearing runs them again.
//
// The executor owns the queued commands: Clear and the destructor delete them. A command may
// start a batch of its own editor from inside a run (clear, add, execute): the commands it
// clears are deleted when the outermost run ends, and the interrupted run stops at that point,
// so no command runs after it was cleared and none is deleted while it executes.
//
// The parent is the camera editor (seen as AbstractCameraEdit) and the widget whose window's
// paints a run holds; a parent that is neither is logged at construction. GUI thread only.

#include <QList>
#include <QObject>

#include "player/camera/CamEditCmdParams.h"

class AbstractCamEditCmd;
class AbstractCameraEdit;
class QWidget;

class CamEditCmdExecutor : public QObject
{
    Q_OBJECT
public:
    explicit CamEditCmdExecutor(QObject *parent);
    ~CamEditCmdExecutor() override;

    // Hands the command this executor and appends it; the executor owns it from now on.
    void AddCommand(AbstractCamEditCmd *cmd);
    void Clear();

    CamEditCmdParams GetCmdParams() const { return m_params; }
    void SetCmdParams(const CamEditCmdParams &params) { m_params = params; }

    AbstractCameraEdit *GetCameraEdit() const { return m_edit; }
    QWidget *GetParentWidget() const { return m_widget; }
    // The queue, in queue order until a run sorted it.
    const QList<AbstractCamEditCmd *> &GetCommandList() const { return m_commands; }

    void SortCommandList();
    // Writes the start line, runs ExecuteFromPriority(0), writes the end line.
    void ExecuteAll();
    void ExecuteFromPriority(int first);

private:
    CamEditCmdParams m_params;
    AbstractCameraEdit *m_edit = nullptr;
    QWidget *m_widget = nullptr;
    QList<AbstractCamEditCmd *> m_commands;
    // Commands cleared during a run, deleted when the outermost run ends.
    QList<AbstractCamEditCmd *> m_retired;
    int m_runDepth = 0;
    // Counts the Clear calls, so that a run sees that its commands were cleared.
    unsigned m_generation = 0;
};
