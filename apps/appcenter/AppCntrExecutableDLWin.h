#pragma once
// The download window of a desktop program: a hint, a picture, an installer button and a
// portable button (each shown only with a valid record) and a coming-soon panel (hidden; shown
// in place of both buttons by ShowComingSoonWidget). GUI thread.

#include "apps/appcenter/AppCntrDownloadInfo.h"
#include "apps/appcenter/BorvDLWinBase.h"

class AppCntrDLWinDownloadButton;
class QLabel;

class AppCntrExecutableDLWin : public BorvDLWinBase
{
    Q_OBJECT
public:
    AppCntrExecutableDLWin();

    void SetHint(const QString &text);
    void SetImage(const QString &path);
    void SetDownloadInfo(const AppCntrDownloadInfo &installer, const AppCntrDownloadInfo &portable);
    void ShowComingSoonWidget(bool show);

    QLabel *GetHintLabel() const { return m_hint; }
    AppCntrDLWinDownloadButton *GetInstallerButton() const { return m_installer; }
    AppCntrDLWinDownloadButton *GetPortableButton() const { return m_portable; }
    QWidget *GetComingSoonWidget() const { return m_comingSoon; }

private:
    void InitComingSoon();

    QLabel *m_hint = nullptr;
    QLabel *m_picture = nullptr;
    AppCntrDLWinDownloadButton *m_installer = nullptr;
    AppCntrDLWinDownloadButton *m_portable = nullptr;
    QWidget *m_comingSoon = nullptr;
};
