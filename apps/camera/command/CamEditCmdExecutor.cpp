/*
 * Walks a snapshot of the sorted queue, so that a command may clear and refill the queue while the
 * walk is still going on. Two counters keep this sound: the run depth tells Clear whether deletion
 * has to wait, and the generation tells every run on the stack that its snapshot is out of date.
 */
#include "apps/camera/command/CamEditCmdExecutor.h"

#include <QWidget>

#include <algorithm>

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/editor/AbstractCameraEdit.h"
#include "core/JournalSender.h"
#include "widget/window/BorvPaintHold.h"

CamEditCmdExecutor::CamEditCmdExecutor(QObject *parent) : QObject(parent)
{
    m_edit = dynamic_cast<AbstractCameraEdit *>(parent);
    m_widget = qobject_cast<QWidget *>(parent);
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Parent is not camera edit");
        if (!m_widget)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit is not a qwidget");
    }
}

CamEditCmdExecutor::~CamEditCmdExecutor()
{
    // Clear empties the queue right after handing its commands to the retired list, so the two
    // lists do not share a command and neither deletion repeats the other.
    qDeleteAll(m_commands);
    qDeleteAll(m_retired);
}

void CamEditCmdExecutor::AddCommand(AbstractCamEditCmd *cmd)
{
    if (!cmd)
        return;
    cmd->SetCmdExecutor(this);
    m_commands.append(cmd);
}

void CamEditCmdExecutor::Clear()
{
    // Runs compare this number only for inequality, so wrapping around to 0 does no harm.
    ++m_generation;
    if (m_runDepth > 0)
        m_retired.append(m_commands);
    else
        qDeleteAll(m_commands);
    m_commands.clear();
}

void CamEditCmdExecutor::SortCommandList()
{
    // Stability matters for equal triples: the command queued first stays first and is the one
    // that runs.
    std::stable_sort(m_commands.begin(), m_commands.end(), CamEditCmdLessThan);
}

void CamEditCmdExecutor::ExecuteAll()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3,
             "===================COMMAND EXECUTION START===================");
    ExecuteFromPriority(0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3,
             "====================COMMAND EXECUTION END====================");
}

void CamEditCmdExecutor::ExecuteFromPriority(int first)
{
    if (m_commands.isEmpty())
        return;
    SortCommandList();
    // The window paints what the batch changed once, after it (a nested run, a command's own
    // batch, adds to the outer hold); a batch that changes nothing shown paints nothing.
    const BorvPaintHold hold(m_widget);

    ++m_runDepth;
    const unsigned generation = m_generation;
    // A command added during the run without a Clear joins the queue but not this copy, so the
    // present run does not reach it.
    const QList<AbstractCamEditCmd *> snapshot = m_commands;
    // The enumerated priorities and types are never negative, so -1 cannot match the first command
    // and it is not taken for a repeat.
    int write = -1;
    int type = -1;
    int read = -1;
    for (AbstractCamEditCmd *cmd : snapshot) {
        // Tested before cmd is used. A cleared command is still alive here, because the run depth
        // is above zero and Clear only retired it.
        if (generation != m_generation)
            break;
        const int w = cmd->GetWritePriority();
        const int t = cmd->GetType();
        const int r = cmd->GetReadPriority();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "(w,t,r) = (%d, %d, %d)", w, t, r);
        if (w == write && t == type && r == read) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING,
                     "Successive command with same priority (w,t,r) = (%d, %d, %d) detected, skipping", write,
                     type, read);
            continue;
        }
        // With first at 12, a command writing field 5 is passed over, yet its triple is still
        // remembered below.
        if (w >= first)
            cmd->Execute(m_params);
        write = w;
        type = t;
        read = r;
    }
    // An inner run may have been started by a command that is now retired and still executing, so
    // only the outermost run may delete.
    if (--m_runDepth == 0) {
        qDeleteAll(m_retired);
        m_retired.clear();
    }
}
