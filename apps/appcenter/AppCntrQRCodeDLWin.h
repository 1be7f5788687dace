#pragma once
// The download window of a mobile app: two instruction lines above the app's QR-code picture.
// GUI thread.

#include "apps/appcenter/BorvDLWinBase.h"

class AppCntrQRCodeDLWin : public BorvDLWinBase
{
    Q_OBJECT
public:
    AppCntrQRCodeDLWin(const QString &title, const QString &step1, const QString &step2, const QString &picture);
};
