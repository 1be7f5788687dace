#pragma once
// Stand-in: the window the door-access tabs open that is not built yet (the cardholder
// batch-edit wizard). Titled as the window to come, it says in words that the window is not
// available and closes with Close; it changes nothing. Replaced by that window when it lands.
// GUI thread only.

#include "widget/BorvWindow.h"

class QLabel;

class DoorWindowStandIn : public BorvWindow
{
    Q_OBJECT
public:
    explicit DoorWindowStandIn(const QString &title);

    QString GetText() const;

private:
    QLabel *m_label = nullptr;
};
