/*
 * Maps a command type onto one operation of a recording time field. Clear and Load are handed to
 * the field object, Select is done here with values the field object looks up, and Reload is
 * reached only through the Execute that takes parameters. The other combinations go to the base
 * class.
 */
#include "apps/camera/command/RecordTimeCmd.h"

#include "apps/camera/command/RecordTimeField.h"
#include "widget/input/BorvLineEdit.h"

// Keeps a reference to the field, which must outlive the command; the two shared instances of
// RecordTimeField are static and do.
RecordTimeCmd::RecordTimeCmd(const RecordTimeField &field, CAMERA_EDIT_COMMAND_TYPE type,
                             CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(type, type == CMD_TYPE_CLEAR ? CMD_READ_NONE : CMD_READ_CAP_INFO,
                         field.GetWritePriority()),
      m_field(field),
      m_source(source)
{
}

void RecordTimeCmd::Execute()
{
    switch (GetType()) {
        case CMD_TYPE_CLEAR:
            m_field.Clear(this);
            return;
        case CMD_TYPE_LOAD:
            m_field.Load(this);
            return;
        case CMD_TYPE_SELECT:
            Select();
            return;
        default:
            // A Reload needs its parameters.
            AbstractCamEditCmd::Execute();
            return;
    }
}

void RecordTimeCmd::Execute(const CamEditCmdParams &params)
{
    if (GetType() == CMD_TYPE_RELOAD)
        m_field.Reload(this);
    else
        AbstractCamEditCmd::Execute(params);
}

void RecordTimeCmd::Select()
{
    // Fetch has tested the edit as well, so it can be used below without another check.
    BorvLineEdit *field = m_field.Fetch(this);
    if (!field)
        return;
    AbstractCameraEdit *edit = GetCameraEdit();
    const RecordTimeField &time = m_field;
    field->blockSignals(true);
    SwitchDataSource(
        m_source,
        [edit, field, &time] {
            // A null pointer means the value could not be looked up, and the text then stays as it
            // is; an empty string is a valid value and empties the field.
            if (const QString *text = time.DefaultTime(edit))
                field->setText(*text);
        },
        [edit, field, &time] {
            if (const QString *text = time.SavedTime(edit))
                field->setText(*text);
        },
        "unhandled data source '%d'");
    field->blockSignals(false);
}
