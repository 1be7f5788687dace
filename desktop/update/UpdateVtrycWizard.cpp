/*
 * Builds the wizard's three pages, picks the one it opens on and passes the choices between them
 * as named fields. InitSteps runs once, from the constructor; an offer known by then is written
 * into the fields before the start page is set. The download page reports through two signals,
 * whose last values are kept and put back on the bottom buttons after each rebuild of the row.
 * DoFinish reads the mode and version back from the fields and emits SigCloseWizard last.
 */
#include "desktop/update/UpdateVtrycWizard.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "desktop/update/UpdateVtrycDownloadPage.h"
#include "desktop/update/UpdateVtrycSelectDownloadPathPage.h"
#include "desktop/update/UpdateVtrycSelectTargetPage.h"
#include "platform/FileManagerShow.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvDialogMsgBox.h"

// Keys under which the pages and the wizard share values through OnFieldChanged and Field. They
// must stay plain Latin-1, because they are turned into QString with fromLatin1.
const char *const UpdateVtrycWizard::kFieldInstallerName = "FieldInstallerName";
const char *const UpdateVtrycWizard::kFieldInstallerVersion = "FieldInstallerVersion";
const char *const UpdateVtrycWizard::kFieldInstallerUrl = "FieldInstallerUrl";
const char *const UpdateVtrycWizard::kFieldInstallerCheckSum = "FieldInstallerCheckSum";
const char *const UpdateVtrycWizard::kFieldDownloadPath = "FieldDownloadPath";
const char *const UpdateVtrycWizard::kFieldDownloadMode = "FieldDownloadMode";

namespace UpdateVtrycWizardFile {
UpdateVtrycWizard::RevealFunc &Reveal()
{
    // Built on first use and empty until SetRevealFunction assigns through the returned reference;
    // RevealFile takes empty to mean the default way.
    static UpdateVtrycWizard::RevealFunc reveal;
    return reveal;
}

QString Field(const char *name)
{
    return QString::fromLatin1(name);
}
}  // namespace UpdateVtrycWizardFile

UpdateVtrycWizard::UpdateVtrycWizard(const UpdateQuerier::InstallerInfo &info, bool portableClient)
    : m_portableClient(portableClient)
{
    // Closing deletes the object, so it has to be made with new and no pointer to it may be used
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    HideHeader(true);
    InitSteps(info);
}

UpdateVtrycWizard::~UpdateVtrycWizard()
{
    // Runs before the pages go: a download given up by the user loses its partial file.
    if (auto *page = qobject_cast<UpdateVtrycDownloadPage *>(GetPage(PAGE_DOWNLOAD))) {
        // Reached only when the page was registered and is of the expected type; otherwise
        // qobject_cast gives null and there is nothing to clear.
        page->SlotClearTmpFile();
    }
}

void UpdateVtrycWizard::InitSteps(const UpdateQuerier::InstallerInfo &info)
{
    SetPage(PAGE_SELECT_TARGET, new UpdateVtrycSelectTargetPage(m_portableClient));
    SetPage(PAGE_SELECT_DOWNLOAD_PATH, new UpdateVtrycSelectDownloadPathPage());
    auto *download = new UpdateVtrycDownloadPage();
    SetPage(PAGE_DOWNLOAD, download);
    // Connected before the start page is set, so that a download page that is also the start page
    // cannot report before the wizard listens.
    connect(download, &UpdateVtrycDownloadPage::SigDownloadStarted, this, &UpdateVtrycWizard::SlotUpdateButtonStatus);
    connect(download, &UpdateVtrycDownloadPage::SigUpdateFinishButtonText, this,
            &UpdateVtrycWizard::SlotUpdateFinishButtonText);
    // No name means no offer: the fields stay unset here and the first page has to obtain the
    // offer.
    if (info.name.isEmpty()) {
        SetStartId(PAGE_SELECT_TARGET);
        return;
    }
    // With an offer the first page is skipped, so mode and offer are stored here, ahead of
    // SetStartId. An installed client gets mode 0 and starts at page 2 with its folder already
    // set; a portable one gets mode 1 and starts at page 1, where the folder is still to be
    // chosen.
    const DOWNLOAD_MODE mode = m_portableClient ? DOWNLOAD_MODE_PORTABLE : DOWNLOAD_MODE_INSTALL;
    SetDownloadMode(mode);
    SetUpdateQuerierInfo(info);
    SetStartId(mode == DOWNLOAD_MODE_PORTABLE ? PAGE_SELECT_DOWNLOAD_PATH : PAGE_DOWNLOAD);
}

void UpdateVtrycWizard::SetUpdateQuerierInfo(const UpdateQuerier::InstallerInfo &info)
{
    using UpdateVtrycWizardFile::Field;
    // The using line hides the inherited Field in this function, so Field here only converts the
    // key. DoFinish needs both and therefore spells out the namespace.
    OnFieldChanged(Field(kFieldInstallerName), info.name);
    OnFieldChanged(Field(kFieldInstallerVersion), info.version);
    OnFieldChanged(Field(kFieldInstallerUrl), info.url);
    OnFieldChanged(Field(kFieldInstallerCheckSum), info.checksum);
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Installer info: name=[%s] version=[%s] url=[%s] checksum=[%s]",
             qUtf8Printable(info.name), qUtf8Printable(info.version), qUtf8Printable(info.url),
             qUtf8Printable(info.checksum));
}

QString UpdateVtrycWizard::GetInstallerDownloadPath()
{
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::DownloadLocation, QStandardPaths::DesktopLocation, QStandardPaths::TempLocation}) {
        // writableLocation returns an empty string when it cannot determine a location, and the
        // next one is then tried. A returned folder need not exist yet.
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty()) {
            return QDir::toNativeSeparators(folder);
        }
    }
    return QDir::toNativeSeparators(QDir::tempPath());
}

void UpdateVtrycWizard::SetDownloadMode(DOWNLOAD_MODE mode)
{
    using UpdateVtrycWizardFile::Field;
    // Only install mode has a fixed folder. Portable mode leaves the path field alone, so the
    // order of choosing a folder and setting this mode does not matter.
    if (mode == DOWNLOAD_MODE_INSTALL) {
        OnFieldChanged(Field(kFieldDownloadPath), GetInstallerDownloadPath());
    }
    OnFieldChanged(Field(kFieldDownloadMode), int(mode));
}

bool UpdateVtrycWizard::IsDownloading() const
{
    auto *page = qobject_cast<UpdateVtrycDownloadPage *>(GetPage(PAGE_DOWNLOAD));
    return page && page->IsDownloading();
}

void UpdateVtrycWizard::SetRevealFunction(RevealFunc reveal)
{
    UpdateVtrycWizardFile::Reveal() = std::move(reveal);
}

void UpdateVtrycWizard::RevealFile(const QString &filePath)
{
    // Calling an empty std::function throws, hence the test. Setting an empty one brings the
    // default back.
    if (UpdateVtrycWizardFile::Reveal()) {
        UpdateVtrycWizardFile::Reveal()(filePath);
        return;
    }
    // Worked out now and captured by value, so the fallback does not rely on the filePath
    // reference still being valid when it runs.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(filePath).absolutePath());
    FileManagerShow::ShowItem(filePath, [folder] { QDesktopServices::openUrl(folder); });
}

QVBoxLayout *UpdateVtrycWizard::CreatePageLayout(QWidget *content)
{
    // Constructing the layout with content installs it there, so content must not have a layout
    // yet.
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 20, 0, 20);
    return layout;
}

BorvElideLabel *UpdateVtrycWizard::CreateLabel(QWidget *parent, const QString &text)
{
    auto *label = new BorvElideLabel(parent);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setWordWrap(true);
    if (!text.isEmpty()) {
        label->setText(text);
    }
    return label;
}

BorvBaseButton *UpdateVtrycWizard::FinishButton()
{
    BorvWizardPage *page = CurrentPage();
    return GetBottomBarButton(IsFirstPage(page) ? BOTTOM_BTN_OK : BOTTOM_BTN_FINISH);
}

void UpdateVtrycWizard::SlotUpdateButtonStatus(bool blDownloadStart)
{
    // Only 1 or 0 is stored: after the first report the state never returns to -1.
    m_downloadState = blDownloadStart ? 1 : 0;
    ApplyButtonStatus();
}

void UpdateVtrycWizard::SlotUpdateFinishButtonText(QString strText)
{
    // Stored before it is applied, because ApplyButtonStatus returns early on another page; the
    // text is then used at the next rebuild on the download page.
    m_finishText = strText;
    ApplyButtonStatus();
}

void UpdateVtrycWizard::ApplyButtonStatus()
{
    // Until the first report, and on the other pages, the buttons keep what the frame gave them.
    if (m_downloadState < 0 || CurrentPage() != GetPage(PAGE_DOWNLOAD)) {
        return;
    }
    // State 1 leaves Cancel enabled and the finishing button disabled; state 0 turns both round.
    // The two are never enabled together.
    const bool downloading = m_downloadState == 1;
    GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->setEnabled(false);
    BorvBaseButton *finish = FinishButton();
    finish->setText(m_finishText);
    finish->setEnabled(!downloading);
    GetBottomBarButton(BOTTOM_BTN_CANCEL)->setEnabled(downloading);
}

void UpdateVtrycWizard::UpdateButtonArray()
{
    // The frame rebuilds the row on every show and move: the download page's state holds.
    BorvWizard::UpdateButtonArray();
    ApplyButtonStatus();
}

void UpdateVtrycWizard::SlotClose()
{
    emit SigCloseWizard();
}

void UpdateVtrycWizard::DoFinish()
{
    auto *page = qobject_cast<UpdateVtrycDownloadPage *>(GetPage(PAGE_DOWNLOAD));
    if (!page) {
        return;
    }
    const int mode = Field(UpdateVtrycWizardFile::Field(kFieldDownloadMode)).toInt();
    const QString path = page->GetSavePath();
    if (mode == DOWNLOAD_MODE_INSTALL) {
        // The package is installed by the system's package manager, never run from here.
        RevealFile(path);
        // The path goes in last, so a folder or file name that happens to contain "{0}" or "{1}"
        // is shown as it is and not replaced.
        const QString text = StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_package_ready)
                                 .replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::vtry_client_app_name))
                                 .replace(QStringLiteral("{1}"),
                                          Field(UpdateVtrycWizardFile::Field(kFieldInstallerVersion)).toString())
                                 .replace(QStringLiteral("{2}"), path);
        // Over the dialog's owner: the box outlives the dialog that closes now.
        QWidget *owner = window() ? window()->parentWidget() : nullptr;
        auto *box = new BorvDialogMsgBox(owner, text, MSG_BTNS_OK, ICON_TYPE_NONE);
        box->show();
        box->raise();
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_INFO, "Package saved for installation: %s", qUtf8Printable(path));
    } else if (mode == DOWNLOAD_MODE_PORTABLE) {
        // The check box is read only in this branch; install mode shows the file without asking.
        if (page->GetOpenFolderCheck()->isChecked()) {
            RevealFile(path);
        }
    }
    emit SigCloseWizard();
}
