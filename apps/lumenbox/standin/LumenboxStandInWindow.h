#pragma once
// Stand-in: the window that the decoder-device list's Add, Edit Settings and the empty hint's link open
// until the add wizard and the editor land (the device editor and add wizard replace it). It
// keeps their contract with the list: a modal window titled "Add" or "Edit Settings" that emits
// SigFinished when it closes (the list then reloads). It says in words that the page is not
// available and changes nothing. Deletes itself when closed. GUI thread only.

#include "widget/BorvWindow.h"

class QLabel;

class LumenboxStandInWindow : public BorvWindow
{
    Q_OBJECT
public:
    LumenboxStandInWindow(QObject *owner, const QString &title);
    ~LumenboxStandInWindow() override;

    QString GetText() const;

signals:
    void SigFinished();

private:
    QLabel *m_label = nullptr;
};
