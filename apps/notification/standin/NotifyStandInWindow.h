#pragma once
// STAND-IN: the base of the Rules tab's editor windows whose content is not built yet (message
// template, schedule, batch schedule wizard, free-space threshold). A titled dialog window with
// the event it was opened for as its text and a Close button; deleted when closed. Each subclass
// carries the name and the calls the Rules tab makes, and is replaced by its editor.
// GUI thread only.

#include "widget/BorvWindow.h"

class QLabel;

class NotifyStandInWindow : public BorvWindow
{
    Q_OBJECT
public:
    NotifyStandInWindow(const QString &title, const QString &text);

    QString GetText() const;

private:
    QLabel *m_text;
};
