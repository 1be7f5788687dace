#pragma once
// Stand-in: the window that the broadcast list's Add, Edit, a double click and the empty hint's
// link open until the broadcast editor and add wizard land (IpSpeakerBroadcastEditorWin and
// IpSpeakerAddBroadcastWizard replace it). It keeps their contract with the list: a modal window
// titled "Add" or "Edit" that emits SigFinished when it closes (the list then reloads). It says in
// words that the page is not available and changes nothing. Deletes itself when closed. GUI
// thread only.

#include "widget/BorvWindow.h"

class QLabel;

class IpSpeakerStandInWindow : public BorvWindow
{
    Q_OBJECT
public:
    IpSpeakerStandInWindow(QObject *owner, const QString &title);
    ~IpSpeakerStandInWindow() override;

    QString GetText() const;

signals:
    void SigFinished();

private:
    QLabel *m_label = nullptr;
};
