/*
 * Ties the pre-recording time commands to RecordTimeCmd, which receives the field description and
 * the command type from each constructor; a data source is passed on only by Select, and nothing
 * is overridden.
 */
#include "apps/camera/command/CmdPrerecordTime.h"

#include "apps/camera/command/RecordTimeField.h"

CmdPrerecordTimeClear::CmdPrerecordTimeClear() : RecordTimeCmd(RecordTimeField::Prerecord(), CMD_TYPE_CLEAR)
{
}

CmdPrerecordTimeLoad::CmdPrerecordTimeLoad() : RecordTimeCmd(RecordTimeField::Prerecord(), CMD_TYPE_LOAD)
{
}

CmdPrerecordTimeSelect::CmdPrerecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : RecordTimeCmd(RecordTimeField::Prerecord(), CMD_TYPE_SELECT, source)
{
}

CmdPreRecordTimeReload::CmdPreRecordTimeReload()
    : RecordTimeCmd(RecordTimeField::Prerecord(), CMD_TYPE_RELOAD)
{
}
