#pragma once
// The window that asks again for the secret of a download about to resume (the pass phrase of
// a key export): the history never keeps it. One password field, never blank; OK emits the text
// and closes, Cancel and the header's close button close without a word. Deleted when closed.
// GUI thread only.

#include "widget/window/BorvWindow.h"

class BorvLineEdit;

class DownloadSecretWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit DownloadSecretWin(int fileType);

    BorvLineEdit *GetSecretEdit() const { return m_secret; }

signals:
    void SigAnswered(const QString &strSecret);

private:
    void SlotOk();

    BorvLineEdit *m_secret = nullptr;
};
