#pragma once
// The update wizard's last page: downloads the offered file into "<folder>/<name>", a name the
// client makes of the product and the offered version ("vantory-client-2.1.0-100.deb"; of the
// offered name only its kind of package is kept), never one that a file in the folder has (then
// "vantory-client-2.1.0-100 (2).deb" and on), shown under the page's texts; shows its progress (a busy bar while the total is unknown), then the finish form; in portable
// mode with the check box "Open download destination directory". A failure shows the download
// error, whose OK asks the wizard to close. Destroyed while downloading (the user gave up), it
// removes the partial file, so that the next attempt starts afresh; a transfer broken off by the
// network keeps it for a resume. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvCheckBox;
class BorvElideLabel;
class BorvProgressBar;
class QProgressBar;
class QStackedLayout;
class UpdateDownloader;

class UpdateVtrycDownloadPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit UpdateVtrycDownloadPage(QWidget *parent = nullptr);
    ~UpdateVtrycDownloadPage() override;

    int NextId() override { return -1; }
    void InitializePage() override;

    // What the file of the download is saved as: chosen when the page is entered, then kept.
    QString GetSavePath() const;
    // The name of an offered package: the product, its version's safe characters and the kind
    // of package the offered name ends with.
    static QString MakeFileName(const QString &version, const QString &offeredName);
    static constexpr const char *kFileNameProduct = "vantory-client";
    bool IsDownloading() const { return m_downloading; }
    bool IsFinishShown() const;
    bool IsBusyBarShown() const;
    BorvCheckBox *GetOpenFolderCheck() const { return m_openFolder; }
    BorvProgressBar *GetProgressBar() const { return m_bar; }
    BorvElideLabel *GetDownloadLabel() const { return m_downloadLabel; }
    BorvElideLabel *GetFinishLabel() const { return m_finishLabel; }
    UpdateDownloader *GetDownloader() const { return m_downloader; }

signals:
    void SigDownloadStarted(bool blStart);
    void SigUpdateFinishButtonText(QString strBtnText);

public slots:
    void SlotUpdateDownloadProgress(qint64 BytesReceived, qint64 BytesTotal);
    void SlotShowDownloadFinished();
    void SlotShowDownloadError();
    void SlotClearTmpFile();

private:
    // The first "<product>-<version>[ (n)]<kind>" in the folder that no file has; empty when none.
    QString ChooseSavePath() const;

    UpdateDownloader *m_downloader = nullptr;
    QString m_savePath;
    QStackedLayout *m_forms = nullptr;
    QWidget *m_downloadForm = nullptr;
    QWidget *m_finishForm = nullptr;
    BorvElideLabel *m_downloadLabel = nullptr;
    BorvElideLabel *m_finishLabel = nullptr;
    BorvProgressBar *m_bar = nullptr;
    QProgressBar *m_busyBar = nullptr;
    BorvCheckBox *m_openFolder = nullptr;
    bool m_downloading = false;
};
