/*
 * Takes what the wizard's fields hold and runs one download from it. InitializePage fills the
 * texts, picks a free file name and starts the downloader, whose signals then drive the page:
 * progress goes to one of two bars, success leads to the finish form, failure to an error box.
 * m_downloading links these steps: it is set once a transfer has started and cleared when it ends
 * or is dropped. If it is still set at destruction, the partial file is removed.
 */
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
#include "widget/button/BorvCheckBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvProgressBar.h"
#include "widget/window/BorvDialogMsgBox.h"

namespace UpdateVtrycDownloadPageFile {
// Reads a field as text whatever its type; a caller that needs a number, as for the download mode,
// converts it back.
QString Field(const BorvWizardPage *page, const char *name)
{
    return page->Field(QString::fromLatin1(name)).toString();
}

// The kinds of package a server offers, by the end of the offered name; longest first.
const char *const kPackageSuffixes[] = {".tar.gz", ".tar.xz", ".AppImage", ".deb", ".rpm", ".tgz", ".zip"};
// The longest version text kept in a file name.
constexpr int kMaxVersionLength = 40;
// Names tried in a folder before the download gives up: "<name>", "<name> (2)" ... "<name> (99)".
constexpr int kMaxNameTries = 99;

// Returns the list's own spelling, so "Setup.DEB" yields ".deb". A name with none of these endings
// yields an empty string, and the saved file then gets no suffix.
QString PackageSuffix(const QString &offered)
{
    for (const char *suffix : kPackageSuffixes) {
        if (offered.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
            return QLatin1String(suffix);
        }
    }
    return QString();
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
    // Hidden until the mode is known: InitializePage shows it for the portable package only.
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
    // The downloader is a child of this page and still exists here, since QObject deletes children
    // only after this body has run.
    SlotClearTmpFile();
}

// The wizard's fields for version, name, address, checksum, mode and folder have to be stored
// before the page is entered, because they are read here and handed to the downloader.
void UpdateVtrycDownloadPage::InitializePage()
{
    using UpdateVtrycDownloadPageFile::Field;
    m_forms->setCurrentWidget(m_downloadForm);
    const QString client = StrTable::LoadStr(StrTable::vtry_client_app_name);
    const QString version = Field(this, UpdateVtrycWizard::kFieldInstallerVersion);
    // Puts the client's name for "{0}" and the offered version for "{1}"; a text lacking either
    // placeholder is simply left without it.
    auto fill = [&](StrTable::StringID id) {
        return StrTable::LoadStr(id).replace(QStringLiteral("{0}"), client).replace(QStringLiteral("{1}"), version);
    };
    m_downloadLabel->setText(fill(StrTable::vtry_client_upgrade_wait_download_vtryc));
    m_finishLabel->setText(fill(StrTable::vtry_client_upgrade_download_complete));
    m_bar->setValue(0);
    m_bar->show();
    m_busyBar->hide();

    // Stays empty for a mode that is neither of the two below; the signal is sent even then, with
    // an empty text.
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

    // Address, checksum and path all have to be set before Download(), which takes no arguments of
    // its own.
    m_downloader->SetDownloadUrl(Field(this, UpdateVtrycWizard::kFieldInstallerUrl));
    m_downloader->SetExpectChecksum(Field(this, UpdateVtrycWizard::kFieldInstallerCheckSum));
    m_savePath = ChooseSavePath();
    if (m_savePath.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "No free file name for version '%s' in '%s'",
                 qUtf8Printable(version), qUtf8Printable(Field(this, UpdateVtrycWizard::kFieldDownloadPath)));
        SlotShowDownloadError();
        return;
    }
    // The file's name is shown under both texts: the user knows where it goes before it is there.
    m_downloadLabel->setText(m_downloadLabel->text() + QLatin1Char('\n') + m_savePath);
    m_finishLabel->setText(m_finishLabel->text() + QLatin1Char('\n') + m_savePath);
    m_downloader->SetSavePath(m_savePath);
    if (m_downloader->Download()) {
        // Set only when the start succeeded: after a refused start there is no transfer whose
        // partial file would need removing.
        m_downloading = true;
    } else {
        // The downloader has reported the failure: its error box follows.
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Failed to start download.");
    }
}

QString UpdateVtrycDownloadPage::GetSavePath() const
{
    // The kept path wins because a new choice made after the file has arrived would find its name
    // taken and return the next number. Before the page is entered, the result is only a preview
    // and may be empty.
    return m_savePath.isEmpty() ? ChooseSavePath() : m_savePath;
}

// Version "2.1.0/100" with the offered name "Setup.DEB" gives "vantory-client-2.1.0100.deb": the
// slash is dropped and the suffix takes the list's spelling. An empty version gives
// "vantory-client.deb", without the dash.
QString UpdateVtrycDownloadPage::MakeFileName(const QString &version, const QString &offeredName)
{
    // Nothing of the offer but its version (letters, digits, ".", "-", "_" and "+") and its kind of
    // package goes into the name: no separator, no dot file, no name of the user's.
    QString kept;
    for (const QChar c : version) {
        // The limit counts the characters kept, not those read, so dropped ones do not use it up.
        if (kept.size() >= UpdateVtrycDownloadPageFile::kMaxVersionLength) {
            break;
        }
        // The bound of 128 is needed because isLetterOrNumber() also accepts letters and digits of
        // other scripts.
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') || c == QLatin1Char('-') ||
            c == QLatin1Char('_') || c == QLatin1Char('+')) {
            kept.append(c);
        }
    }
    // Runs after the filter, because dropping a character can bring a dot to the front: "/..2.1"
    // is first filtered to "..2.1" and then becomes "2.1".
    while (kept.startsWith(QLatin1Char('.'))) {
        kept.remove(0, 1);
    }
    QString name = QString::fromLatin1(kFileNameProduct);
    if (!kept.isEmpty()) {
        name += QLatin1Char('-') + kept;
    }
    return name + UpdateVtrycDownloadPageFile::PackageSuffix(offeredName);
}

QString UpdateVtrycDownloadPage::ChooseSavePath() const
{
    using UpdateVtrycDownloadPageFile::Field;
    const QString folder = Field(this, UpdateVtrycWizard::kFieldDownloadPath);
    // Without a folder there is no path to build; the caller treats this like a folder in which no
    // name is free.
    if (folder.isEmpty()) {
        return QString();
    }
    const QString name = MakeFileName(Field(this, UpdateVtrycWizard::kFieldInstallerVersion),
                                      Field(this, UpdateVtrycWizard::kFieldInstallerName));
    // The suffix is split off so that the number goes before the whole of it: the second try is
    // "vantory-client-2.1.0-100 (2).tar.gz", not "vantory-client-2.1.0-100.tar (2).gz".
    const QString suffix = UpdateVtrycDownloadPageFile::PackageSuffix(name);
    const QString stem = name.left(name.size() - suffix.size());
    const QDir dir(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
    for (int n = 1; n <= UpdateVtrycDownloadPageFile::kMaxNameTries; ++n) {
        // The stem cannot contain "%", as MakeFileName drops it, so the chained arg() calls find
        // only the three places meant for them.
        const QString candidate = dir.filePath(n == 1 ? name : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        // A name already there is the user's file: never taken. A partial download of that name
        // is an earlier attempt of this client's, taken to resume it.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) {
            // exists() follows links and is false for one whose target is gone, hence the separate
            // link test: writing to such a name would go to the link's target.
            return QDir::toNativeSeparators(candidate);
        }
    }
    return QString();
}

bool UpdateVtrycDownloadPage::IsFinishShown() const
{
    return m_forms->currentWidget() == m_finishForm;
}

bool UpdateVtrycDownloadPage::IsBusyBarShown() const
{
    // isHidden() reports the bar's own state; isVisible() would also be false while the page or
    // its window is not shown.
    return !m_busyBar->isHidden();
}

void UpdateVtrycDownloadPage::SlotUpdateDownloadProgress(qint64 BytesReceived, qint64 BytesTotal)
{
    // Zero or a negative total means the size is unknown. Returning here also keeps zero out of
    // the division below.
    if (BytesTotal <= 0) {
        m_bar->hide();
        m_busyBar->show();
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "(%lld/unknown)", static_cast<long long>(BytesReceived));
        return;
    }
    m_busyBar->hide();
    m_bar->show();
    // Multiplied before dividing, because integer division would otherwise give 0 until the end:
    // 3145728 of 4194304 bytes gives 314572800 / 4194304 = 75. The bounds keep the value at 100 if
    // more arrives than was announced.
    const qint64 percent = qBound<qint64>(0, BytesReceived * 100 / BytesTotal, 100);
    m_bar->setValue(int(percent));
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "%d%% (%lld/%lld)", int(percent),
             static_cast<long long>(BytesReceived), static_cast<long long>(BytesTotal));
}

void UpdateVtrycDownloadPage::SlotShowDownloadFinished()
{
    m_forms->setCurrentWidget(m_finishForm);
    // Cleared before the signal, so that a receiver asking IsDownloading() already gets false. It
    // also keeps the destructor from calling ClearTmpFile() after a completed download.
    m_downloading = false;
    emit SigDownloadStarted(false);
}

// Serves the downloader's SigError and also InitializePage, which calls it directly when no file
// name is free.
void UpdateVtrycDownloadPage::SlotShowDownloadError()
{
    // With the flag cleared, the destructor does not call ClearTmpFile(), so a partial file the
    // downloader has kept stays for a later attempt.
    m_downloading = false;
    // A file that came whole but does not match its checksum is no connection fault.
    const QString text =
        StrTable::LoadStr(m_downloader->IsChecksumError()
                              ? StrTable::vtry_client_upgrade_msg_checksum_vtryc_error
                              : StrTable::vtry_client_upgrade_msg_download_vtryc_error)
            .replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::vtry_client_app_name));
    auto *box = new BorvDialogMsgBox(window(), text, MSG_BTNS_OK, ICON_TYPE_QUESTION);
    // OK is passed on signal to signal: the wizard emits SigCloseWizard, to which the update
    // dialog has connected its close(). With no UpdateVtrycWizard around the page, this connection
    // is left out.
    if (auto *wizard = qobject_cast<UpdateVtrycWizard *>(GetWizard())) {
        connect(box, &BorvDialogMsgBox::SigOkClicked, wizard, &UpdateVtrycWizard::SigCloseWizard);
    }
    box->show();
    box->raise();
}

// Can be called repeatedly: the flag is cleared first, so only one call per running transfer
// reaches ClearTmpFile().
void UpdateVtrycDownloadPage::SlotClearTmpFile()
{
    if (m_downloading) {
        m_downloading = false;
        m_downloader->ClearTmpFile();
    }
}
