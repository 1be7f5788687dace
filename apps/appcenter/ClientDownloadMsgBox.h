#pragma once
// Asks which edition of this client to download: "32 bits" (chosen at start) or "64 bits".
// Select emits SigDownload(whether 32 bits is chosen) and closes; Cancel and the header's close
// button close without it. Deleted on close. GUI thread.

#include "widget/window/BorvWindow.h"

class BorvRadioButton;

class ClientDownloadMsgBox : public BorvWindow
{
    Q_OBJECT
public:
    ClientDownloadMsgBox();

    BorvRadioButton *Get32BitsButton() const { return m_32; }
    BorvRadioButton *Get64BitsButton() const { return m_64; }

signals:
    void SigDownload(bool bl32bit);

public slots:
    void SlotDownload();

private:
    BorvRadioButton *m_32 = nullptr;
    BorvRadioButton *m_64 = nullptr;
};
