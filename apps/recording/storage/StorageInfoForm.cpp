/*
 * Builds the fields of a recording folder, fills them from volume lists that the controller
 * delivers by signal, and turns them into request members. The first show fills the server choice
 * and requests volumes; the answer lands in SlotUpdateForm, which rebuilds the volume choice and,
 * when editing, writes the record over the fields. The size limit depends on the chosen volume, so
 * it is worked out again after each list and each choice by the user. Validate should run before
 * Export, which reads the fields without checking them.
 */
#include "apps/recording/storage/StorageInfoForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <json/json.h>

#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/ShareNameValidator.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace StorageInfoFormFile {

// 2^30 as a double, so that dividing by it keeps the fraction shown in the volume text.
const double kGiB = 1073741824.0;
const int kDescLength = 64;
const int kLimitLength = 5;
const int kLimitCheckWidth = 345;
const int kLimitEditWidth = 177;
const char kDefaultLimit[] = "100";

enum Row : int
{
    ROW_NAME = 0,
    ROW_DESC = 1,
    ROW_SOURCE = 2,
    ROW_LOCATION = 3,
    ROW_LIMIT = 4,
    ROW_HIDE = 5,
    ROW_STRETCH = 7,
};

QLabel *Label(QWidget *parent, StrTable::StringID text)
{
    auto *label = new QLabel(LoadStrColon(text), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace StorageInfoFormFile

StorageInfoForm::StorageInfoForm(STORAGE_INFO_FORM_TYPE type, const FolderSetting &folder, QWidget *parent,
                                 RecStorageController *controller)
    : QWidget(parent), m_type(type), m_folder(folder), m_controller(controller)
{
    // The order matters: the group can only take widgets that exist, and the signals are connected
    // last so that filling the fields here starts no request.
    InitUi();
    SetupRevertableGroup();
    InitSignal();
}

QString StorageInfoForm::VolumeText(const VolumnInfo &volume)
{
    // The number is what follows the six letters of "volume": in "/volume2" the word is found at
    // 1, so mid(7) gives "2". A path without the word leaves the number empty. With 5368709120
    // free bytes the size reads "5.00".
    const QString path = volume.volumePath;
    const int at = path.indexOf(QLatin1String("volume"));
    const QString number = at < 0 ? QString() : path.mid(at + 6);
    return QStringLiteral("%1 (%2: %3 %4)")
        .arg(StrTable::LoadStr(StrTable::camera_recording_volume) + QLatin1Char(' ') + number,
             StrTable::LoadStr(StrTable::vtry_common_available),
             QString::number(volume.freeBytes / StorageInfoFormFile::kGiB, 'f', 2),
             StrTable::LoadStr(StrTable::vtry_common_size_gb));
}

void StorageInfoForm::InitUi()
{
    using namespace StorageInfoFormFile;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 7, 0, 0);
    m_grid->setColumnStretch(0, 169);
    m_grid->setColumnStretch(1, 365);
    m_grid->setColumnStretch(2, 190);
    m_grid->setSpacing(4);
    m_grid->setRowMinimumHeight(ROW_LIMIT, 22);
    // This otherwise empty row takes the spare height, which keeps the rows above it together at
    // the top.
    m_grid->setRowStretch(ROW_STRETCH, 1);

    m_name = new BorvLineEdit(this, VTYPE_SHARE_NAME, false, 32);
    m_name->SetKbdType(KBD_TYPE_NAME);
    m_name->AddValidator(new ShareNameValidator(m_name));
    m_desc = new BorvLineEdit(this, VTYPE_NONE, true, kDescLength);
    m_desc->SetKbdType(KBD_TYPE_ALL);
    m_source = new BorvComboBox(this);
    m_volume = new BorvComboBox(this);
    m_volume->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_volume->SetInvalidIndex(-1, false);

    m_limitBox = new QWidget(this);
    auto *limitRow = new QHBoxLayout(m_limitBox);
    limitRow->setContentsMargins(0, 0, 0, 0);
    limitRow->setSpacing(5);
    m_limitCheck = new BorvCheckBox(m_limitBox);
    m_limitCheck->setFixedWidth(kLimitCheckWidth);
    m_limitCheck->setText(QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::rec_storage_limit),
                                                       StrTable::LoadStr(StrTable::vtry_common_size_gb)));
    m_limitNumber = new BorvLineEdit(m_limitBox, VTYPE_NUMBER, false, kLimitLength);
    m_limitNumber->setFixedWidth(kLimitEditWidth);
    m_limitNumber->setText(QLatin1String(kDefaultLimit));
    // The check box starts unchecked and its toggled signal is not connected yet, so the matching
    // state is set by hand.
    m_limitNumber->setEnabled(false);
    limitRow->addWidget(m_limitCheck);
    limitRow->addWidget(m_limitNumber);
    m_limitInfo = new BorvInfoIcon(this);
    m_limitInfo->setToolTip(StrTable::LoadStr(StrTable::rec_storage_btrfs_only));
    auto *limitLine = new QHBoxLayout;
    limitLine->setContentsMargins(0, 0, 0, 0);
    limitLine->setSpacing(5);
    limitLine->addWidget(m_limitBox);
    limitLine->addWidget(m_limitInfo);
    limitLine->addStretch(1);

    m_hide = new BorvCheckBox(StrTable::LoadStr(StrTable::share_folder_hide_share), this);

    m_grid->addWidget(Label(this, StrTable::vtry_common_common_name), ROW_NAME, 0, Qt::AlignTop);
    m_grid->addWidget(m_name, ROW_NAME, 1, Qt::AlignTop);
    m_grid->addWidget(Label(this, StrTable::vtry_common_common_description), ROW_DESC, 0, Qt::AlignTop);
    m_grid->addWidget(m_desc, ROW_DESC, 1, Qt::AlignTop);
    m_sourceLabel = Label(this, StrTable::vtry_common_source);
    m_grid->addWidget(m_sourceLabel, ROW_SOURCE, 0, Qt::AlignTop);
    m_grid->addWidget(m_source, ROW_SOURCE, 1, Qt::AlignTop);
    m_grid->addWidget(Label(this, StrTable::rec_storage_location), ROW_LOCATION, 0, Qt::AlignTop);
    m_grid->addWidget(m_volume, ROW_LOCATION, 1, Qt::AlignTop);
    m_grid->addLayout(limitLine, ROW_LIMIT, 0, 1, -1);
    m_grid->addWidget(m_hide, ROW_HIDE, 0, 1, -1);

    const bool create = m_type == STORAGE_INFO_FORM_CREATE;
    const bool sourceShown = create && CmsUtil::IsCmsHost();
    m_sourceLabel->setVisible(sourceShown);
    m_source->setVisible(sourceShown);
    // A folder's volume can be chosen only while it is being created.
    m_volume->setEnabled(create);
    if (!create) {
        // Shown before any volume list arrives, and so also part of the first commit.
        m_name->setText(m_folder.shareName);
        m_desc->setText(m_folder.description);
        // An encrypted, mounted folder (encType 2) keeps its name.
        m_name->setEnabled(m_folder.encType != 2);
    }
}

void StorageInfoForm::SetupRevertableGroup()
{
    AddRevertable(m_name);
    AddRevertable(m_desc);
    AddRevertable(m_source);
    AddRevertable(m_volume);
    AddRevertable(m_limitCheck);
    AddRevertable(m_limitNumber);
    AddRevertable(m_hide);
    // Makes the state just built, with the limit off and its number at 100, the one that a revert
    // returns to until something else is committed.
    CommitChange();
}

void StorageInfoForm::InitSignal()
{
    if (m_controller)
        connect(m_controller, &RecStorageController::SigGetVolumeInfo, this, &StorageInfoForm::SlotUpdateForm);
    connect(m_source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &StorageInfoForm::SlotSourceChanged);
    // activated is emitted for a choice by the user, not for changes made in code, so
    // SlotUpdateForm has to call the slot itself after refilling the list.
    connect(m_volume, QOverload<int>::of(&QComboBox::activated), this, &StorageInfoForm::SlotUpdateRecLimitMax);
    // Switching the limit on checks the number at once. Switching it off puts the committed number
    // back, so a bad entry is not left behind for Export: in a new folder, a typed 0 becomes 100
    // again.
    connect(m_limitCheck, &QAbstractButton::toggled, this, [this](bool on) {
        m_limitNumber->setEnabled(on);
        if (on)
            m_limitNumber->Validate();
        else
            m_limitNumber->Revert();
    });
}

void StorageInfoForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_prepared) {
        // Set before loading, so that a later show, or one during the load, does not start over
        // and discard what the user typed.
        m_prepared = true;
        PrepareForm();
    }
}

void StorageInfoForm::PrepareForm()
{
    emit SigStartLoad();
    {
        // Filling the list changes its current index, and each change would request volumes. The
        // signals stay blocked until the selection is settled, and one request is then made by
        // hand below.
        BorvSignalBlocker blocker(m_source);
        m_source->clear();
        if (m_controller) {
            for (const BorvServerInfo &server : m_controller->GetAvailServerList())
                m_source->addItem(server.GetName(), server.GetCrvId());
        }
        if (m_type == STORAGE_INFO_FORM_EDIT)
            m_source->SelectByData(m_folder.crvId, m_source->currentIndex());
        // The group was committed while this list was still empty; without a new commit the
        // initial server would count as a change by the user.
        m_source->CommitChange();
    }
    SlotSourceChanged();
}

int StorageInfoForm::CurrentServer() const
{
    // An edited folder stays on its server, also one the server choice does not offer (a
    // server of another model, or one that is offline).
    if (m_type == STORAGE_INFO_FORM_EDIT)
        return m_folder.crvId;
    // The default 0 stands in when the list has no current entry.
    return m_source->GetCurrentData(0).toInt();
}

void StorageInfoForm::SlotSourceChanged()
{
    emit SigStartLoad();
    if (m_controller)
        m_controller->GetVolumeInfo(CurrentServer());
}

void StorageInfoForm::SlotUpdateForm(QList<VolumnInfo> VolumnList)
{
    m_volume->clear();
    m_volumes = VolumnList;
    // The path is kept as the entry's data; GetSharePath, the limit and the export all read it
    // from there, not from the displayed text.
    for (const VolumnInfo &volume : qAsConst(m_volumes))
        m_volume->addItem(VolumeText(volume), volume.volumePath);
    if (m_volume->count() == 0)
        m_volume->SetLegal(false);
    if (m_type == STORAGE_INFO_FORM_EDIT)
        SetConfig();
    // Must follow SetConfig, which selects the volume whose size bounds the limit.
    SlotUpdateRecLimitMax();
    if (m_controller) {
        // The folder's present name is passed along so that an edited folder may keep it; for a
        // new folder it is empty.
        m_name->SetUniqueTextList(m_controller->GetExistFolderNames(CurrentServer(), m_folder.shareName), false);
    }
    emit SigClearMask();
}

void StorageInfoForm::SetConfig()
{
    m_name->setText(m_folder.shareName);
    m_desc->setText(m_folder.description);
    // The record holds the volume without its leading slash, while the entries' data are full
    // paths: "volume1" is looked up as "/volume1".
    m_volume->SelectByData(QStringLiteral("/") + m_folder.shareVolume, -1);
    // Set before the number, because unchecking the box reverts the number and would undo a value
    // written earlier.
    m_limitCheck->setChecked(m_folder.enableRecLimit);
    m_limitNumber->setText(QString::number(m_folder.recLimitGB));
    m_hide->setChecked(m_folder.blHidden);
    CommitChange();
}

void StorageInfoForm::SlotUpdateRecLimitMax()
{
    const QString path = GetSharePath();
    // Disabling the box also disables the check box and number inside it, whatever their own
    // state. Validate relies on this to skip the number on other file systems.
    m_limitBox->setEnabled(m_controller && m_controller->IsBtrfs(path));
    for (const VolumnInfo &volume : qAsConst(m_volumes)) {
        if (volume.volumePath == path) {
            // The conversion to int drops the fraction: 2000000000000 bytes are about 1862.6 GiB,
            // so the upper bound is 1862. If no volume matches the path, the previous range stays.
            m_limitNumber->SetIntRange(1, int(volume.totalBytes / StorageInfoFormFile::kGiB), true);
            break;
        }
    }
}

QString StorageInfoForm::GetSharePath() const
{
    return m_volume->GetCurrentData(QString()).toString();
}

bool StorageInfoForm::Validate()
{
    // Each result is stored before they are combined; a single && chain would stop at the first
    // bad field and leave the later ones unmarked.
    const bool name = m_name->Validate() == REASON_NONE;
    const bool desc = m_desc->Validate() == REASON_NONE;
    // A field that cannot be edited is not checked: it is exported as it stands.
    const bool limit = !m_limitNumber->isEnabled() || m_limitNumber->Validate() == REASON_NONE;
    const bool volume = m_volume->currentIndex() >= 0 && m_volume->GetCurrentData().isValid();
    if (!volume)
        m_volume->SetLegal(false);
    return name && desc && limit && volume;
}

bool StorageInfoForm::IsNameInUse() const
{
    return m_name->GetInvalidReason() == REASON_DUPLICATE;
}

FolderSetting StorageInfoForm::GenFolderSetting() const
{
    // Starts from a fresh record, so the limit and the encryption type keep their defaults and are
    // not taken from the fields. The volume is filled in only for a new folder.
    FolderSetting folder;
    folder.shareId = m_folder.shareId;
    folder.shareName = m_name->text();
    folder.description = m_desc->text();
    folder.blHidden = m_hide->isChecked();
    folder.crvId = CurrentServer();
    if (m_type == STORAGE_INFO_FORM_CREATE)
        folder.shareVolume = GetSharePath();
    return folder;
}

void StorageInfoForm::Export(Json::Value &params) const
{
    if (m_type == STORAGE_INFO_FORM_EDIT) {
        params["crvId"] = m_folder.crvId;
        params["shareId"] = m_folder.shareId;
    } else {
        params["crvId"] = CurrentServer();
        params["volume"] = GetSharePath().toStdString();
        params["actFromHost"] = CmsUtil::IsCmsPaired();
    }
    params["shareName"] = m_name->text().toStdString();
    params["description"] = m_desc->text().toStdString();
    params["blRecLimit"] = m_limitCheck->isChecked();
    // Sent even when the limit is off; blRecLimit tells whether it applies.
    params["recLimitGB"] = m_limitNumber->text().toStdString();
    params["blHideShare"] = m_hide->isChecked();
}
