#pragma once
// What one notification row or pop-up shows: its message group (which selects the title), the
// camera and server it concerns, its time, text, row key and read state. Copied by value.
// GetTaskTitle gives the title of a message group; LoadStrFromParam expands one message
// parameter that names a string-table text ("section:key") into that text.

#include <QString>
#include <QtGlobal>

typedef int TASKQUEUE_PANEL_TYPE;

class TaskBaseInfo
{
public:
    TaskBaseInfo() = default;
    TaskBaseInfo(const TaskBaseInfo &) = default;
    TaskBaseInfo &operator=(const TaskBaseInfo &) = default;
    virtual ~TaskBaseInfo() = default;

    TASKQUEUE_PANEL_TYPE Type = 31;
    int CamId = -1;
    // Seconds since 1970-01-01 UTC; a negative time becomes the current time when a row is built.
    qint64 Time = -1;
    QString Msg;
    // The row key, unique among the rows of a panel.
    QString TaskId;
    bool blHasRead = false;
    int ServerId = 0;
};

// Title of a message group; the warning group's title alone is rich text.
QString GetTaskTitle(TASKQUEUE_PANEL_TYPE type);
// Whether the title of that group is rich text.
bool IsTaskTitleRichText(TASKQUEUE_PANEL_TYPE type);
// The parameter unchanged when it holds no ":"; else its colons become "_" and a string-table
// key of that name gives its text (the replaced parameter when there is none).
QString LoadStrFromParam(const QString &param);
