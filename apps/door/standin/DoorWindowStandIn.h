#pragma once
// Stand-in: the windows the door-access tabs open that are not built yet (the cardholder
// batch-edit wizard and the import dialog). Titled as the window to come, it says in words that
// the window is not available and closes with Close; it changes nothing. Replaced by each of those
// windows when it lands. GUI thread only.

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
