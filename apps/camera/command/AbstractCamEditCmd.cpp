/*
 * Supplies the guards a command runs before it touches the editor, the dispatch between its two
 * data sources, and the comparison that orders a queue. Each guard climbs from the command to its
 * executor and on to the executor's camera editor, so none can pass before SetCmdExecutor has
 * stored an executor. The guards keep no result: each call looks everything up again, so an answer
 * holds only for the editor's state at that moment.
 */
#include "apps/camera/command/AbstractCamEditCmd.h"

#include <QWidget>

#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamEditCmdParams.h"

AbstractCamEditCmd::AbstractCamEditCmd(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
                                       CAMERA_EDIT_COMMAND_WRITE_PRIORITY write)
    : m_type(type), m_read(read), m_write(write)
{
}

AbstractCamEditCmd::~AbstractCamEditCmd() = default;

void AbstractCamEditCmd::Execute()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Base implementation of cam edit command execute is called");
}

void AbstractCamEditCmd::Execute(const CamEditCmdParams &)
{
    Execute();
}

void AbstractCamEditCmd::SetCmdExecutor(CamEditCmdExecutor *executor)
{
    if (!executor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Command executor is null");
        return;
    }
    m_executor = executor;
}

AbstractCameraEdit *AbstractCamEditCmd::GetCameraEdit()
{
    if (!m_executor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Command executor is null");
        return nullptr;
    }
    return m_executor->GetCameraEdit();
}

bool AbstractCamEditCmd::CheckCameraEdit()
{
    if (GetCameraEdit())
        return true;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit is null");
    return false;
}

bool AbstractCamEditCmd::CheckCapInfo()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit)
        return false;
    if (!edit->GetCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cap info is null");
        return false;
    }
    return true;
}

bool AbstractCamEditCmd::CheckCamInfo()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit)
        return false;
    CamInfo *info = edit->GetCamInfo();
    if (!info) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam info is null");
        return false;
    }
    // The record can exist before its data is there, so a non-null pointer alone does not allow a
    // command to read the saved values.
    if (!info->IsDataReady()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam info data is not ready");
        return false;
    }
    return true;
}

bool AbstractCamEditCmd::CheckRuleEngine()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit)
        return false;
    DpCameraSelector *selector = edit->GetDpCameraSelector();
    if (!selector) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Rule engine is null");
        return false;
    }
    if (!selector->IsCurSelectionReady()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Rule engine data is not ready");
        return false;
    }
    return true;
}

bool AbstractCamEditCmd::CheckEditors(const QList<CAMERA_EDITOR_IDX> &indices)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit)
        return false;
    // An empty list passes. A non-null answer says nothing about the widget's class, so a caller
    // that needs a certain type still has to cast and test the result.
    for (CAMERA_EDITOR_IDX index : indices) {
        if (!edit->GetEditor(index, {})) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Editor with idx '%d' is null",
                     static_cast<int>(index));
            return false;
        }
    }
    return true;
}

void AbstractCamEditCmd::SwitchDataSource(int source, const std::function<void()> &fromCapInfo,
                                          const std::function<void()> &fromCamInfo, const char *unhandledLine)
{
    switch (source) {
        case CMD_SOURCE_CAP_INFO:
            fromCapInfo();
            break;
        case CMD_SOURCE_CAM_INFO:
            fromCamInfo();
            break;
        default:
            // The caller's text is itself the format string, so it must hold exactly one integer
            // conversion, such as %d, to match source.
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, unhandledLine, source);
            break;
    }
}

// Equal triples compare false both ways, as std::stable_sort requires, and so end up next to each
// other, where a run can spot the repeat. For example, write 5, type 2, read 4 sorts before write
// 5, type 3, read 1, because type decides before read is looked at. Neither pointer may be null.
bool CamEditCmdLessThan(const AbstractCamEditCmd *a, const AbstractCamEditCmd *b)
{
    if (a->GetWritePriority() != b->GetWritePriority())
        return a->GetWritePriority() < b->GetWritePriority();
    if (a->GetType() != b->GetType())
        return a->GetType() < b->GetType();
    return a->GetReadPriority() < b->GetReadPriority();
}
