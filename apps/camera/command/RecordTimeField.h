#pragma once
// The work the pre- and post-recording time commands share: their line edit of seconds (fetched
// with the editor's error lines), its range of 5 to 300 seconds where the camera's server and
// video format record wide (IsSupportWideRecord) or 5 to the field's narrow limit, and the
// narrow range's fall-back after a format change. `name` ("prerecord", "postrecord") goes into
// the journal lines. GUI thread only.

#include "apps/camera/editor/AbstractCameraEdit.h"

class AbstractCamEditCmd;
class BorvLineEdit;

class RecordTimeField
{
public:
    static constexpr int kMin = 5;
    static constexpr int kWideMax = 300;

    RecordTimeField(CAMERA_EDITOR_IDX index, int narrowMax, const char *name)
        : m_index(index), m_narrowMax(narrowMax), m_name(name)
    {
    }

    // The field, or null with the lines of a missing editor or field.
    BorvLineEdit *Fetch(AbstractCamEditCmd *cmd) const;
    void Clear(AbstractCamEditCmd *cmd) const;
    // Sets the range for the saved camera's video format (or the one being added).
    void Load(AbstractCamEditCmd *cmd) const;
    // Sets the range for the current video format; within the narrow range an illegal time
    // becomes the narrow limit.
    void Reload(AbstractCamEditCmd *cmd) const;

private:
    BorvLineEdit *Field(AbstractCamEditCmd *cmd) const;
    // False, and the line, when the framework's checks fail.
    bool Ready(AbstractCamEditCmd *cmd, const char *step) const;
    static bool WideRange(AbstractCamEditCmd *cmd, bool currentFormat, bool *ok);

    const CAMERA_EDITOR_IDX m_index;
    const int m_narrowMax;
    const char *const m_name;
};
