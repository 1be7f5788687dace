#pragma once
// One of the recording page's two time fields, the pre- and post-recording time, and the work
// their commands (RecordTimeCmd) do on it: its line edit of seconds (fetched with the editor's
// error lines), its range of 5 to 300 seconds where the camera's server and video format record
// wide (IsSupportWideRecord) or 5 to the field's narrow limit, the narrow range's fall-back after
// a format change, and the value a Select puts in (the model's default or the saved time). The
// two fields are Prerecord() and Postrecord(); `name` ("prerecord", "postrecord") goes into the
// journal lines. GUI thread only.

#include <QString>

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/editor/AbstractCameraEdit.h"

class BorvLineEdit;
class CamRecCap;
class CamRecInfo;

class RecordTimeField
{
public:
    static constexpr int kMin = 5;
    static constexpr int kWideMax = 300;

    // Editor 39, 5 to 30 seconds in the narrow range.
    static const RecordTimeField &Prerecord();
    // Editor 40, 5 to 120 seconds in the narrow range.
    static const RecordTimeField &Postrecord();

    CAMERA_EDIT_COMMAND_WRITE_PRIORITY GetWritePriority() const { return m_write; }

    // The field, or null with the lines of a missing editor or field.
    BorvLineEdit *Fetch(AbstractCamEditCmd *cmd) const;
    void Clear(AbstractCamEditCmd *cmd) const;
    // Sets the range for the saved camera's video format (or the one being added).
    void Load(AbstractCamEditCmd *cmd) const;
    // Sets the range for the current video format; within the narrow range an illegal time
    // becomes the narrow limit.
    void Reload(AbstractCamEditCmd *cmd) const;
    // The model's default time, or null with its line when the editor has no capability info.
    const QString *DefaultTime(AbstractCameraEdit *edit) const;
    // The saved camera's time, or null with its line when the editor has no camera loaded.
    const QString *SavedTime(AbstractCameraEdit *edit) const;

private:
    RecordTimeField(CAMERA_EDITOR_IDX index, CAMERA_EDIT_COMMAND_WRITE_PRIORITY write, int narrowMax,
                    const char *name, QString CamRecCap::*defaultTime, QString CamRecInfo::*savedTime,
                    const char *noCameraLine);

    BorvLineEdit *Field(AbstractCamEditCmd *cmd) const;
    // False, and the line, when the framework's checks fail.
    bool Ready(AbstractCamEditCmd *cmd, const char *step) const;
    static bool WideRange(AbstractCamEditCmd *cmd, bool currentFormat, bool *ok);

    const CAMERA_EDITOR_IDX m_index;
    const CAMERA_EDIT_COMMAND_WRITE_PRIORITY m_write;
    const int m_narrowMax;
    const char *const m_name;
    QString CamRecCap::*const m_defaultTime;
    QString CamRecInfo::*const m_savedTime;
    const char *const m_noCameraLine;
};
