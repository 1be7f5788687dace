#pragma once
// The update wizard: fetches a client package offered by the update service and leaves it,
// checked against its digest, in a folder, shown there in the file manager. Three pages: 0
// chooses the kind (package to install, or portable client) and asks the service for the offer,
// 1 chooses the folder (portable only), 2 downloads and finishes.
//
// Paths: with an offer (its name set) an installed client starts at page 2 in install mode and a
// portable client at page 1 in portable mode; without one the wizard starts at page 0, whose
// default is the running client's kind. Install mode saves into the user's Downloads folder
// (the temporary folder may be emptied before the package is installed); portable mode into
// the chosen folder. Nothing downloaded is ever run: finishing in install mode shows the package
// in its folder and says it is ready for the system's package manager; in portable mode it shows
// the file when the page's check box is ticked. Either way the wizard then asks to be closed
// (SigCloseWizard) and the client keeps running.
//
// Buttons: Previous is always disabled on the download page; while downloading only Cancel
// works, once the file is there only the finishing button ("Install" or "Finish") does. Cancel
// asks to be closed (SigCloseWizard) instead of closing the frame itself, so that the dialog
// holding the wizard can confirm first. The wizard is deleted when closed; a download still
// running then loses its partial file. GUI thread only.

#include <functional>

#include "desktop/update/UpdateQuerier.h"
#include "widget/window/BorvWizard.h"

class BorvElideLabel;
class QVBoxLayout;

class UpdateVtrycWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum DOWNLOAD_MODE : int
    {
        DOWNLOAD_MODE_INSTALL = 0,
        DOWNLOAD_MODE_PORTABLE = 1,
    };
    enum PAGE_ID : int
    {
        PAGE_SELECT_TARGET = 0,
        PAGE_SELECT_DOWNLOAD_PATH = 1,
        PAGE_DOWNLOAD = 2,
    };
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 300;

    static const char *const kFieldInstallerName;
    static const char *const kFieldInstallerVersion;
    static const char *const kFieldInstallerUrl;
    static const char *const kFieldInstallerCheckSum;
    static const char *const kFieldDownloadPath;
    static const char *const kFieldDownloadMode;

    // portableClient: whether the running client is a portable one (it decides the path and
    // the default kind).
    UpdateVtrycWizard(const UpdateQuerier::InstallerInfo &info, bool portableClient);
    ~UpdateVtrycWizard() override;

    void SetUpdateQuerierInfo(const UpdateQuerier::InstallerInfo &info);
    void SetDownloadMode(DOWNLOAD_MODE mode);
    bool IsDownloading() const;
    bool IsPortableClient() const { return m_portableClient; }
    // The folder of install mode: Downloads, else the Desktop, else the temporary folder.
    static QString GetInstallerDownloadPath();

    // How a finished file is shown in its folder. By default the file manager selects it (the
    // folder opens where it cannot); tests put their own in place.
    using RevealFunc = std::function<void(const QString &filePath)>;
    static void SetRevealFunction(RevealFunc reveal);
    static void RevealFile(const QString &filePath);

    // The pages' building blocks: a vertical layout with spacing 4 and 20 pixels above and below,
    // and a top-left aligned, word-wrapped label (its text set only when not empty).
    static QVBoxLayout *CreatePageLayout(QWidget *content);
    static BorvElideLabel *CreateLabel(QWidget *parent, const QString &text = QString());
    // The dialog around the wizard asks itself before a running download is given up; the
    // choices of the pages are no input of the operator's to keep.
    bool HoldsChange() const override { return false; }

signals:
    void SigCloseWizard();

public slots:
    void SlotUpdateButtonStatus(bool blDownloadStart);
    void SlotUpdateFinishButtonText(QString strText);
    void SlotClose() override;

protected:
    void DoFinish() override;
    void UpdateButtonArray() override;

private:
    void InitSteps(const UpdateQuerier::InstallerInfo &info);
    // The finishing button of the current page: OK where the frame shows it, else Finish.
    BorvBaseButton *FinishButton();
    void ApplyButtonStatus();

    bool m_portableClient = false;
    // The download page's state as last reported: -1 before it started, 1 downloading, 0 done.
    int m_downloadState = -1;
    QString m_finishText;
};
