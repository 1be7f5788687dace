#pragma once
// The download window of the two AXIS barcode-reader applications: a description with the
// tutorial link, the camera platform ("ARM6", "ARM7", "ARM7HF", "ARTPEC") and one button per
// application. Choosing a platform fills both buttons: the first resolves the platform's short
// link, the second asks the signed-in server ("DownloadUtility", "os" the platform's text).
// GUI thread.

#include "apps/appcenter/BorvDLWinBase.h"

class AppCntrDLWinDownloadButton;
class BorvComboBox;

class AppCntrBarcodeReaderDLWin : public BorvDLWinBase
{
    Q_OBJECT
public:
    AppCntrBarcodeReaderDLWin();

    BorvComboBox *GetPlatformCombo() const { return m_platform; }
    AppCntrDLWinDownloadButton *GetReaderButton() const { return m_reader; }
    AppCntrDLWinDownloadButton *GetBarcodeButton() const { return m_barcode; }

public slots:
    void SlotPlatformChanged(int index);

private:
    BorvComboBox *m_platform = nullptr;
    AppCntrDLWinDownloadButton *m_reader = nullptr;
    AppCntrDLWinDownloadButton *m_barcode = nullptr;
};
