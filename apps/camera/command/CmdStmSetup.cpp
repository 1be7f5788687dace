/*
 * Fills the three stream profile boxes in steps: one command empties them, one offers the same
 * stream list in each, and one makes the allocated stream current. Clearing is separate because
 * loading only appends, so a load without a clear before it would leave the old items in front of
 * the new ones. Selecting matches item texts, so it relies on the loaded items being named through
 * CamCapUtils::MapStreamNo. The commands share no state except the boxes themselves, which each
 * run fetches again from the editor.
 */
#include "apps/camera/command/CmdStmSetup.h"

#include <algorithm>

#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

#include <memory>
#include <vector>

namespace {

// The order matters: position 0, 1 and 2 here pair with the record, live and mobile entries that
// the select command reads by the same index.
const QList<CAMERA_EDITOR_IDX> kStmSetupEditors{CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM,
                                                CAMERA_EDITOR_LOW_BANDWIDTH_STREAM};

// The three profile boxes, in editor order; empty unless all three are combo boxes.
QList<BorvComboBox *> Boxes(AbstractCameraEdit *edit)
{
    QList<BorvComboBox *> boxes;
    for (CAMERA_EDITOR_IDX index : kStmSetupEditors) {
        auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
        // One missing box discards those already found, so a caller gets three boxes or none, and
        // loops over the result then do nothing.
        if (!box)
            return {};
        boxes << box;
    }
    return boxes;
}

using Blockers = std::vector<std::unique_ptr<BorvSignalBlocker>>;

// Signals stay blocked only while the returned vector lives. Callers must keep it in a named local
// until their last change to the boxes; a discarded result would release the blocks at once.
Blockers Block(const QList<BorvComboBox *> &boxes)
{
    Blockers blockers;
    for (BorvComboBox *box : boxes)
        blockers.push_back(std::make_unique<BorvSignalBlocker>(box));
    return blockers;
}

void AddStream(BorvComboBox *box, int number)
{
    box->addItem(CamCapUtils::MapStreamNo(number), number);
}

}  // namespace

CmdStmSetupClear::CmdStmSetupClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_STREAM_SETUP)
{
}

void CmdStmSetupClear::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors(kStmSetupEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear stream setup abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear stream setup start");
    const QList<BorvComboBox *> boxes = Boxes(GetCameraEdit());
    const Blockers blockers = Block(boxes);
    for (BorvComboBox *box : boxes)
        box->clear();
}

CmdStmSetupLoad::CmdStmSetupLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_STREAM_SETUP)
{
}

void CmdStmSetupLoad::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckRuleEngine() || !CheckEditors(kStmSetupEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load stream setup abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load stream setup start");
    AbstractCameraEdit *edit = GetCameraEdit();
    const QList<BorvComboBox *> boxes = Boxes(edit);
    const Blockers blockers = Block(boxes);
    QList<int> streams = edit->GetDpCameraSelector()->GetStmList();
    QStringList numbers;
    for (int number : streams)
        numbers << QString::number(number);
    // Logged before the filter below, so the line shows the numbers exactly as the rule engine
    // gave them.
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Stream list = [%s]", qUtf8Printable(numbers.join(", ")));
    // Only the streams 1 to 6 are streams (a single-stream format is answered with 0): a number
    // outside them would be offered as "Stream 0".
    streams.erase(std::remove_if(streams.begin(), streams.end(), [](int number) { return number < 1 || number > 6; }),
                  streams.end());
    // Tested after the filter, so a list holding only invalid numbers also falls back: [0] becomes
    // [] and then [1].
    if (streams.isEmpty())
        streams << 1;
    for (int number : streams) {
        for (BorvComboBox *box : boxes)
            AddStream(box, number);
    }
}

CmdStmSetupSelect::CmdStmSetupSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_STREAM_SETUP, CMD_WRITE_STREAM_SETUP), m_source(source)
{
}

void CmdStmSetupSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors(kStmSetupEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stream setup abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stream setup start");
    m_edit = GetCameraEdit();
    m_boxes = Boxes(m_edit);
    if (m_boxes.size() == 3) {
        // Scoped to this block so that the signals are restored while the boxes are still listed
        // in m_boxes.
        const Blockers blockers = Block(m_boxes);
        SwitchDataSource(
            m_source, [&] { SelectStmAllocFromCapInfo(); }, [&] { SelectStmAllocFromCamInfo(); },
            "unhandled data source '%d'");
    }
    // Both members are valid only during a run. The two select methods use them unchecked, so they
    // must be called from Execute alone.
    m_edit = nullptr;
    m_boxes.clear();
}

void CmdStmSetupSelect::SelectStmAllocFromCapInfo()
{
    if (!CheckRuleEngine()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stm alloc from cap abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stm alloc from cap start");
    DpCameraSelector *selector = m_edit->GetDpCameraSelector();
    const int numbers[3] = {selector->GetRecordStm(), selector->GetLiveStm(), selector->GetMobileStm()};
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Selecting (Rec, Live, Mobile) = ('%d', '%d', '%d') from ui",
             numbers[0], numbers[1], numbers[2]);
    static const char *const kMissing[3] = {"Record stream text of no '%d' is not found in combo box",
                                            "Live stream text of no '%d' is not found in combo box",
                                            "Mobile stream text of no '%d' is not found in combo box"};
    for (int i = 0; i < 3; ++i) {
        // A negative result means the text was not found; it is logged and the remaining boxes are
        // still handled.
        if (m_boxes[i]->SelectByText(CamCapUtils::MapStreamNo(numbers[i]), -1) < 0)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, kMissing[i], numbers[i]);
    }
}

void CmdStmSetupSelect::SelectStmAllocFromCamInfo()
{
    // The editors ask for the saved allocation only while a saved camera is loaded; without one
    // there is nothing to read.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stm alloc from cam abort");
        return;
    }
    const CamVideoInfo &video = m_edit->GetCamInfo()->GetCamVideoInfo();
    // Copies, so the corrections below leave the saved camera's record unchanged.
    QList<QString> names = video.stmNoTexts;
    QList<int> saved = video.activeStmNo;
    // As in the stream list: only 1 to 6 are streams. A camera saved without its numbers (a
    // user-defined stream's are 0) uses its one stream, 1, never "Stream 0".
    for (int i = 0; i < names.size() && i < saved.size(); ++i) {
        if (saved[i] < 1 || saved[i] > 6) {
            // Number and name change together to keep item data and text in step: saved numbers 0,
            // 2, 9 become 1, 2, 1, with the first and third names replaced.
            saved[i] = 1;
            names[i] = CamCapUtils::MapStreamNo(1);
        }
    }
    if (names.size() < 3) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Stream list is invalid [%s]",
                 qUtf8Printable(QStringList(names).join(",")));
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Selecting (Rec, Live, Mobile) = ('%s', '%s', '%s') from ui",
             qUtf8Printable(names[0]), qUtf8Printable(names[1]), qUtf8Printable(names[2]));
    for (int i = 0; i < 3; ++i) {
        const QString &name = names[i];
        // The exact match keeps a stream already offered from being added twice; an empty name is
        // never added.
        if (!name.isEmpty() && m_boxes[i]->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            // The number list may be shorter than the name list, so the index is checked before it
            // is read.
            const int number = i < saved.size() ? saved[i] : 0;
            m_boxes[i]->addItem(name, number);
        }
    }
    // Runs after the missing names were appended, so that a saved stream outside the loaded list
    // can be selected too.
    for (int i = 0; i < 3; ++i)
        m_boxes[i]->SelectByText(names[i], -1);
}
