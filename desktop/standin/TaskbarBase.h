#pragma once
// Stand-in: the taskbar strip at the top of a client screen, as far as the main dialog uses it:
// its full-screen button (id 1), whose checked state follows the dialog's full-screen state.
// Replaced by the taskbar of the taskbar and main-menu layer. GUI thread only.

#include <QWidget>

class QAbstractButton;
class QLabel;

class TaskbarBase : public QWidget
{
    Q_OBJECT
public:
    explicit TaskbarBase(QWidget *parent);

    // Button 1 is the full-screen button; every other id gives null.
    QAbstractButton *GetTaskbarBtn(int id) const;

private:
    QAbstractButton *m_fullScreen = nullptr;
};
