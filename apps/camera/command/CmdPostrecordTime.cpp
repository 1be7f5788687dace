/*
 * Binds each post-recording time command to the shared RecordTimeCmd behaviour by passing the
 * field description and a command type; Select alone also hands over a data source, and no logic
 * lives here.
 */
#include "apps/camera/command/CmdPostrecordTime.h"

#include "apps/camera/command/RecordTimeField.h"

CmdPostrecordTimeClear::CmdPostrecordTimeClear()
    : RecordTimeCmd(RecordTimeField::Postrecord(), CMD_TYPE_CLEAR)
{
}

CmdPostrecordTimeLoad::CmdPostrecordTimeLoad() : RecordTimeCmd(RecordTimeField::Postrecord(), CMD_TYPE_LOAD)
{
}

CmdPostrecordTimeSelect::CmdPostrecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : RecordTimeCmd(RecordTimeField::Postrecord(), CMD_TYPE_SELECT, source)
{
}

CmdPostRecordTimeReload::CmdPostRecordTimeReload()
    : RecordTimeCmd(RecordTimeField::Postrecord(), CMD_TYPE_RELOAD)
{
}
