#pragma once
// One notification row: the coloured title of its message group, the message text (plain text,
// wrapped to the panel's width, or to the row's room when the list's scroll bar takes some of it) and its date and time ("Today"/"Yesterday" where they apply),
// which follow the calendar through the task-queue manager's date signal. A record without a
// key gets one made of the build time, the group and the camera id. GUI thread.

#include <QWidget>

#include "desktop/taskqueue/TaskBaseInfo.h"

class QHBoxLayout;
class QLabel;

class TaskBasePanel : public QWidget
{
    Q_OBJECT
public:
    TaskBasePanel(TaskBaseInfo &info, QWidget *parent);

    TaskBaseInfo GetTaskInfo() const { return m_info; }
    void SetTaskInfoRead(bool read) { m_info.blHasRead = read; }
    void SetTaskId(QString id) { m_info.TaskId = std::move(id); }

    QLabel *GetTypeLabel() const { return m_typeLabel; }
    QLabel *GetMsgLabel() const { return m_msgLabel; }
    QLabel *GetTimeLabel() const { return m_timeLabel; }

protected slots:
    void SlotUpateTimeText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    // The message's height for the width the row gives it.
    void FitMessage();

    TaskBaseInfo m_info;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_msgLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QHBoxLayout *m_topLayout = nullptr;
    QHBoxLayout *m_msgLayout = nullptr;
    int m_messageWidth = 0;
};
