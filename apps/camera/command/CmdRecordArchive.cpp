/*
 * Manages where a camera's recordings are stored, how folder and files are named, and when old
 * recordings are rotated out. Clear has to run before Select, since Select appends shares to the
 * box without emptying it. Select writes defaults or saved values with signals blocked and commits
 * the saved names, which the folder and prefix Enable commands can later restore through Revert.
 * While a saved camera is being edited, a reload of the model's defaults leaves the rotation
 * settings alone, and Clear and Select both have to keep to that.
 */
#include "apps/camera/command/CmdRecordArchive.h"

#include <QMetaObject>

#include <algorithm>
#include <vector>

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/ShareFolderInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdRecordArchiveFile {

// The share with exactly this name is sorted to the top of the list; the other shares follow by
// name.
const QString kArchiveDefaultShare = QStringLiteral("wardex");
// Written together with the size below for a camera that is not being edited. The day limit starts
// switched off, so this value waits in a disabled entry until the user turns it on.
const QString kArchiveDefaultDays = QStringLiteral("30");
const QString kArchiveDefaultSize = QStringLiteral("10");

// Checked by Clear and Select through the framework. The folder and prefix switches and the share
// box are not in this list, so the null tests after the lookups are what catches those.
const QList<CAMERA_EDITOR_IDX> kArchiveFieldList{EDITOR_IDX_RECORD_FOLDER,    EDITOR_IDX_RECORD_PREFIX,
                                                 EDITOR_IDX_KEEP_DAYS_ENABLE, EDITOR_IDX_KEEP_DAYS,
                                                 EDITOR_IDX_KEEP_SIZE_ENABLE, EDITOR_IDX_KEEP_SIZE};

// Looks a field up as the widget type the caller expects. A missing widget and one of another type
// both give null.
template <typename T>
T *ArchiveField(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

// A saved camera's editor re-reading the model's defaults keeps the rotation the user has.
bool ArchiveKeepsRotation(const CamEditCmdParams &params)
{
    // Both conditions are needed. A saved camera read from its own record gives false, so Clear
    // empties the rotation fields and Select then writes the saved ones. A new camera with the
    // model's defaults gives false as well.
    return params.editorType == CAM_EDITOR_EDIT && params.capSource == CMD_SOURCE_CAP_INFO;
}

void ArchiveSetText(BorvLineEdit *edit, const QString &text)
{
    edit->setText(text);
    // Shows the beginning of a text that is longer than the field, since setting a text leaves the
    // cursor at its end.
    edit->setCursorPosition(0);
}

// The shared shape of the folder and prefix switches: the entry enabled by its switch, "Same as
// the camera's name" while disabled, else the saved value (restored through Revert) when the
// saved camera customizes it, or the camera name.
void ArchiveEnableNamed(BorvLineEdit *name, BorvCheckBox *enable, BorvLineEdit *field, bool fromCamera,
                        bool savedCustom)
{
    // The switch is read as it stands now, so it has to be set before this is called; Select does
    // that when it fills the page.
    const bool on = enable->isChecked();
    field->setEnabled(on);
    if (!on) {
        // The placeholder text is no folder name: a field the user cannot type in is not
        // checked (and never framed as invalid).
        field->setText(StrTable::LoadStr(StrTable::camera_camera_align_name));
        field->SetStatus(true, QString(), false);
        return;
    }
    // Revert goes back to the text that Select committed from the saved camera. For a saved folder
    // "Door" with its switch on, turning the switch off and on again brings "Door" back; without a
    // saved custom value the camera's name is used instead.
    if (fromCamera && savedCustom)
        field->Revert();
    else
        field->setText(name->text());
    // The callers hold the field's signals blocked, so the check is asked for directly. It also
    // replaces the valid status that was forced while the field was disabled.
    field->Validate();
}

}  // namespace CmdRecordArchiveFile

using namespace CmdRecordArchiveFile;

// Orders by the first tuple element, the share name, and puts the default share ahead of all
// others. The names "beta", "wardex" and "alpha" come out as "wardex", "alpha", "beta".
bool ShareFolderCompareByName(const std::tuple<QString, QString, QString> &a,
                              const std::tuple<QString, QString, QString> &b)
{
    const QString &left = std::get<0>(a);
    const QString &right = std::get<0>(b);
    // With neither name being the default this is a plain QString comparison by character code, so
    // upper case sorts before lower case: "Zoo" comes before "alpha".
    if (left != kArchiveDefaultShare && right != kArchiveDefaultShare)
        return left < right;
    // Two default names compare as false in both directions. std::sort needs this, as its
    // comparison must never place an element before an equal one.
    return left == kArchiveDefaultShare && right != kArchiveDefaultShare;
}

// ---- Clear ---------------------------------------------------------------------------------

CmdRecordArchiveClear::CmdRecordArchiveClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_RECORD_ARCHIVE)
{
}

// Nothing is changed until all nine widgets have been found, so an aborted run never leaves the
// page half emptied.
void CmdRecordArchiveClear::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kArchiveFieldList)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear record archive command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *folder = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_RECORD_FOLDER);
    auto *prefix = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_RECORD_PREFIX);
    auto *daysEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_KEEP_DAYS_ENABLE);
    auto *days = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_KEEP_DAYS);
    auto *sizeEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_KEEP_SIZE_ENABLE);
    auto *size = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_KEEP_SIZE);
    auto *folderEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_RECORD_FOLDER_ENABLE);
    auto *prefixEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_RECORD_PREFIX_ENABLE);
    auto *share = ArchiveField<BorvComboBox>(edit, EDITOR_IDX_RECORD_STORAGE);
    // Checks widget types as well as presence, and covers the three fields that the framework
    // check above does not name.
    if (!folder || !prefix || !daysEnable || !days || !sizeEnable || !size || !folderEnable ||
        !prefixEnable || !share) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear record archive command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear record archive command start");
    QList<QObject *> blocked{folder, prefix,       daysEnable,   days, sizeEnable,
                             size,   folderEnable, prefixEnable, share};
    // Without this, unchecking a switch or emptying the box would set off the page's reactions
    // while other fields still hold old values.
    BorvSignalBlocker blocker(blocked);
    folderEnable->setChecked(false);
    folder->clear();
    prefixEnable->setChecked(false);
    prefix->clear();
    // Removes the items and not just the selection. Select adds all shares anew, so skipping this
    // would list each of them twice.
    share->clear();
    // The counterpart is in SelectFromCapInfo, which writes no rotation values for an edited
    // camera. Emptying them here in that case would lose them, as nothing would fill them in
    // again.
    if (!ArchiveKeepsRotation(params)) {
        daysEnable->setChecked(false);
        days->clear();
        sizeEnable->setChecked(false);
        size->clear();
    }
}

// ---- Select --------------------------------------------------------------------------------

CmdRecordArchiveSelect::CmdRecordArchiveSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_RECORD_ARCHIVE)
{
}

// Adds the shares to whatever the box already holds. Without share information or without a box it
// does nothing, and the list stays as it is.
void CmdRecordArchiveSelect::AddShareFolderItems(ShareFolderInfo *info)
{
    if (!info || !m_share)
        return;
    const QList<QString> texts = info->GetDisplayNameList();
    const QList<QString> paths = info->GetSharePathList();
    const QList<QString> names = info->GetShareFolderNameList();
    // The three lists are parallel, with one share per position. Taking the shortest length keeps
    // at() within range: sizes 3, 3 and 2 give two shares, and the third is dropped.
    const int count = std::min({texts.size(), paths.size(), names.size()});
    // Each tuple holds name, display text and path in that order. The comparison relies on the
    // name being first.
    std::vector<std::tuple<QString, QString, QString>> shares;
    shares.reserve(count);
    for (int i = 0; i < count; ++i)
        shares.emplace_back(names.at(i), texts.at(i), paths.at(i));
    // Sorting whole tuples keeps the text and path of a share together. Shares with equal names
    // may end up in either order.
    std::sort(shares.begin(), shares.end(), ShareFolderCompareByName);
    // The user sees the display text, while the path is stored as item data. SelectFromCamInfo
    // searches by that path, and the path label shows it.
    for (const auto &share : shares)
        m_share->addItem(std::get<1>(share), std::get<2>(share));
}

void CmdRecordArchiveSelect::Execute(const CamEditCmdParams &params)
{
    // Reset first so that an aborted run leaves no editor from an earlier one behind.
    m_edit = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kArchiveFieldList)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select record archive command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    m_folder = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_RECORD_FOLDER);
    m_prefix = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_RECORD_PREFIX);
    m_daysEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_KEEP_DAYS_ENABLE);
    m_days = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_KEEP_DAYS);
    m_sizeEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_KEEP_SIZE_ENABLE);
    m_size = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_KEEP_SIZE);
    m_folderEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_RECORD_FOLDER_ENABLE);
    m_prefixEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_RECORD_PREFIX_ENABLE);
    m_share = ArchiveField<BorvComboBox>(edit, EDITOR_IDX_RECORD_STORAGE);
    // The path label is needed by Select only; Clear does not look it up.
    m_sharePath = ArchiveField<BorvElideLabel>(edit, EDITOR_IDX_RECORD_STORAGE_INFO);
    // All ten members must be set from here on, because the two branches use them without further
    // tests.
    if (!m_folder || !m_prefix || !m_daysEnable || !m_days || !m_sizeEnable || !m_size || !m_folderEnable ||
        !m_prefixEnable || !m_share || !m_sharePath) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select record archive command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select record archive command start");
    // Set only once every field is known to exist; the two branches reach the share list and the
    // camera data through it.
    m_edit = edit;
    {
        QList<QObject *> blocked{m_folder, m_prefix,       m_daysEnable,   m_days,  m_sizeEnable,
                                 m_size,   m_folderEnable, m_prefixEnable, m_share, m_sharePath};
        // Covers both the filling and the queuing of the calls below, and ends with this scope.
        BorvSignalBlocker blocker(blocked);
        SwitchDataSource(
            params.capSource, [this, &params] { SelectFromCapInfo(params); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
        // Delivered after the run, when the blockers are gone: the page checks the share and the
        // size limit then.
        QMetaObject::invokeMethod(m_share, "currentIndexChanged", Qt::QueuedConnection,
                                  Q_ARG(int, m_share->currentIndex()));
        // Both calls are queued even if the chosen branch gave up early, so the page runs its
        // checks on whatever the fields hold then.
        QMetaObject::invokeMethod(m_size, "editingFinished", Qt::QueuedConnection);
    }
    // The field pointers are not cleared, but every run looks them up again before it uses them.
    m_edit = nullptr;
}

// Fills the page for a model's defaults. Folder and prefix start with the camera's name and their
// switches off, so the name field has to be filled before this runs.
void CmdRecordArchiveSelect::SelectFromCapInfo(const CamEditCmdParams &params)
{
    if (!CheckEditors({EDITOR_IDX_NAME})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select record folder from cap info abort");
        return;
    }
    auto *name = ArchiveField<BorvLineEdit>(m_edit, EDITOR_IDX_NAME);
    // A name field of another type counts as an empty name and does not stop the command.
    const QString camName = name ? name->text() : QString();
    m_folderEnable->setChecked(false);
    ArchiveSetText(m_folder, camName);
    m_prefixEnable->setChecked(false);
    ArchiveSetText(m_prefix, camName);
    // Expects a box that has been emptied, as the shares are appended.
    AddShareFolderItems(m_edit->GetShareFolderInfo());
    m_share->ValidateValue();
    // No index is set in this branch, so the label follows the item that is current once the box
    // has been filled. With no current item the data is invalid and the label becomes empty.
    m_sharePath->setText(m_share->currentData().toString());
    // An edited camera keeps its rotation fields, which Clear also spared. Otherwise the day limit
    // is off with 30 and the size limit is on with 10.
    if (params.editorType != CAM_EDITOR_EDIT) {
        m_daysEnable->setChecked(false);
        ArchiveSetText(m_days, kArchiveDefaultDays);
        m_sizeEnable->setChecked(true);
        ArchiveSetText(m_size, kArchiveDefaultSize);
    }
}

// Restores the page from the saved recording settings. Without camera data nothing is written, and
// the fields stay as Clear left them.
void CmdRecordArchiveSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select record archive from cam info abort");
        return;
    }
    // A reference into the camera record, so the record must not be replaced while this method
    // runs.
    const CamRecInfo &rec = m_edit->GetCamInfo()->GetCamRecInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Record folder: '%d' '%s', Record prefix: '%d', '%s'",
             rec.setRecFolder ? 1 : 0, qUtf8Printable(rec.recFolder), rec.setEvtPrefix ? 1 : 0,
             qUtf8Printable(rec.evtPrefix));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Rotate by day: '%d' '%s', Rotate by space: '%d', '%s'",
             rec.rotByDate ? 1 : 0, qUtf8Printable(rec.rotDays), rec.rotBySpace ? 1 : 0,
             qUtf8Printable(rec.rotSpace));
    // Empty values are reported here and in the next three tests but do not stop the run; they are
    // written to the fields like any others.
    if (rec.recFolder.isEmpty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Record folder from cam info is empty");
    if (rec.evtPrefix.isEmpty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Record prefix from cam info is empty");
    if (rec.rotDays.isEmpty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Rotate by day from cam info is empty");
    if (rec.rotSpace.isEmpty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Rotate by space from cam info is empty");
    m_folderEnable->setChecked(rec.setRecFolder);
    m_folder->setText(rec.recFolder);
    // Makes the saved folder the value that Revert returns to. Without the commit, turning the
    // folder switch off and on again could not bring the saved folder back. The prefix below is
    // treated the same way.
    m_folder->CommitChange();
    m_folder->setCursorPosition(0);
    m_prefixEnable->setChecked(rec.setEvtPrefix);
    m_prefix->setText(rec.evtPrefix);
    m_prefix->CommitChange();
    m_prefix->setCursorPosition(0);
    m_daysEnable->setChecked(rec.rotByDate);
    // The day and size limits are not committed, since their Enable command only switches the
    // entries and never replaces their text.
    ArchiveSetText(m_days, rec.rotDays);
    m_sizeEnable->setChecked(rec.rotBySpace);
    ArchiveSetText(m_size, rec.rotSpace);
    // The shares must be in the box before the search below can find the saved one.
    AddShareFolderItems(m_edit->GetShareFolderInfo());
    // Stays -1 when the saved path is no longer among the shares. Nothing is selected then, rather
    // than silently moving the camera to a different share.
    int current = -1;
    for (int i = 0; i < m_share->count(); ++i) {
        // Compared by path, the item data, and not by the text the user sees. The comparison is
        // exact, including upper and lower case.
        if (m_share->itemData(i).toString() == rec.recSharePath) {
            current = i;
            break;
        }
    }
    m_share->setCurrentIndex(current);
    // Read after the index is set, so the label shows the path of the selected share, or nothing
    // when the search failed.
    m_sharePath->setText(m_share->currentData().toString());
    // Comes last so that it judges the final selection, a missing share included.
    m_share->ValidateValue();
}

// ---- Enable and Show -----------------------------------------------------------------------

CmdRecordArchiveEnable::CmdRecordArchiveEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_NONE, CMD_WRITE_RECORD_ARCHIVE)
{
}

// Matches the day and size entries to their switches. The folder and prefix entries have commands
// of their own, even though their fields are checked here too. The run's parameters make no
// difference.
void CmdRecordArchiveEnable::Execute(const CamEditCmdParams &)
{
    const QList<CAMERA_EDITOR_IDX> fields{EDITOR_IDX_NAME,          EDITOR_IDX_RECORD_FOLDER_ENABLE,
                                          EDITOR_IDX_RECORD_FOLDER, EDITOR_IDX_RECORD_PREFIX_ENABLE,
                                          EDITOR_IDX_RECORD_PREFIX, EDITOR_IDX_KEEP_DAYS_ENABLE,
                                          EDITOR_IDX_KEEP_DAYS,     EDITOR_IDX_KEEP_SIZE_ENABLE,
                                          EDITOR_IDX_KEEP_SIZE};
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(fields)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record archive command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *daysEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_KEEP_DAYS_ENABLE);
    auto *days = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_KEEP_DAYS);
    auto *sizeEnable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_KEEP_SIZE_ENABLE);
    auto *size = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_KEEP_SIZE);
    if (!daysEnable || !days || !sizeEnable || !size) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record archive command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record archive command start");
    QList<QObject *> blocked{daysEnable, days, sizeEnable, size};
    BorvSignalBlocker blocker(blocked);
    // Only the enabled state changes, and the number stays in the entry. After the defaults for a
    // new camera, days is disabled and still holds 30, while size is enabled with 10.
    days->setEnabled(daysEnable->isChecked());
    size->setEnabled(sizeEnable->isChecked());
}

CmdRecordArchiveShow::CmdRecordArchiveShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_RECORD_ARCHIVE)
{
}

// Hides the folder and prefix entries when several cameras are added in one go and shows them for
// every other editor type. The switches must exist, but only the two entries have their visibility
// set here.
void CmdRecordArchiveShow::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_RECORD_FOLDER_ENABLE, EDITOR_IDX_RECORD_FOLDER,
                                             EDITOR_IDX_RECORD_PREFIX_ENABLE, EDITOR_IDX_RECORD_PREFIX})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show record archive command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show record archive command start");
    const bool visible = params.editorType != CAM_EDITOR_BATCH_ADD;
    GetCameraEdit()->SetEditorVisible(EDITOR_IDX_RECORD_FOLDER, visible, {});
    GetCameraEdit()->SetEditorVisible(EDITOR_IDX_RECORD_PREFIX, visible, {});
}

// ---- Folder and prefix ---------------------------------------------------------------------

CmdRecordFolderEnable::CmdRecordFolderEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_NONE, CMD_WRITE_RECORD_FOLDER)
{
}

// Brings the folder entry in line with its switch. The data source decides whether a saved folder
// may be restored or the camera's name is used.
void CmdRecordFolderEnable::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_NAME, EDITOR_IDX_RECORD_FOLDER_ENABLE, EDITOR_IDX_RECORD_FOLDER})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record folder command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    // Kept in members for the two branches below. They are looked up anew on each run, so values
    // from an earlier run are never used.
    m_name = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_NAME);
    m_enable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_RECORD_FOLDER_ENABLE);
    m_field = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_RECORD_FOLDER);
    if (!m_name || !m_enable || !m_field) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record folder command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record folder command start");
    QList<QObject *> blocked{m_name, m_enable, m_field};
    // Lasts until the end of the method, so the changes made inside either branch are covered as
    // well.
    BorvSignalBlocker blocker(blocked);
    SwitchDataSource(
        params.capSource, [this] { EnableFromCapInfo(); }, [this] { EnableFromCamInfo(); },
        "Unhandled data source '%d'");
}

// The model has no saved folder, so with the switch on the entry takes the camera's name.
void CmdRecordFolderEnable::EnableFromCapInfo()
{
    ArchiveEnableNamed(m_name, m_enable, m_field, false, false);
}

void CmdRecordFolderEnable::EnableFromCamInfo()
{
    // Giving up here leaves the entry's text and enabled state untouched, even when the switch has
    // just changed.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record folder from cam info abort");
        return;
    }
    // The saved flag tells whether the camera was stored with a folder of its own. If it was not,
    // turning the switch on now starts from the camera's name.
    ArchiveEnableNamed(m_name, m_enable, m_field, true,
                       GetCameraEdit()->GetCamInfo()->GetCamRecInfo().setRecFolder);
}

CmdRecordPrefixEnable::CmdRecordPrefixEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_NONE, CMD_WRITE_RECORD_PREFIX)
{
}

// Follows the same steps as the folder command on the prefix switch and entry, so a change to one
// usually belongs in the other.
void CmdRecordPrefixEnable::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_NAME, EDITOR_IDX_RECORD_PREFIX_ENABLE, EDITOR_IDX_RECORD_PREFIX})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record prefix command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    m_name = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_NAME);
    m_enable = ArchiveField<BorvCheckBox>(edit, EDITOR_IDX_RECORD_PREFIX_ENABLE);
    m_field = ArchiveField<BorvLineEdit>(edit, EDITOR_IDX_RECORD_PREFIX);
    // Tests the widget types before anything is blocked or written; the branches use the three
    // pointers without checking them.
    if (!m_name || !m_enable || !m_field) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record prefix command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record prefix command start");
    QList<QObject *> blocked{m_name, m_enable, m_field};
    BorvSignalBlocker blocker(blocked);
    SwitchDataSource(
        params.capSource, [this] { EnableFromCapInfo(); }, [this] { EnableFromCamInfo(); },
        "Unhandled data source '%d'");
}

// Passing false twice rules out Revert, so a prefix committed earlier is not brought back in this
// case.
void CmdRecordPrefixEnable::EnableFromCapInfo()
{
    ArchiveEnableNamed(m_name, m_enable, m_field, false, false);
}

void CmdRecordPrefixEnable::EnableFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable record prefix from cam info abort");
        return;
    }
    // Uses the prefix's own saved flag, independent of the folder's: a camera may restore a saved
    // prefix while its folder falls back to the camera's name.
    ArchiveEnableNamed(m_name, m_enable, m_field, true,
                       GetCameraEdit()->GetCamInfo()->GetCamRecInfo().setEvtPrefix);
}
