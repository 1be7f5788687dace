#include "desktop/update/UpdateVtrycDownloadPage.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "desktop/update/UpdateDownloader.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "strings/StrTable.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvDialogMsgBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvProgressBar.h"

namespace UpdateVtrycDownloadPageFile {
QString Field(const BorvWizardPage *page, const char *name)
{
    return page->Field(QString::fromLatin1(name)).toString();
}
}  // namespace UpdateVtrycDownloadPageFile

UpdateVtrycDownloadPage::UpdateVtrycDownloadPage(QWidget *parent)
    : BorvWizardPage(parent), m_downloader(new UpdateDownloader(this))
{
    auto *content = new QWidget(this);
    m_forms = new QStackedLayout(content);
    m_downloadForm = new QWidget(content);
    QVBoxLayout *downloadLayout = UpdateVtrycWizard::CreatePageLayout(m_downloadForm);
    m_downloadLabel = UpdateVtrycWizard::CreateLabel(m_downloadForm);
    m_bar = new BorvProgressBar(m_downloadForm);
    m_bar->setTextVisible(true);
    // While the total is unknown a percentage means nothing: a busy bar stands in.
    m_busyBar = new QProgressBar(m_downloadForm);
    m_busyBar->setRange(0, 0);
    m_busyBar->setTextVisible(false);
    m_busyBar->hide();
    downloadLayout->addWidget(m_downloadLabel);
    downloadLayout->addWidget(m_bar);
    downloadLayout->addWidget(m_busyBar);
    downloadLayout->addStretch();
    m_finishForm = new QWidget(content);
    QVBoxLayout *finishLayout = UpdateVtrycWizard::CreatePageLayout(m_finishForm);
    m_finishLabel = UpdateVtrycWizard::CreateLabel(m_finishForm);
    m_openFolder = new BorvCheckBox(StrTable::LoadStr(StrTable::vtry_client_upgrade_open_download_dir), m_finishForm);
    m_openFolder->setChecked(true);
    m_openFolder->hide();
    finishLayout->addWidget(m_finishLabel);
    finishLayout->addWidget(m_openFolder);
    finishLayout->addStretch();
    m_forms->addWidget(m_downloadForm);
    m_forms->addWidget(m_finishForm);
    SetPageContent(content);

    connect(m_downloader, &UpdateDownloader::SigDownloadProgress, this,
            &UpdateVtrycDownloadPage::SlotUpdateDownloadProgress);
    connect(m_downloader, &UpdateDownloader::SigFinished, this, &UpdateVtrycDownloadPage::SlotShowDownloadFinished);
    connect(m_downloader, &UpdateDownloader::SigError, this, &UpdateVtrycDownloadPage::SlotShowDownloadError);
}

UpdateVtrycDownloadPage::~UpdateVtrycDownloadPage()
{
    SlotClearTmpFile();
}

void UpdateVtrycDownloadPage::InitializePage()
{
    using UpdateVtrycDownloadPageFile::Field;
    m_forms->setCurrentWidget(m_downloadForm);
    const QString client = StrTable::LoadStr(StrTable::vtry_client_app_name);
    const QString version = Field(this, UpdateVtrycWizard::kFieldInstallerVersion);
    auto fill = [&](StrTable::StringID id) {
        return StrTable::LoadStr(id).replace(QStringLiteral("{0}"), client).replace(QStringLiteral("{1}"), version);
    };
    m_downloadLabel->setText(fill(StrTable::vtry_client_upgrade_wait_download_vtryc));
    m_finishLabel->setText(fill(StrTable::vtry_client_upgrade_download_complete));
    m_bar->setValue(0);
    m_bar->show();
    m_busyBar->hide();

    QString finishText;
    const int mode = Field(this, UpdateVtrycWizard::kFieldDownloadMode).toInt();
    if (mode == UpdateVtrycWizard::DOWNLOAD_MODE_PORTABLE) {
        m_openFolder->show();
        finishText = StrTable::LoadStr(StrTable::vtry_common_common_finish);
    } else if (mode == UpdateVtrycWizard::DOWNLOAD_MODE_INSTALL) {
        m_openFolder->hide();
        finishText = StrTable::LoadStr(StrTable::vtry_common_common_install);
    }
    emit SigUpdateFinishButtonText(finishText);
    emit SigDownloadStarted(true);

    m_downloader->SetDownloadUrl(Field(this, UpdateVtrycWizard::kFieldInstallerUrl));
    m_downloader->SetExpectChecksum(Field(this, UpdateVtrycWizard::kFieldInstallerCheckSum));
    const QString savePath = GetSavePath();
    if (savePath.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Offered file name is not usable: '%s'",
                 qUtf8Printable(Field(this, UpdateVtrycWizard::kFieldInstallerName)));
        SlotShowDownloadError();
        return;
    }
    m_downloader->SetSavePath(savePath);
    if (m_downloader->Download()) {
        m_downloading = true;
    } else {
        // The downloader has reported the failure: its error box follows.
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Failed to start download.");
    }
}

QString UpdateVtrycDownloadPage::GetSavePath() const
{
    using UpdateVtrycDownloadPageFile::Field;
    // The offered name comes from the network: only its last part names the file, so that
    // separators or ".." cannot lead the download out of the chosen folder.
    const QString offered = Field(this, UpdateVtrycWizard::kFieldInstallerName);
    const QString name = QFileInfo(QString(offered).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const QString folder = Field(this, UpdateVtrycWizard::kFieldDownloadPath);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || folder.isEmpty()) {
        return QString();
    }
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(folder) + QLatin1Char('/') + name));
}

bool UpdateVtrycDownloadPage::IsFinishShown() const
{
    return m_forms->currentWidget() == m_finishForm;
}

bool UpdateVtrycDownloadPage::IsBusyBarShown() const
{
    return !m_busyBar->isHidden();
}

void UpdateVtrycDownloadPage::SlotUpdateDownloadProgress(qint64 BytesReceived, qint64 BytesTotal)
{
    if (BytesTotal <= 0) {
        m_bar->hide();
        m_busyBar->show();
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "(%lld/unknown)", static_cast<long long>(BytesReceived));
        return;
    }
    m_busyBar->hide();
    m_bar->show();
    const qint64 percent = qBound<qint64>(0, BytesReceived * 100 / BytesTotal, 100);
    m_bar->setValue(int(percent));
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "%d%% (%lld/%lld)", int(percent),
             static_cast<long long>(BytesReceived), static_cast<long long>(BytesTotal));
}

void UpdateVtrycDownloadPage::SlotShowDownloadFinished()
{
    m_forms->setCurrentWidget(m_finishForm);
    m_downloading = false;
    emit SigDownloadStarted(false);
}

void UpdateVtrycDownloadPage::SlotShowDownloadError()
{
    m_downloading = false;
    // A file that came whole but does not match its checksum is no connection fault.
    const QString text =
        StrTable::LoadStr(m_downloader->IsChecksumError()
                              ? StrTable::vtry_client_upgrade_msg_checksum_vtryc_error
                              : StrTable::vtry_client_upgrade_msg_download_vtryc_error)
            .replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::vtry_client_app_name));
    auto *box = new BorvDialogMsgBox(window(), text, MSG_BTNS_OK, ICON_TYPE_QUESTION);
    if (auto *wizard = qobject_cast<UpdateVtrycWizard *>(GetWizard())) {
        connect(box, &BorvDialogMsgBox::SigOkClicked, wizard, &UpdateVtrycWizard::SigCloseWizard);
    }
    box->show();
    box->raise();
}

void UpdateVtrycDownloadPage::SlotClearTmpFile()
{
    if (m_downloading) {
        m_downloading = false;
        m_downloader->ClearTmpFile();
    }
}
