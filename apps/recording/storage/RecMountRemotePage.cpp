/*
 * Builds the form for a new CIFS mount and turns its fields into what the controller needs for the
 * request. The folder browser fills two values at once: the path shown in the field and the real
 * path kept in m_mountPoint, and a change of server empties both. ValidatePage runs the fields'
 * own checks, then GetSaveParams splits the entries between the returned FolderSetting and the
 * JSON object that CreatRemote later completes.
 */
#include "apps/recording/storage/RecMountRemotePage.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include <json/json.h>

#include "apps/recording/storage/FolderSelectPage.h"
#include "apps/recording/storage/RecStorageController.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/folder/BorvDirDialog.h"
#include "widget/folder/BorvNewDirDialog.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/WindowLookups.h"

const QString &RecMountRemotePage::ExcludedUserChars()
{
    // The backslash and the quote are escaped for C++ only. The constructor escapes the set again
    // before it goes into a regular expression.
    static const QString kChars = QStringLiteral("\\{}|^[]?=:+/*()$!.\"#%&',;<>@`~");
    return kChars;
}

RecMountRemotePage::RecMountRemotePage(RecStorageController *controller, QWidget *parent)
    : BorvWizardPage(parent), m_controller(controller)
{
    SetPageTitle(StrTable::LoadStr(StrTable::lumenbox_detail_info));
    auto *content = new QWidget(this);
    QGridLayout *grid = FolderSelectPage::InformationGrid(content, 7);
    auto label = [content](StrTable::StringID id) { return new QLabel(LoadStrColon(id), content); };
    grid->addWidget(label(StrTable::rec_storage_file_protocol), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("CIFS"), content), 0, 1);
    QLabel *sourceLabel = label(StrTable::vtry_common_source);
    m_source = new BorvComboBox(content);
    m_source->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    // Without a controller the list stays empty and shows its "no items" text.
    if (m_controller) {
        for (const BorvServerInfo &server : m_controller->GetAvailServerList())
            m_source->addItem(server.GetName(), server.GetCrvId());
    }
    // Off a central-management host the server row is hidden but still filled, because SlotBrowse
    // and GetSaveParams read the server id from it in both cases.
    const bool cmsHost = CmsUtil::IsCmsHost();
    sourceLabel->setVisible(cmsHost);
    m_source->setVisible(cmsHost);
    grid->addWidget(sourceLabel, 1, 0);
    grid->addWidget(m_source, 1, 1);
    m_local = new BorvLineEdit(content, VTYPE_NONE, false, kMaxLocalFolder);
    // Read-only, so the text can come only from the folder browser and stays paired with
    // m_mountPoint.
    m_local->setReadOnly(true);
    auto *browse = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_upload_browse), content);
    grid->addWidget(label(StrTable::rec_storage_local_folder), 2, 0);
    grid->addWidget(m_local, 2, 1);
    grid->addWidget(browse, 2, 2, Qt::AlignLeft);
    m_remote = new BorvLineEdit(content, VTYPE_NONE, false, kMaxField);
    auto *info = new QLabel(QStringLiteral("\u24d8"), content);
    info->setToolTip(StrTable::LoadStr(StrTable::rec_storage_remote_example)
                         .replace(QLatin1String("{0}"), QStringLiteral("\\\\192.168.1.1\\Share")));
    grid->addWidget(label(StrTable::share_folder_remote_folder), 3, 0);
    grid->addWidget(m_remote, 3, 1);
    grid->addWidget(info, 3, 2, Qt::AlignLeft);
    m_user = new BorvLineEdit(content, VTYPE_NONE, true, 0);
    // The set holds ], ^ and the backslash, which would end or change the character class if they
    // were not escaped. The validator matches the whole text, so "john" can be typed and "jo/hn"
    // cannot.
    m_user->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^%1]*").arg(QRegularExpression::escape(ExcludedUserChars()))),
        m_user));
    grid->addWidget(label(StrTable::vtry_common_account_user_name), 4, 0);
    grid->addWidget(m_user, 4, 1);
    m_password = new BorvLineEdit(content, VTYPE_NONE, true, kMaxField);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(label(StrTable::system_user_pass), 5, 0);
    grid->addWidget(m_password, 5, 1);
    m_autoMount = new BorvCheckBox(content);
    m_autoMount->setText(StrTable::LoadStr(StrTable::rec_storage_auto_mount));
    grid->addWidget(m_autoMount, 6, 0, 1, -1);
    grid->setRowStretch(7, 1);
    SetPageContent(content);
    connect(browse, &QAbstractButton::clicked, this, &RecMountRemotePage::SlotBrowse);
    // Connected after the list is filled, so only later changes get here. A folder chosen on one
    // server means nothing on another, hence both forms of the path go.
    connect(m_source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        m_local->clear();
        m_mountPoint.clear();
    });
}

void RecMountRemotePage::SlotBrowse()
{
    // The browser opens on the server selected at this moment.
    auto *dialog = new BorvDirDialog(m_source->GetCurrentData(0).toInt());
    connect(dialog, &BorvDirDialog::SigDirSelected, this, &RecMountRemotePage::SlotDirSelected);
    OpenModalWin(this, dialog);
}

void RecMountRemotePage::SlotDirSelected(QString strDirPath, QString strDirRealPath)
{
    m_local->setText(strDirPath);
    // Checks the field at once, so an error left from an earlier try does not stay beside a folder
    // just chosen.
    m_local->Validate();
    m_mountPoint = strDirRealPath;
}

WIZARD_VALIDATE_RESULT RecMountRemotePage::ValidatePage()
{
    bool legal = true;
    // Validate() stands before && so that it runs for each field even after one has failed, and
    // the user sees all the errors together. With the order turned round, the first bad field
    // would hide the rest.
    for (BorvLineEdit *edit : {m_local, m_remote, m_user, m_password})
        legal = edit->Validate() == REASON_NONE && legal;
    return legal ? VALIDATE_PASS : VALIDATE_INVALID;
}

// The account and password go into params only. CreatRemote adds the server id, mount point,
// source, type and auto-mount flag from the returned folder.
FolderSetting RecMountRemotePage::GetSaveParams(Json::Value &params) const
{
    FolderSetting folder;
    folder.crvId = m_source->GetCurrentData(0).toInt();
    folder.blAutoMount = m_autoMount->isChecked();
    folder.mountSource = m_remote->text();
    // The real path becomes the mount point, while "mountPath" below carries the path as shown.
    folder.sharePath = m_mountPoint;
    folder.mountType = 2;
    // Whatever the caller had in params is dropped.
    params = Json::Value(Json::objectValue);
    params["mountPath"] = m_local->text().toStdString();
    params["blNeedMount"] = true;
    params["user_set"] = true;
    params["adv_opt"] = "";
    params["account"] = m_user->text().toStdString();
    params["passwd"] = m_password->text().toStdString();
    return folder;
}
