#pragma once
// Stand-in: the window that the decoder-device list's Add and the empty hint's link open until the
// add wizard lands (the add wizard replaces it). It keeps its contract with the list: a modal
// window titled "Add" that emits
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
