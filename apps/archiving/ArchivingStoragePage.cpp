/*
 * Lets the user choose share, folder and rotation limits of a task, and turns them into the task's
 * JSON and back. Two inputs arrive in either order: the stored task through Import and the host's
 * share list through SlotUpdateCmbShared. Whichever comes second selects the stored share, with
 * m_storedPath and m_shareFilled carrying the state between them. The location label is derived
 * from share, check box, folder and task name, and is rebuilt by SlotUpdateSharePath whenever code
 * changes one of them with signals blocked. CommitChange sets the baseline that IsDirty compares
 * with and that the size field reverts to.
 */
#include "apps/archiving/ArchivingStoragePage.h"

#include <QCursor>

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/recording/RecWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "player/camera/ShareFolderInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvWordWrapLabel.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace ArchivingStoragePageFile {
const int kLabelWidth = 316;
const int kFieldWidth = 260;
const int kMaxDays = 1825;
// Has a slash at both ends, so ArchiveLocation joins share path and folder name without adding
// one.
const char kArchiveFolder[] = "/@Kestoria/";

// Both field sets take their grid from here, which keeps labels and fields aligned from one set to
// the other.
QGridLayout *Grid(QWidget *content)
{
    auto *grid = new FieldSetGridLayout(content);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    return grid;
}
}  // namespace ArchivingStoragePageFile

ArchivingStoragePage::ArchivingStoragePage(QWidget *parent, ArchivingPageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    // A click on an empty part of the page takes the focus from the folder field, which makes it
    // emit editingFinished and so refreshes the location label.
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
}

void ArchivingStoragePage::InitUi()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(InitSettingsFldSet());
    page->addWidget(InitRotateRuleFldSet());
    page->addStretch(1);
    // The new task's values are the unchanged state.
    CommitChange();
}

QWidget *ArchivingStoragePage::InitSettingsFldSet()
{
    using namespace ArchivingStoragePageFile;
    auto *set = new BorvFieldSet(this);
    set->SetTitle(StrTable::LoadStr(StrTable::time_lapse_storage_settings));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *gridHolder = new QWidget(content);
    QGridLayout *grid = Grid(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(3, 1);
    auto *label = new BorvWordWrapLabel(LoadStrColon(StrTable::archive_storage_label), gridHolder, false);
    label->setFixedWidth(kLabelWidth);
    m_shareCombo = new BorvComboBox(gridHolder);
    m_shareCombo->SetEmptyText(QString());
    m_shareCombo->SetInvalidIndex(-1, false);
    m_management = new BorvButton(StrTable::LoadStr(StrTable::event_event_management), gridHolder);
    m_customCheck = new BorvWordWrapCheckBox(StrTable::LoadStr(StrTable::camera_camera_event_folder_custom), gridHolder,
                                             false);
    m_customCheck->setFixedWidth(kLabelWidth);
    m_folderEdit = new BorvLineEdit(gridHolder, VTYPE_NAME, false, 32);
    m_folderEdit->setPlaceholderText(StrTable::LoadStr(StrTable::time_lapse_same_as_task_name));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_shareCombo, 0, 1);
    grid->addWidget(m_management, 0, 2);
    grid->addWidget(m_customCheck, 1, 0);
    grid->addWidget(m_folderEdit, 1, 1);
    column->addWidget(gridHolder);
    m_locationLabel = new QLabel(content);
    m_locationLabel->setMinimumHeight(24);
    // The text carries bold tags around the path, see SlotUpdateSharePath.
    m_locationLabel->setTextFormat(Qt::RichText);
    column->addWidget(m_locationLabel);
    InitFldset(set, content, true);

    connect(m_management, &QAbstractButton::clicked, this, &ArchivingStoragePage::SlotOpenRecAppStorageTab);
    connect(m_shareCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ArchivingStoragePage::SlotUpdateSharePath);
    connect(m_customCheck, &BorvWordWrapCheckBox::SigToggled, this, &ArchivingStoragePage::SlotUpdateCustomPath);
    connect(m_customCheck, &BorvWordWrapCheckBox::SigToggled, this, &ArchivingStoragePage::SlotUpdateSharePath);
    // Follows the end of editing, not each key: the label changes on Enter or when the field loses
    // the focus.
    connect(m_folderEdit, &QLineEdit::editingFinished, this, &ArchivingStoragePage::SlotUpdateSharePath);
    // These two slots touch only widgets made above. CommitChange and SlotUpdateEditLimitGb also
    // need the rotation fields, which InitUi creates after this set, so they must not be called
    // here.
    SlotUpdateCustomPath();
    SlotUpdateSharePath();
    return set;
}

QWidget *ArchivingStoragePage::InitRotateRuleFldSet()
{
    using namespace ArchivingStoragePageFile;
    auto *set = new BorvFieldSet(this);
    set->SetTitle(StrTable::LoadStr(StrTable::time_lapse_rotation_rules));
    auto *content = new QWidget;
    QGridLayout *grid = Grid(content);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    auto *daysLabel = new BorvWordWrapLabel(QStringLiteral("%1 (%2):").arg(
                                                StrTable::LoadStr(StrTable::camera_camera_rotate_by_date),
                                                StrTable::LoadStr(StrTable::camera_camera_rotate_days)),
                                            content, false);
    daysLabel->setFixedWidth(kLabelWidth);
    m_daysEdit = new BorvLineEdit(content, VTYPE_NUMBER, false);
    // ReadLimit turns an unusable stored limit into 0, which lies below this range, so such a task
    // keeps the page locked until a number of days from 1 to 1825 is entered.
    m_daysEdit->SetIntRange(1, kMaxDays, true);
    m_daysEdit->setText(QStringLiteral("30"));
    m_sizeCheck = new BorvWordWrapCheckBox(QStringLiteral("%1 (%2)").arg(
                                               StrTable::LoadStr(StrTable::camera_camera_rotate_by_space),
                                               StrTable::LoadStr(StrTable::vtry_common_size_gb)),
                                           content, false);
    m_sizeCheck->setFixedWidth(kLabelWidth);
    m_sizeEdit = new BorvLineEdit(content, VTYPE_NUMBER, false);
    m_sizeEdit->setText(QStringLiteral("10"));
    m_sizeEdit->setEnabled(false);
    // The committed 10 is the value that Revert puts back when the size limit is switched off
    // again; Import later replaces it with the stored size.
    m_sizeEdit->CommitChange();
    m_actionLabel = new BorvWordWrapLabel(LoadStrColon(StrTable::camera_rotation_condition), content, false);
    m_actionLabel->setFixedWidth(kLabelWidth);
    m_actionCombo = new BorvComboBox(content);
    // The item data is the value of "blRotateFile": true removes old recordings, false stops
    // archiving. Import selects by this data and Export reads it, so the order of the items is
    // free to change, apart from the first one being the default of a new task.
    m_actionCombo->addItem(StrTable::LoadStr(StrTable::camera_rotate_condition_remove), true);
    m_actionCombo->addItem(StrTable::LoadStr(StrTable::archive_stop_archiving), false);
    grid->addWidget(daysLabel, 0, 0);
    grid->addWidget(m_daysEdit, 0, 1);
    grid->addWidget(m_sizeCheck, 1, 0);
    grid->addWidget(m_sizeEdit, 1, 1);
    grid->addWidget(m_actionLabel, 2, 0);
    grid->addWidget(m_actionCombo, 2, 1);
    InitFldset(set, content, true);
    // SlotTaskTypeChanged shows or hides exactly these widgets. A new row for scheduled tasks
    // belongs in this list and also in the one-time conditions of IsDirty and IsLocked.
    m_scheduledOnly = {m_sizeCheck, m_sizeEdit, m_actionLabel, m_actionCombo};
    connect(m_sizeCheck, &BorvWordWrapCheckBox::SigToggled, this, &ArchivingStoragePage::SlotUpdateEditLimitGb);
    return set;
}

// Without a manager the task counts as scheduled, so the size and action fields take part in the
// checks.
bool ArchivingStoragePage::IsOneTime() const
{
    return m_mgr && m_mgr->IsOneTimeTask();
}

// The custom name counts only when the box is ticked and the field is not empty; otherwise the
// task name is used. With the share "/volume1/rec" and a task "Door" the result is
// "/volume1/rec/@Kestoria/Door"; ticking the box and typing "Gate" ends it in "/Gate". With no
// share chosen it begins with "/@Kestoria/".
QString ArchivingStoragePage::ArchiveLocation() const
{
    const QString sharePath = m_shareCombo->currentIndex() < 0 ? QString() : m_shareCombo->currentData().toString();
    const QString custom = m_folderEdit->text();
    const QString folder = m_customCheck->IsChecked() && !custom.isEmpty() ? custom
                           : m_mgr                                       ? m_mgr->GetTaskName()
                                                                         : QString();
    return sharePath + QLatin1String(ArchivingStoragePageFile::kArchiveFolder) + folder;
}

void ArchivingStoragePage::SlotUpdateSharePath()
{
    QString text = StrTable::LoadStr(StrTable::camera_share_location);
    // The path is user text inside a rich text label, so it is escaped: a folder named "R&D" must
    // show as typed and not be read as markup.
    text.replace(QStringLiteral("{0}"),
                 QStringLiteral("<B>") + ArchiveLocation().toHtmlEscaped() + QStringLiteral("</B>"));
    m_locationLabel->setText(text);
}

void ArchivingStoragePage::SlotUpdateCustomPath()
{
    // The enabled state is more than looks: IsLocked checks the folder name only while the field
    // is enabled.
    m_folderEdit->setEnabled(m_customCheck->IsChecked());
}

void ArchivingStoragePage::SlotUpdateEditLimitGb()
{
    const bool on = m_sizeCheck->IsChecked();
    m_sizeEdit->setEnabled(on);
    if (!on) {
        // Export writes the size even when the limit is off, so a half-typed or illegal number
        // must not stay in the disabled field. With 10 committed and "99999" typed, clearing the
        // box brings back 10.
        m_sizeEdit->Revert();
    }
}

// The share's quota becomes the upper bound of the size field, so a quota of 500 allows 1 to 500.
// A quota of 0 or less sets no bound and leaves the present range as it is.
void ArchivingStoragePage::UpdateLimitSize()
{
    ShareFolderInfo *shares = m_mgr ? m_mgr->GetShareInfo() : nullptr;
    const int quota = shares ? shares->GetShareVolSize(m_shareCombo->currentIndex()) : 0;
    if (quota > 0) {
        m_sizeEdit->SetIntRange(1, quota, true);
    }
}

void ArchivingStoragePage::FillCmbShard()
{
    // Clearing and filling move the current index, as Qt selects the first item added to an empty
    // combo. The block keeps these passing states from the location label; callers choose the real
    // selection and refresh the label afterwards.
    m_shareCombo->blockSignals(true);
    m_shareCombo->clear();
    ShareFolderInfo *shares = m_mgr ? m_mgr->GetShareInfo() : nullptr;
    if (shares) {
        const QList<QString> names = shares->GetDisplayNameList();
        const QList<QString> paths = shares->GetSharePathList();
        // Names and paths are paired by position; if the lists differ in length, the surplus
        // entries are dropped.
        for (int i = 0; i < names.size() && i < paths.size(); ++i) {
            m_shareCombo->addItem(names.at(i), paths.at(i));
        }
    }
    // This lifts the block outright, as blockSignals does not nest. Callers therefore block again
    // around their own selection.
    m_shareCombo->blockSignals(false);
}

// Keeps the choice by path, not by index, because a refilled list may have another order or
// length. A share that is gone leaves no selection. Nothing is committed here, so a choice the
// user has not saved yet still counts as a change.
void ArchivingStoragePage::SlientUpdateCmbShared()
{
    const QString selected = m_shareCombo->currentIndex() < 0 ? QString() : m_shareCombo->currentData().toString();
    FillCmbShard();
    m_shareCombo->blockSignals(true);
    m_shareCombo->SelectByData(selected, -1);
    m_shareCombo->blockSignals(false);
    SlotUpdateSharePath();
    UpdateLimitSize();
}

// The first list sets the starting selection and commits it, so that filling the combo does not
// make the page dirty; later lists go to SlientUpdateCmbShared. In edit mode the list may come
// before Import: m_storedPath is then still empty, and Import makes the selection itself.
void ArchivingStoragePage::SlotUpdateCmbShared()
{
    if (m_shareFilled) {
        SlientUpdateCmbShared();
        return;
    }
    FillCmbShard();
    m_shareCombo->blockSignals(true);
    if (m_mgr && m_mgr->IsEdit()) {
        m_shareCombo->SelectByData(m_storedPath, -1);
        m_shareCombo->ValidateValue();
    } else {
        m_shareCombo->setCurrentIndex(m_shareCombo->count() > 0 ? 0 : -1);
    }
    m_shareCombo->blockSignals(false);
    m_shareCombo->CommitChange();
    SlotUpdateSharePath();
    UpdateLimitSize();
    // Set last, since it lifts the lock in IsLocked and stops showEvent from masking: by now
    // selection, label and size range are in place.
    m_shareFilled = true;
}

void ArchivingStoragePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shareFilled && m_mgr) {
        m_mgr->Mask();
        // The page can be shown several times before the list arrives; the unique connection keeps
        // UnMask from being connected once per show.
        connect(m_mgr, &ArchivingPageMgr::SigRecPageDataReady, m_mgr, &ArchivingPageMgr::UnMask,
                Qt::UniqueConnection);
        // A failed list must not leave the window masked; the page stays locked without it.
        if (ShareFolderInfo *shares = m_mgr->GetShareInfo()) {
            connect(shares, &ShareFolderInfo::SigRefreshFailed, m_mgr, &ArchivingPageMgr::UnMask, Qt::UniqueConnection);
        }
    }
    // The folder may be the task name, and nothing on this page is told when that name changes, so
    // each show reads it anew.
    SlotUpdateSharePath();
}

void ArchivingStoragePage::SlotTaskTypeChanged()
{
    // Hidden fields keep their values, and Export still writes them; IsDirty and IsLocked leave
    // them out by asking IsOneTime, not by visibility.
    const bool show = !IsOneTime();
    for (QWidget *widget : qAsConst(m_scheduledOnly)) {
        widget->setVisible(show);
    }
}

// Uses the first open recording window and creates one, on the screen under the cursor, only if
// there is none. Both casts give null for a window of another type, which ends in the log entry
// below.
void ArchivingStoragePage::SlotOpenRecAppStorageTab()
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_EVENT, 0);
    BorvAppWindow *app = open.isEmpty() ? nullptr : open.first();
    if (!app) {
        MainDialogBase *dialog = MainDialogBase::GetInstance();
        if (!dialog) {
            return;
        }
        app = qobject_cast<BorvAppWindow *>(
            windows->CreateApp(dialog->GetScreenByGlbPos(QCursor::pos()), APP_EVENT, 0, GetBaseWindow(this)));
    }
    auto *rec = qobject_cast<RecWidget *>(app);
    if (!rec) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "No recording app to show the storage tab");
        return;
    }
    rec->SwitchToStorageTab();
    rec->Show(nullptr);
}

// Nine digits are at most 999999999, below the int maximum of 2147483647, so toInt cannot
// overflow, while ten digits could. "30" and "030" give 30; "-5", "1.5" and an empty text give 0.
int ArchivingStoragePage::ReadLimit(const Json::Value &task, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(task, key);
    if (value.isString()) {
        const QString text = QString::fromStdString(JsonIn(task, key, ""));
        // Digits only, and few enough to fit: a sign, a space or a fraction is no limit.
        if (text.isEmpty() || text.size() > 9 ||
            std::any_of(text.begin(), text.end(), [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); })) {
            return 0;
        }
        return text.toInt();
    }
    return JsonIn(task, key, 0);
}

void ArchivingStoragePage::Import(const Json::Value &task)
{
    // Kept even if the share list is still missing; SlotUpdateCmbShared selects it on arrival.
    m_storedPath = QString::fromStdString(JsonIn(task, "storagePath", ""));
    if (m_shareFilled) {
        // The share list came first: the stored share is chosen now.
        m_shareCombo->blockSignals(true);
        m_shareCombo->SelectByData(m_storedPath, -1);
        m_shareCombo->blockSignals(false);
        m_shareCombo->ValidateValue();
        UpdateLimitSize();
    }
    m_customCheck->SetChecked(JsonIn(task, "blCustomFolder", false));
    m_folderEdit->setText(QString::fromStdString(JsonIn(task, "customFolder", "")));
    m_daysEdit->setText(QString::number(ReadLimit(task, "dayLimit")));
    m_sizeCheck->SetChecked(JsonIn(task, "blLimitBySize", false));
    m_sizeEdit->setText(QString::number(ReadLimit(task, "sizeLimitGB")));
    // A task without "blRotateFile" reads false and so selects the stop item, unlike a new task,
    // which starts on removal.
    m_actionCombo->SelectByData(JsonIn(task, "blRotateFile", false), 0);
    SlotUpdateCustomPath();
    // Must precede SlotUpdateEditLimitGb. With the limit off, that slot reverts the size field,
    // and a stored 50 not yet committed would fall back to the earlier value, such as 10.
    CommitChange();
    // Needed by hand: the share was selected with signals blocked, and setText does not emit
    // editingFinished.
    SlotUpdateSharePath();
    SlotUpdateEditLimitGb();
    SlotTaskTypeChanged();
}

Json::Value ArchivingStoragePage::Export() const
{
    Json::Value part(Json::objectValue);
    const bool custom = m_customCheck->IsChecked();
    part["storagePath"] =
        (m_shareCombo->currentIndex() < 0 ? QString() : m_shareCombo->currentData().toString()).toStdString();
    part["blCustomFolder"] = custom;
    // The field keeps its text when the box is cleared, so a name left there is held back from the
    // task.
    part["customFolder"] = custom ? m_folderEdit->text().toStdString() : std::string();
    part["blLimitBySize"] = m_sizeCheck->IsChecked();
    part["sizeLimitGB"] = m_sizeEdit->text().toStdString();
    part["blRotateFile"] = m_actionCombo->currentIndex() >= 0 && m_actionCombo->currentData().toBool();
    part["dayLimit"] = m_daysEdit->text().toStdString();
    return part;
}

bool ArchivingStoragePage::IsDirty()
{
    const bool custom = m_customCheck->IsDirty();
    const bool folder = m_folderEdit->IsDirty();
    const bool share = m_shareCombo->IsDirty();
    const bool days = m_daysEdit->IsDirty();
    bool rotation = false;
    // A one-time task ignores changes in its hidden fields, which would otherwise ask the user
    // about something not on view.
    if (!IsOneTime()) {
        rotation = m_sizeCheck->IsDirty() || m_sizeEdit->IsDirty() || m_actionCombo->IsDirty();
    }
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Custom:%d Folder:%d Share:%d Days:%d Rotation:%d", custom, folder,
             share, days, rotation);
    return custom || folder || share || days || rotation;
}

void ArchivingStoragePage::CommitChange()
{
    m_customCheck->CommitChange();
    m_folderEdit->CommitChange();
    m_shareCombo->CommitChange();
    m_daysEdit->CommitChange();
    m_sizeCheck->CommitChange();
    m_sizeEdit->CommitChange();
    m_actionCombo->CommitChange();
}

bool ArchivingStoragePage::IsLocked()
{
    // Without the host's share list there is no share to check the choice against.
    if (!m_shareFilled) {
        return true;
    }
    // Both fields are validated before the first return, so a bad folder name does not keep the
    // number of days from being checked.
    const bool folderLegal = m_folderEdit->Validate() == REASON_NONE;
    const bool daysLegal = m_daysEdit->Validate() == REASON_NONE;
    if (m_folderEdit->isEnabled() && !folderLegal) {
        return true;
    }
    if (!m_shareCombo->IsLegal() || !daysLegal) {
        return true;
    }
    // The size counts only while its limit is on, so a disabled field cannot hold the user on the
    // page.
    if (!IsOneTime() && m_sizeEdit->isEnabled() && m_sizeEdit->Validate() != REASON_NONE) {
        return true;
    }
    return false;
}
