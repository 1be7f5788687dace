/*
 * Holds commands whose Execute only writes a debug line through one shared helper. What tells them
 * apart is the triple that each constructor hands to the base: command type, read priority and
 * write priority. A change to a triple is therefore the only change here that reaches beyond the
 * log.
 */
#include "apps/camera/standin/CmdEdgeStorage.h"

#include "core/JournalSender.h"

namespace CmdEdgeStorageFile {

// metaObject() is virtual, so the line names the command's own class, such as CmdEdgeStorageLoad,
// and not the base. This relies on Q_OBJECT in each command class.
void NotLanded(const AbstractCamEditCmd &cmd)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "'%s' stands in, nothing done",
             cmd.metaObject()->className());
}

}  // namespace CmdEdgeStorageFile

CmdEdgeStorageClear::CmdEdgeStorageClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_STORAGE)
{
}

void CmdEdgeStorageClear::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

CmdEdgeStorageLoad::CmdEdgeStorageLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_STORAGE)
{
}

void CmdEdgeStorageLoad::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

CmdEdgeStorageSelect::CmdEdgeStorageSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_STORAGE)
{
}

void CmdEdgeStorageSelect::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

// Enable and show carry the edge storage read priority, unlike clear, load and select, which carry
// the capability one.
CmdEdgeStorageEnable::CmdEdgeStorageEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_EDGE_STORAGE, CMD_WRITE_EDGE_STORAGE)
{
}

void CmdEdgeStorageEnable::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

CmdEdgeStorageShow::CmdEdgeStorageShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_EDGE_STORAGE, CMD_WRITE_EDGE_STORAGE)
{
}

void CmdEdgeStorageShow::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

CmdEdgeRetrieveClear::CmdEdgeRetrieveClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_RETRIEVE)
{
}

void CmdEdgeRetrieveClear::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

CmdEdgeRetrieveLoad::CmdEdgeRetrieveLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_RETRIEVE)
{
}

void CmdEdgeRetrieveLoad::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

CmdEdgeRetrieveSelect::CmdEdgeRetrieveSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_EDGE_RETRIEVE)
{
}

void CmdEdgeRetrieveSelect::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}

// The read priority is the same as for the storage enable and show commands; only the write
// priority marks this command as one for retrieval.
CmdEdgeRetrieveEnable::CmdEdgeRetrieveEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_EDGE_STORAGE, CMD_WRITE_EDGE_RETRIEVE)
{
}

void CmdEdgeRetrieveEnable::Execute()
{
    CmdEdgeStorageFile::NotLanded(*this);
}
