/*
 * Lets the user choose where a time-lapse task records and when its old recordings are rotated,
 * and turns these choices into JSON and back. Import fills the entries from a task, refreshes what
 * depends on them and commits the result as the baseline for IsDirty; Export reads the entries
 * back. The share list arrives separately from the manager's store, so the stored path is kept
 * beside the combo box and stands in for it while nothing is selected. The manager also supplies
 * the task name and whether the task is one-time, which the page asks for at each use.
 */
#include "apps/timelapse/TimeLapseStoragePage.h"

#include <QCursor>
#include <QGridLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/recording/RecWidget.h"
#include "apps/timelapse/TimeLapsePageMgr.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "player/camera/ShareFolderInfo.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace TimeLapseStoragePageFile {

constexpr int kMinDays = 1;
constexpr int kMaxDays = 1825;

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TIME_LAPSE, key);
}

// Both field sets use this grid, so their labels and entries line up; the third column takes the
// spare width.
QGridLayout *Grid(QWidget *content)
{
    auto *grid = new FieldSetGridLayout(content);
    grid->setColumnMinimumWidth(0, Geometry(SKIN_TIME_LAPSE::STORAGE_FIELDSET_LABEL_WIDTH));
    grid->setColumnMinimumWidth(1, Geometry(SKIN_TIME_LAPSE::STORAGE_FIELDSET_EDIT_WIDTH));
    grid->setColumnStretch(2, 1);
    return grid;
}

}  // namespace TimeLapseStoragePageFile

TimeLapseStoragePage::TimeLapseStoragePage(QWidget *parent, TimeLapsePageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    // The widgets must exist before they are connected. Nothing set in InitUi reaches a slot
    // through these connections, which is why InitUi calls the update slots itself.
    InitUi();
    InitSignal();
}

void TimeLapseStoragePage::InitUi()
{
    using namespace TimeLapseStoragePageFile;
    const int labelWidth = Geometry(SKIN_TIME_LAPSE::STORAGE_FIELDSET_LABEL_WIDTH);

    m_storageSet = new BorvFieldSet(this);
    m_storageSet->SetTitle(StrTable::LoadStr(StrTable::time_lapse_storage_settings));
    auto *storage = new QWidget;
    QGridLayout *grid = Grid(storage);
    auto *shareLabel = new BorvWrapLabel(LoadStrColon(StrTable::camera_recording_storage), storage);
    shareLabel->setFixedWidth(labelWidth);
    m_shareCombo = new BorvComboBox(storage);
    m_shareCombo->SetEmptyText(QString());
    m_manageButton = new BorvButton(StrTable::LoadStr(StrTable::event_event_management), storage);
    m_folderCheck = new BorvWordWrapCheckBox(StrTable::LoadStr(StrTable::camera_camera_event_folder_custom), storage,
                                             false);
    m_folderCheck->setFixedWidth(labelWidth);
    m_folderEdit = new BorvLineEdit(storage, VTYPE_NAME, false, 32);
    m_pathLabel = new BorvElideLabel(storage);
    m_pathLabel->setTextFormat(Qt::RichText);
    grid->addWidget(shareLabel, 0, 0);
    grid->addWidget(m_shareCombo, 0, 1);
    grid->addWidget(m_manageButton, 0, 2, Qt::AlignLeft);
    grid->addWidget(m_folderCheck, 1, 0);
    grid->addWidget(m_folderEdit, 1, 1);
    grid->addWidget(m_pathLabel, 2, 0, 1, 3);
    InitFldset(m_storageSet, storage, true);
    // The folder entry gets its starting state before the path is built, because GetFolderPath
    // reads the box and the entry.
    SlotUpdateCustomPath();
    SlotUpdateSharePath();

    m_rotationSet = new BorvFieldSet(this);
    m_rotationSet->SetTitle(StrTable::LoadStr(StrTable::time_lapse_rotation_rules));
    auto *rotation = new QWidget;
    QGridLayout *rows = Grid(rotation);
    auto *daysLabel = new BorvWrapLabel(QStringLiteral("%1 (%2):").arg(StrTable::LoadStr(StrTable::camera_camera_rotate_by_date),
                                                                     StrTable::LoadStr(StrTable::camera_days)),
                                        rotation);
    daysLabel->setFixedWidth(labelWidth);
    m_daysEdit = new BorvLineEdit(rotation, VTYPE_NUMBER, false);
    m_daysEdit->SetIntRange(kMinDays, kMaxDays);
    m_daysEdit->setText(QStringLiteral("180"));
    m_sizeCheck = new BorvWordWrapCheckBox(QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::camera_camera_rotate_by_space),
                                                                      StrTable::LoadStr(StrTable::vtry_common_size_gb)),
                                           rotation, false);
    m_sizeCheck->setFixedWidth(labelWidth);
    m_sizeCheck->SetChecked(false);
    m_sizeEdit = new BorvLineEdit(rotation, VTYPE_NUMBER, false);
    // The entry has no range of its own yet; UpdateLimitSize sets one once a share with a positive
    // quota is selected.
    m_sizeEdit->setText(QStringLiteral("10"));
    auto *actionLabel = new BorvWrapLabel(LoadStrColon(StrTable::camera_rotation_condition), rotation);
    actionLabel->setFixedWidth(labelWidth);
    m_actionCombo = new BorvComboBox(rotation);
    // Each item carries the bool that Export writes as "blRotateFile" and Import selects by: true
    // removes old recordings, false stops. New items or another order must keep that data.
    m_actionCombo->addItem(StrTable::LoadStr(StrTable::camera_rotate_condition_remove), true);
    m_actionCombo->addItem(StrTable::LoadStr(StrTable::camera_rotate_condition_stop), false);
    m_actionCombo->setCurrentIndex(0);
    rows->addWidget(daysLabel, 0, 0);
    rows->addWidget(m_daysEdit, 0, 1);
    rows->addWidget(m_sizeCheck, 1, 0);
    rows->addWidget(m_sizeEdit, 1, 1);
    rows->addWidget(actionLabel, 2, 0);
    rows->addWidget(m_actionCombo, 2, 1);
    InitFldset(m_rotationSet, rotation, true);
    // These are the widgets SlotUpdateTaskType hides for a one-time task. The days row is left out
    // because it applies to both kinds of task.
    m_scheduledOnly = {m_sizeCheck, m_sizeEdit, actionLabel, m_actionCombo};
    SlotUpdateEditLimitGb();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_storageSet);
    column->addWidget(m_rotationSet);
    column->addStretch(1);
}

void TimeLapseStoragePage::InitSignal()
{
    connect(m_manageButton, &QAbstractButton::clicked, this, &TimeLapseStoragePage::SlotOpenRecAppStorageTab);
    connect(m_shareCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TimeLapseStoragePage::SlotUpdateSharePath);
    connect(m_folderCheck, &BorvWordWrapCheckBox::SigToggled, this, &TimeLapseStoragePage::SlotUpdateCustomPath);
    // Qt runs slots in the order they were connected, so the entry already holds its new text when
    // this second slot builds the path from it.
    connect(m_folderCheck, &BorvWordWrapCheckBox::SigToggled, this, &TimeLapseStoragePage::SlotUpdateSharePath);
    connect(m_folderEdit, &QLineEdit::editingFinished, this, &TimeLapseStoragePage::SlotUpdateSharePath);
    connect(m_sizeCheck, &BorvWordWrapCheckBox::SigToggled, this, &TimeLapseStoragePage::SlotUpdateEditLimitGb);
}

bool TimeLapseStoragePage::IsScheduled() const
{
    // Without a manager the task counts as scheduled, so the size and action rows stay visible and
    // are checked.
    return !(m_mgr && m_mgr->IsOneTimeTask());
}

// Joins share, fixed folder and task folder. With share "/vol/rec" and the box ticked, the entry
// "Door" gives "/vol/rec/@TimeLapse/Door"; with the box clear, or ticked over an empty entry, the
// task name takes the place of "Door". The placeholder text in a disabled entry is never used.
// With no share selected the result starts at "/@TimeLapse/".
QString TimeLapseStoragePage::GetFolderPath() const
{
    const QString folder = m_folderCheck->IsChecked() && !m_folderEdit->text().isEmpty()
                               ? m_folderEdit->text()
                               : (m_mgr ? m_mgr->GetTaskName() : QString());
    const QString share = m_shareCombo->currentIndex() < 0 ? QString() : m_shareCombo->currentData().toString();
    return share + QStringLiteral("/@TimeLapse/") + folder;
}

void TimeLapseStoragePage::SlotUpdateSharePath()
{
    // The path holds the server's share path and typed names: escaped before it becomes rich text.
    const QString path = QStringLiteral("<B>") + GetFolderPath().toHtmlEscaped() + QStringLiteral("</B>");
    m_pathLabel->setText(StrTable::LoadStr(StrTable::camera_share_location).replace(QStringLiteral("{0}"), path));
}

void TimeLapseStoragePage::SlotUpdateTaskType()
{
    const bool scheduled = IsScheduled();
    for (QWidget *widget : m_scheduledOnly) {
        widget->setVisible(scheduled);
    }
    m_rotationSet->updateGeometry();
}

void TimeLapseStoragePage::FillCmbShared()
{
    // Clearing and refilling change the current index, and each change would rebuild the path
    // label from a half-filled list. Callers therefore choose the selection and refresh the label
    // themselves.
    const QSignalBlocker blocker(m_shareCombo);
    m_shareCombo->clear();
    ShareFolderInfo *shares = m_mgr ? m_mgr->GetShareInfo() : nullptr;
    if (!shares) {
        return;
    }
    const QList<QString> names = shares->GetDisplayNameList();
    const QList<QString> paths = shares->GetSharePathList();
    // Stops at the shorter list, so three names with two paths give two items. No entry is
    // skipped, which keeps an item's index equal to the share's index in the store;
    // UpdateLimitSize relies on that.
    for (int i = 0; i < names.size() && i < paths.size(); ++i) {
        m_shareCombo->addItem(names.at(i), paths.at(i));
    }
}

void TimeLapseStoragePage::SlotUpdateCmbShared()
{
    if (m_sharesLoaded) {
        SlientUpdateCmbShared();
        return;
    }
    FillCmbShared();
    if (m_mgr && m_mgr->IsEdit()) {
        // A stored share that is not listed leaves the selection empty instead of moving the task
        // to another share; Export and IsLocked then fall back to m_storedPath.
        m_shareCombo->SelectByData(m_storedPath, -1);
    } else {
        m_shareCombo->setCurrentIndex(m_shareCombo->count() > 0 ? 0 : -1);
    }
    // The selection was made by the page, not the user, so it becomes the baseline and does not
    // count as a change.
    m_shareCombo->CommitChange();
    SlotUpdateSharePath();
    UpdateLimitSize();
    m_sharesLoaded = true;
}

void TimeLapseStoragePage::SlientUpdateCmbShared()
{
    // The choice has to be read before the refill, which clears the list. It is found again by
    // path, since its index may differ in the new list.
    const QString chosen = m_shareCombo->currentIndex() < 0 ? QString() : m_shareCombo->currentData().toString();
    FillCmbShared();
    // The blocker inside FillCmbShared ended with that call, so restoring the selection needs its
    // own. The label and the size range are then refreshed once by hand.
    const QSignalBlocker blocker(m_shareCombo);
    m_shareCombo->SelectByData(chosen, -1);
    SlotUpdateSharePath();
    UpdateLimitSize();
}

void TimeLapseStoragePage::UpdateLimitSize()
{
    ShareFolderInfo *shares = m_mgr ? m_mgr->GetShareInfo() : nullptr;
    const int quota = shares && m_shareCombo->currentIndex() >= 0 ? shares->GetShareVolSize(m_shareCombo->currentIndex())
                                                                   : 0;
    // A quota of 500 gives the range 1 to 500. With no store, no selection or a quota of zero or
    // less, the previous range stays, as 1 to 0 would hold no value.
    if (quota > 0) {
        m_sizeEdit->SetIntRange(1, quota);
    }
}

// Ticking the box brings back the name from the last Import, which is empty for a new task;
// clearing it shows the placeholder in a disabled entry. Code that reads the entry must check the
// box first, or it takes the placeholder for a folder name.
void TimeLapseStoragePage::SlotUpdateCustomPath()
{
    if (m_folderCheck->IsChecked()) {
        m_folderEdit->setEnabled(true);
        m_folderEdit->setText(m_storedFolder);
    } else {
        m_folderEdit->setEnabled(false);
        m_folderEdit->setText(StrTable::LoadStr(StrTable::time_lapse_same_as_task_name));
    }
}

void TimeLapseStoragePage::SlotUpdateEditLimitGb()
{
    m_sizeEdit->setEnabled(m_sizeCheck->IsChecked());
}

void TimeLapseStoragePage::SlotOpenRecAppStorageTab()
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    // An open recordings window is reused. The cast gives null for a window of another class, and
    // one is then created on the screen under the cursor.
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_EVENT, 0);
    RecWidget *recordings = open.isEmpty() ? nullptr : qobject_cast<RecWidget *>(open.first());
    if (!recordings) {
        MainDialogBase *main = GetMainDialog();
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        recordings = qobject_cast<RecWidget *>(
            windows->CreateApp(screen, APP_EVENT, 0, GetBaseWindow(parentWidget() ? parentWidget() : this)));
    }
    if (!recordings) {
        return;
    }
    recordings->SwitchToStorageTab();
    recordings->Show(nullptr);
}

void TimeLapseStoragePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The mask is lifted by the manager's own data-ready signal. Once SlotUpdateCmbShared has set
    // m_sharesLoaded, showing the page no longer masks.
    if (!m_sharesLoaded && m_mgr) {
        m_mgr->Mask();
        connect(m_mgr, &TimeLapsePageMgr::SigRecPageDataReady, m_mgr, &TimeLapsePageMgr::UnMask);
    }
}

void TimeLapseStoragePage::Import(const Json::Value &task)
{
    m_storedPath = QString::fromStdString(JsonIn(task, "storagePath", ""));
    m_folderCheck->SetChecked(JsonIn(task, "blCustomFolder", false));
    m_storedFolder = QString::fromStdString(JsonIn(task, "customFolder", ""));
    m_folderEdit->setText(m_storedFolder);
    m_daysEdit->setText(QString::number(TimeLapseUtils::ReadCount(task, "dayLimit", 0)));
    m_sizeCheck->SetChecked(JsonIn(task, "blLimitBySize", false));
    m_sizeEdit->setText(QString::number(TimeLapseUtils::ReadCount(task, "sizeLimitGB", 0)));
    // A task without "blRotateFile" reads as false and so selects the stop item.
    m_actionCombo->SelectByData(JsonIn(task, "blRotateFile", false), -1);
    // Called directly so that the entries are right even if no box changed state above. The folder
    // slot comes before the path slot, which reads its result.
    SlotUpdateCustomPath();
    SlotUpdateSharePath();
    SlotUpdateEditLimitGb();
    // The visible rows follow the type the manager reports now, not a field of the task, so the
    // manager must know the type before Import runs.
    SlotUpdateTaskType();
    // Has to come last: whatever the entries hold here is what IsDirty compares with later.
    CommitChange();
}

Json::Value TimeLapseStoragePage::Export() const
{
    Json::Value part(Json::objectValue);
    // A task whose folder the share list does not (or not yet) hold keeps the server's path: an
    // empty path would move its recordings nowhere.
    part["storagePath"] =
        (m_shareCombo->currentIndex() < 0 ? m_storedPath : m_shareCombo->currentData().toString()).toStdString();
    part["blCustomFolder"] = m_folderCheck->IsChecked();
    // With the box clear the entry holds the placeholder, so an empty name goes out instead.
    part["customFolder"] = m_folderCheck->IsChecked() ? m_folderEdit->text().toStdString() : std::string();
    part["blLimitBySize"] = m_sizeCheck->IsChecked();
    part["sizeLimitGB"] = m_sizeEdit->text().toStdString();
    part["blRotateFile"] = m_actionCombo->currentIndex() < 0 ? false : m_actionCombo->currentData().toBool();
    // The page has no switch for the date limit, so it is always on, with the days entry as its
    // value.
    part["blLimitByDate"] = true;
    part["dayLimit"] = m_daysEdit->text().toStdString();
    return part;
}

bool TimeLapseStoragePage::IsDirty()
{
    if (m_shareCombo->IsDirty() || m_folderCheck->CheckBox()->IsDirty() || m_folderEdit->IsDirty() ||
        m_daysEdit->IsDirty()) {
        return true;
    }
    // For a one-time task these rows are hidden, and a difference in them would be one the user
    // can neither see nor undo.
    return IsScheduled() && (m_sizeCheck->CheckBox()->IsDirty() || m_sizeEdit->IsDirty() || m_actionCombo->IsDirty());
}

void TimeLapseStoragePage::CommitChange()
{
    m_shareCombo->CommitChange();
    m_folderCheck->CheckBox()->CommitChange();
    m_folderEdit->CommitChange();
    m_daysEdit->CommitChange();
    m_sizeCheck->CheckBox()->CommitChange();
    m_sizeEdit->CommitChange();
    m_actionCombo->CommitChange();
}

bool TimeLapseStoragePage::IsLocked()
{
    // A disabled folder entry holds the placeholder text, which is no name to check.
    const bool folder = !m_folderCheck->IsChecked() || m_folderEdit->Validate() == REASON_NONE;
    const bool days = m_daysEdit->Validate() == REASON_NONE;
    bool size = true;
    // A size entry whose box is clear is disabled, so an illegal number left in it must not lock
    // the page.
    if (IsScheduled() && m_sizeCheck->IsChecked()) {
        size = m_sizeEdit->Validate() == REASON_NONE;
    }
    // A new task needs a share to record into.
    const bool share = m_shareCombo->currentIndex() >= 0 || !m_storedPath.isEmpty();
    // An edited task whose share is not listed still passes on its stored path, the same one
    // Export would send.
    return !(folder && days && size && share);
}
