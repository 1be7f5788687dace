/*
 * Fills and arranges the setting panels of up to six video streams. The texts of the three profile
 * boxes name the streams in use, so those boxes must be selected before loading, selecting a new
 * camera's defaults, enabling or showing can find their panels. Loading appends the rule engine's
 * lists to boxes that clearing has emptied, and selecting then picks the engine's current values
 * or the saved camera's. Enabling depends on the loaded entries, showing on the engine's current
 * bitrate control. Changes are made with signals blocked, and selecting posts one editingFinished
 * per filled panel to be handled afterwards.
 */
#include "apps/camera/command/CmdStmProfile.h"

#include <QMetaObject>

#include <algorithm>
#include <functional>

#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace {

// Read by position in the journal line of ActiveStreams, which expects exactly these three in the
// order high, balanced, low.
const QList<CAMERA_EDITOR_IDX> kProfileBoxes{CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM,
                                             CAMERA_EDITOR_LOW_BANDWIDTH_STREAM};

// Streams are walked in ascending order, so that a stop at a missing field is repeatable.
QList<int> Ascending(const QSet<int> &set)
{
    // A QSet has no defined order, so the values are sorted before use.
    QList<int> list = set.values();
    std::sort(list.begin(), list.end());
    return list;
}

// This and the two names below are compared with the control values of the engine and of the saved
// camera, which must use the same wording as the string table.
QString Vbr()
{
    return StrTable::LoadStr(StrTable::camera_vbr);
}
QString Cbr()
{
    return StrTable::LoadStr(StrTable::camera_cbr);
}
QString Smart()
{
    return StrTable::LoadStr(StrTable::camera_smart_stream);
}

// The eight fields of one stream's panel (29 to 36).
struct Panel
{
    BorvComboBox *reso = nullptr;
    BorvComboBox *fps = nullptr;
    BorvComboBox *bitrate = nullptr;
    BorvComboBox *quality = nullptr;
    BorvComboBox *cbrList = nullptr;
    BorvLineEdit *cbrRange = nullptr;
    BorvLineEdit *maxBitrate = nullptr;
    BorvLineEdit *avgBitrate = nullptr;

    // Lists the fields for BlockScope and Complete; a field added to the panel must be added here
    // too, or it is neither tested nor blocked.
    QList<QObject *> All() const
    {
        return {reso, fps, bitrate, quality, cbrList, cbrRange, maxBitrate, avgBitrate};
    }
    // Required before selecting, which writes to the fields without further null tests.
    bool Complete() const
    {
        const QList<QObject *> all = All();
        return std::all_of(all.begin(), all.end(), [](QObject *o) { return o != nullptr; });
    }
};

// Takes the fields as they are: a missing one stays null, and the callers decide whether that ends
// the run or skips the stream.
Panel FetchPanel(CmdStmProfileBase &cmd, int n)
{
    Panel p;
    p.reso = cmd.GetStmReso(n);
    p.fps = cmd.GetStmFps(n);
    p.bitrate = cmd.GetStmBitRate(n);
    p.quality = cmd.GetStmQuality(n);
    p.cbrList = cmd.GetStmCbrList(n);
    p.cbrRange = cmd.GetStmCbrRange(n);
    p.maxBitrate = cmd.GetStmMaxBitrate(n);
    p.avgBitrate = cmd.GetStmAverageBitrate(n);
    return p;
}

// Blocks the signals of a set of widgets and gives each its previous state back.
class BlockScope
{
public:
    // Stores the previous state beside each widget, with false as placeholder for a null, so that
    // both lists keep the same indexes. A widget must not be listed twice: the second entry would
    // record true, and the destructor would leave it blocked.
    explicit BlockScope(const QList<QObject *> &objects) : m_objects(objects)
    {
        for (QObject *o : m_objects)
            m_states << (o ? o->blockSignals(true) : false);
    }
    ~BlockScope()
    {
        // Restoring instead of plainly unblocking keeps a widget silent that was already blocked
        // when the scope began.
        for (int i = 0; i < m_objects.size(); ++i) {
            if (m_objects[i])
                m_objects[i]->blockSignals(m_states[i]);
        }
    }

private:
    QList<QObject *> m_objects;
    QList<bool> m_states;
};

// Text and item data are the same string, which lets the callers select such an entry by either of
// them.
void AppendSame(BorvComboBox *box, const QStringList &values)
{
    for (const QString &value : values)
        box->addItem(value, value);
}

void AppendIfMissing(BorvComboBox *box, const QString &value)
{
    // An empty value adds nothing, so a camera without the setting gets no blank entry. The
    // comparison respects case: "1080P" is added beside an existing "1080p".
    if (!value.isEmpty() && box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        box->addItem(value, value);
}

// Both fields must exist, which the callers ensure with Panel::Complete.
void SetTextAndPostFinished(const Panel &p, const QString &bitrate, const QString &average)
{
    // The constant bitrate goes into the maximum field as well, whatever bitrate control is
    // selected.
    p.maxBitrate->setText(bitrate);
    p.avgBitrate->setText(average);
    // Delivered after the run, when the field's signals are unblocked again.
    QMetaObject::invokeMethod(p.maxBitrate, "editingFinished", Qt::QueuedConnection);
}

}  // namespace

// ---- Base -------------------------------------------------------------------------------------

CmdStmProfileBase::CmdStmProfileBase(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
                                     CAMERA_EDIT_COMMAND_WRITE_PRIORITY write)
    : AbstractCamEditCmd(type, read, write)
{
}

// The arguments carry what tells apart several editors of one index, such as the stream number.
// The result is null when the editor is missing or the widget is no BorvComboBox.
BorvComboBox *CmdStmProfileBase::GetComboBox(CAMERA_EDITOR_IDX index, QList<QVariant> args)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit is null");
        return nullptr;
    }
    return qobject_cast<BorvComboBox *>(edit->GetEditor(index, args));
}

// Works like GetComboBox for line edits, so null has the same two causes.
BorvLineEdit *CmdStmProfileBase::GetLineEdit(CAMERA_EDITOR_IDX index, QList<QVariant> args)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit is null");
        return nullptr;
    }
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(index, args));
}

void CmdStmProfileBase::SetVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit is null");
        return;
    }
    edit->SetEditorVisible(index, visible, args);
}

// Derives the set from the current texts of the profile boxes, not from the saved camera, so it
// follows a choice not yet saved.
QSet<int> CmdStmProfileBase::ActiveStreams()
{
    // An empty set makes the loops over active streams do nothing and makes the showing command
    // hide the six panels.
    if (!CheckCameraEdit() || !CheckEditors(kProfileBoxes))
        return {};
    QStringList texts;
    for (CAMERA_EDITOR_IDX index : kProfileBoxes) {
        BorvComboBox *box = GetComboBox(index, {});
        // A placeholder keeps three texts in the list, which the journal line below reads by
        // index.
        texts << (box ? box->currentText() : QString());
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "High, balanced, low = ('%s', '%s', '%s')",
             qUtf8Printable(texts[0]), qUtf8Printable(texts[1]), qUtf8Printable(texts[2]));
    QSet<int> streams;
    for (int n = 1; n <= 6; ++n) {
        const QString digits = QString::number(n);
        for (const QString &text : texts) {
            // Finds the digit anywhere in the text, so a box text may contain no other digit from
            // 1 to 6 than its stream number. "Stream 1", "Stream 2" and "Stream 2" give the set
            // {1, 2}.
            if (text.contains(digits))
                streams.insert(n);
        }
    }
    return streams;
}

QSet<int> CmdStmProfileBase::GetActiveStmNo()
{
    return ActiveStreams();
}

// The same set as GetActiveStmNo here; the showing command asks this one to choose the visible
// panels.
QSet<int> CmdStmProfileBase::GetShownStmNo()
{
    return ActiveStreams();
}

// ---- Clear ------------------------------------------------------------------------------------

CmdStmProfileClear::CmdStmProfileClear()
    : CmdStmProfileBase(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_STREAM_PROFILE)
{
}

void CmdStmProfileClear::Execute()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear stream profile start");
    // Walks the six panels rather than the active ones, so a stream that is no longer chosen loses
    // its entries too.
    for (int n = 1; n <= 6; ++n) {
        // The maximum and average fields are neither tested nor emptied here; selecting overwrites
        // them.
        const Panel p = FetchPanel(*this, n);
        const char *missing = !p.reso       ? "Reso combobox of index '%d' is null"
                              : !p.fps      ? "Fps combobox of index '%d' is null"
                              : !p.bitrate  ? "Bitrate combobox of index '%d' is null"
                              : !p.quality  ? "Quality combobox of index '%d' is null"
                              : !p.cbrList  ? "Cbr list combobox of index '%d' is null"
                              : !p.cbrRange ? "Cbr range lineedit of index '%d' is null"
                                            : nullptr;
        if (missing) {
            // The chosen text serves as the format string, so each one needs exactly one integer
            // marker for the stream number.
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, missing, n);
            // One incomplete panel does not keep the others from being cleared, unlike in loading.
            continue;
        }
        // Ends with each pass of the loop, so a panel's signals are back before the next panel is
        // handled.
        BlockScope block({p.reso, p.fps, p.bitrate, p.quality, p.cbrList, p.cbrRange});
        for (BorvComboBox *box : {p.reso, p.fps, p.bitrate, p.quality, p.cbrList}) {
            box->clear();
            box->setCurrentIndex(-1);
        }
        p.cbrRange->clear();
    }
}

// ---- Load -------------------------------------------------------------------------------------

CmdStmProfileLoad::CmdStmProfileLoad()
    : CmdStmProfileBase(CMD_TYPE_LOAD, CMD_READ_RULE_LIST, CMD_WRITE_STREAM_PROFILE)
{
}

void CmdStmProfileLoad::Execute()
{
    // The lists come from the rule engine, so it is tested before the selector is used.
    if (!CheckCameraEdit() || !CheckRuleEngine()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load cam stream profile abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load cam stream profile start");
    DpCameraSelector *selector = GetCameraEdit()->GetDpCameraSelector();
    // Panels of streams that no profile box names are not filled.
    const QList<int> streams = Ascending(GetActiveStmNo());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Active stream number size = '%d'", streams.size());
    for (int n : streams) {
        const Panel p = FetchPanel(*this, n);
        // The maximum field is left out of this test and may be null further down.
        const char *missing = !p.reso                       ? "Reso combobox is null at stream no '%d'"
                              : !p.fps                      ? "Fps combobox is null at stream no '%d'"
                              : !p.bitrate                  ? "Bit rate combobox is null at stream no '%d'"
                              : !p.quality                  ? "Quality combobox is null at stream no '%d'"
                              : (!p.cbrList || !p.cbrRange) ? "Cbr list combobox is null at stream no '%d'"
                                                            : nullptr;
        if (missing) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, missing, n);
            // Ends the whole run: with streams 1, 2 and 3 active and a field missing at 2, panel 1
            // is filled while 2 and 3 stay empty.
            return;
        }
        // The lists are asked per stream number, since two streams of one camera may offer
        // different values.
        const QStringList resos = selector->GetResoList(n);
        const QStringList fps = selector->GetFpsList(n);
        const QStringList bitrates = selector->GetBitRateList(n);
        const QStringList qualities = selector->GetQualityList(n);
        const QStringList cbrs = selector->GetCbrList(n);
        const QList<int> range = selector->GetCbrRange(n);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Reso list = '%s'", qUtf8Printable(resos.join(", ")));
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fps list = '%s'", qUtf8Printable(fps.join(", ")));
        // A bound the engine does not give prints as -1.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Bitrate ctrl list = '%s', Vbr quality list = '%s', Cbr list = '%s', Cbr range = (%d, %d)",
                 qUtf8Printable(bitrates.join(", ")), qUtf8Printable(qualities.join(", ")),
                 qUtf8Printable(cbrs.join(", ")), range.size() > 0 ? range[0] : -1,
                 range.size() > 1 ? range[1] : -1);

        // The first item added to an empty box becomes current and would be announced as a change;
        // the real choice is made by the selecting command.
        const auto fill = [](BorvComboBox *box, const std::function<void(BorvComboBox *)> &add) {
            box->blockSignals(true);
            add(box);
            box->blockSignals(false);
        };
        fill(p.reso, [&](BorvComboBox *box) { AppendSame(box, resos); });
        fill(p.fps, [&](BorvComboBox *box) { AppendSame(box, fps); });
        fill(p.bitrate, [&](BorvComboBox *box) { AppendSame(box, bitrates); });
        // Here text and data differ: the text is the mapped name for display, the data the raw
        // value that SelectVbr searches for.
        fill(p.quality, [&](BorvComboBox *box) {
            for (const QString &value : qualities)
                box->addItem(CamCapUtils::MapVideoQualityName(value), value);
        });
        fill(p.cbrList, [&](BorvComboBox *box) { AppendSame(box, cbrs); });
        // Without exactly two bounds the fields keep the range they had. The range set here is the
        // one SelectCbrRange reads back, so loading has to come before selecting.
        if (range.size() == 2) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Cbr range = [%d, %d]", range[0], range[1]);
            for (BorvLineEdit *edit : {p.cbrRange, p.maxBitrate}) {
                // Can only be true for the maximum field, because the range field passed the test
                // above.
                if (!edit)
                    continue;
                edit->blockSignals(true);
                edit->SetIntRange(range[0], range[1], true);
                edit->blockSignals(false);
            }
        }
    }
}

// ---- Select -----------------------------------------------------------------------------------

CmdStmProfileSelect::CmdStmProfileSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : CmdStmProfileBase(CMD_TYPE_SELECT, CMD_READ_STREAM_PROFILE, CMD_WRITE_STREAM_PROFILE), m_source(source)
{
}

void CmdStmProfileSelect::Execute()
{
    if (!CheckCameraEdit()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select cam stream profile abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select cam stream profile start");
    // The rule engine or the camera record is tested in the branch that needs it, so a saved
    // camera is selected without asking for the engine.
    SwitchDataSource(
        m_source, [&] { SelectFromCapInfo(); }, [&] { SelectFromCamInfo(); }, "Unhandled data source '%d'");
}

// With addIfMissing, a raw value unknown to the box is first added under its mapped name. The
// entry is then selected by that name, so two raw values with the same name would both select the
// first entry.
void CmdStmProfileSelect::SelectVbr(BorvComboBox *box, const QString &quality, const bool &addIfMissing)
{
    if (addIfMissing && box->findData(quality, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        box->addItem(CamCapUtils::MapVideoQualityName(quality), quality);
    if (box->SelectByText(CamCapUtils::MapVideoQualityName(quality), -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Quality '%s' not in quality combo box",
                 qUtf8Printable(quality));
}

// Adds a missing rate on request, then selects it by text; without addIfMissing an unknown rate is
// just logged.
void CmdStmProfileSelect::SelectCbrList(BorvComboBox *box, const QString &bitrate, const bool &addIfMissing)
{
    if (addIfMissing && box->findText(bitrate, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        box->addItem(bitrate, bitrate);
    if (box->SelectByText(bitrate, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Cbr value '%s' not in cbr list combo box",
                 qUtf8Printable(bitrate));
}

void CmdStmProfileSelect::SelectCbrRange(BorvLineEdit *edit, const QString &bitrate)
{
    // The text is handed to the field before it is tested, so a value outside the limits is logged
    // and not replaced.
    edit->setText(bitrate);
    bool ok = false;
    const int value = bitrate.toInt(&ok);
    const std::pair<int, int> range = edit->GetIntRange();
    // Both bounds belong to the range: with 64 to 8192, "8192" passes, while "8193", an empty text
    // or "2M" causes the warning.
    if (!ok || value < range.first || value > range.second)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Cbr value '%s' not in valid range of cbr range",
                 qUtf8Printable(bitrate));
}

// Takes the engine's current values, which come from the same selector as the loaded lists.
// Nothing is therefore added to a box: a value without an entry is logged.
void CmdStmProfileSelect::SelectFromCapInfo()
{
    if (!CheckRuleEngine()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stream profile from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stream profile from cap info start");
    DpCameraSelector *selector = GetCameraEdit()->GetDpCameraSelector();
    const QList<int> streams = Ascending(GetActiveStmNo());
    // Logged for the journal's sake; the loop below then has nothing to do.
    if (streams.isEmpty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "no active stream number");
    for (int n : streams) {
        const Panel p = FetchPanel(*this, n);
        if (!p.Complete()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING,
                     "Field editor needed by stream profile command not valid");
            // The next stream is still handled, so one incomplete panel costs no more than its own
            // values.
            continue;
        }
        const QString reso = selector->GetCurrentReso(n);
        const QString fps = selector->GetCurrentFps(n);
        // Not const, because the inner control of a smart stream may take its place below.
        QString ctrl = selector->GetCurrentBitRate(n);
        const QString smart = selector->GetCurrentSmartBitRate(n);
        const QString quality = selector->GetCurrentQuality(n);
        const QString cbr = selector->GetCurrentCbr(n);
        const QString avg = selector->GetCurrentAvgBitrate(n);
        const bool listCap = selector->GetCbrListCap(n);
        const bool rangeCap = selector->GetCbrRangeCap(n);
        VTRY_LOG(
            LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
            "Select stream = '%d' reso = '%s', fps = '%s', bitrate ctrl = '%s', smart bitrate ctrl = '%s'", n,
            qUtf8Printable(reso), qUtf8Printable(fps), qUtf8Printable(ctrl), qUtf8Printable(smart));
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Select vbr quality = '%s', cbr rate = '%s', average bitrate = '%s'",
                 qUtf8Printable(quality), qUtf8Printable(cbr), qUtf8Printable(avg));
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cbr list cap = '%d', range cap = '%d'", listCap ? 1 : 0,
                 rangeCap ? 1 : 0);
        // Lives until the end of this pass, so the selections stay silent, while the
        // editingFinished posted inside it arrives after the block is lifted.
        BlockScope block(p.All());
        if (p.reso->SelectByText(reso, -1) < 0)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Reso '%s' not in reso combo box",
                     qUtf8Printable(reso));
        if (p.fps->SelectByText(fps, -1) < 0)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fps '%s' not in fps combo box", qUtf8Printable(fps));
        SetTextAndPostFinished(p, cbr, avg);
        // A smart stream is handled by the control inside it: with Smart() and an inner Vbr(), the
        // box selects Vbr() and the quality is filled. Without an inner control it stays Smart()
        // and takes the longer branch below.
        if (ctrl == Smart() && !smart.isEmpty())
            ctrl = smart;
        if (p.bitrate->SelectByText(ctrl, -1) < 0)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Bitrate '%s' not in bitrate combo box",
                     qUtf8Printable(ctrl));
        if (ctrl == Vbr()) {
            SelectVbr(p.quality, quality, false);
        } else if (ctrl == Cbr() || ctrl == Smart()) {
            // A smart stream without an inner control may use either kind of limit, so the quality
            // is filled in addition to the rate.
            if (ctrl == Smart())
                SelectVbr(p.quality, quality, false);
            // The two capabilities are independent; a model with both gets the rate in the list
            // and in the range field.
            if (listCap)
                SelectCbrList(p.cbrList, cbr, false);
            if (rangeCap)
                SelectCbrRange(p.cbrRange, cbr);
        } else if (!ctrl.isEmpty()) {
            // An empty control does not come here, so a stream without bitrate control raises no
            // error.
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled bitrate control type '%s'",
                     qUtf8Printable(ctrl));
        }
    }
}

// Works from the saved record alone. Saved values that the lists lack are added to the boxes, so
// that the camera's own setting stays visible and selected.
void CmdStmProfileSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stream profile from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select stream profile from cam info start");
    const CamVideoInfo &video = GetCameraEdit()->GetCamInfo()->GetCamVideoInfo();
    // The recording, live-view and mobile streams, duplicates kept.
    const QList<int> streams = video.activeStmNo.mid(0, 3);
    // The numbers come from the saved camera, not from the profile boxes. With {1, 1, 2} panel 1
    // is filled twice with the same values and its editingFinished is posted twice; the second
    // pass finds its entries present.
    for (int n : streams) {
        const Panel p = FetchPanel(*this, n);
        if (!p.Complete()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING,
                     "Field editor needed by stream profile command not valid");
            continue;
        }
        const CamStreamInfo &saved = video.GetStmInfo(n);
        // Placed before the first entry is added, since adding to an empty box already changes the
        // current item.
        BlockScope block(p.All());
        QString ctrl = saved.bitrateCtrl;
        VTRY_LOG(
            LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
            "Select stream = '%d' reso = '%s', fps = '%s', bitrate ctrl = '%s', smart bitrate ctrl = '%s'", n,
            qUtf8Printable(saved.resolution), qUtf8Printable(saved.fps), qUtf8Printable(ctrl),
            qUtf8Printable(saved.smartBitrateCtrl));
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Select vbr quality = '%s', cbr rate = '%s', average bitrate = '%s'",
                 qUtf8Printable(saved.quality), qUtf8Printable(saved.cbrBitrate),
                 qUtf8Printable(saved.avgBitrate));
        // Added by text but selected by data; this agrees because such entries carry the same
        // string in both.
        AppendIfMissing(p.reso, saved.resolution);
        p.reso->SelectByData(saved.resolution, -1);
        AppendIfMissing(p.fps, saved.fps);
        p.fps->SelectByData(saved.fps, -1);
        // A record without a bitrate control leaves the box as loading or clearing left it.
        if (!ctrl.isEmpty()) {
            if (ctrl == Smart() && !saved.smartBitrateCtrl.isEmpty())
                ctrl = saved.smartBitrateCtrl;
            // Runs after the replacement above, so it is the inner control of a smart stream that
            // is added and selected.
            AppendIfMissing(p.bitrate, ctrl);
            p.bitrate->SelectByData(ctrl, -1);
        }
        SetTextAndPostFinished(p, saved.cbrBitrate, saved.avgBitrate);
        if (ctrl == Vbr()) {
            SelectVbr(p.quality, saved.quality, true);
        } else if (ctrl == Cbr() || ctrl == Smart()) {
            if (ctrl == Smart())
                SelectVbr(p.quality, saved.quality, true);
            // The list and the range field both receive the rate, because this path does not ask
            // the engine which of them the model uses; the showing command decides which one is
            // visible.
            SelectCbrList(p.cbrList, saved.cbrBitrate, true);
            SelectCbrRange(p.cbrRange, saved.cbrBitrate);
        } else if (!saved.cbrBitrate.isEmpty()) {
            // A stream saved with neither a known control nor a rate passes without an error.
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled bitrate control type '%s'",
                     qUtf8Printable(ctrl));
        }
    }
}

// ---- Enable -----------------------------------------------------------------------------------

CmdStmProfileEnable::CmdStmProfileEnable()
    : CmdStmProfileBase(CMD_TYPE_ENABLE, CMD_READ_STREAM_PROFILE, CMD_WRITE_STREAM_PROFILE)
{
}

void CmdStmProfileEnable::Execute()
{
    if (!CheckCameraEdit()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Eanble stream profile command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Eanble stream profile command start");
    // Panels of other streams keep their state. A missing field is passed over here without a
    // journal line.
    for (int n : Ascending(GetActiveStmNo())) {
        for (BorvComboBox *box :
             {GetStmReso(n), GetStmFps(n), GetStmBitRate(n), GetStmQuality(n), GetStmCbrList(n)}) {
            // A box without entries offers no choice, so loading must come first or the boxes
            // would be disabled.
            if (box)
                box->setEnabled(box->count() > 0);
        }
        if (BorvLineEdit *entry = GetStmCbrRange(n)) {
            BorvComboBox *ctrl = GetStmBitRate(n);
            // The range field has no entries to count and follows the bitrate control box, whose
            // state the loop above has just set. Without that box it is disabled.
            entry->setEnabled(ctrl && ctrl->isEnabled());
        }
    }
}

// ---- Show -------------------------------------------------------------------------------------

CmdStmProfileShow::CmdStmProfileShow()
    : CmdStmProfileBase(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_STREAM_PROFILE)
{
}

// Brings the panel to a known state, so that the caller needs to show just the fields of the
// current control.
void CmdStmProfileShow::HideBitrateOptions(int stmNo)
{
    for (CAMERA_EDITOR_IDX index :
         {CAMERA_EDITOR_STM_QUALITY, CAMERA_EDITOR_STM_BITRATE_LIST, CAMERA_EDITOR_STM_BITRATE,
          CAMERA_EDITOR_STM_MAX_BITRATE, CAMERA_EDITOR_STM_AVG_BITRATE})
        HideEditor(index, stmNo);
}

void CmdStmProfileShow::Execute()
{
    if (!CheckCameraEdit() || !CheckRuleEngine()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show cam stream profile abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show cam stream profile start");
    DpCameraSelector *selector = GetCameraEdit()->GetDpCameraSelector();
    const QSet<int> shown = GetShownStmNo();
    // Walks the six numbers, so a panel shown earlier is hidden once no profile box names its
    // stream.
    for (int i = 1; i <= 6; ++i) {
        if (!shown.contains(i)) {
            HideEditor(CAMERA_EDITOR_STM_PROFILE, i);
            continue;
        }
        ShowEditor(CAMERA_EDITOR_STM_PROFILE, i);
        if (!GetStmBitRate(i)) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Bit rate control combobox is null");
            // The panel itself is already visible at this point; its bitrate fields keep their
            // earlier visibility.
            continue;
        }
        // Read from the engine and not from the box, so the engine must already hold the current
        // choice.
        QString ctrl = selector->GetCurrentBitRate(i);
        const QString smart = selector->GetCurrentSmartBitRate(i);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Bitrate control = '%s', Smart bitrate control = '%s'",
                 qUtf8Printable(ctrl), qUtf8Printable(smart));
        // Must come before the branches below, which show fields but hide none; otherwise fields
        // of the previous control would remain beside the new ones.
        HideBitrateOptions(i);
        bool entryAllowed = true;
        // A smart stream with an inner control is limited by the maximum and average fields. With
        // an inner Cbr() and no list capability, just these two appear, because entryAllowed keeps
        // the plain rate field hidden.
        if (ctrl == Smart() && !smart.isEmpty()) {
            ShowEditor(CAMERA_EDITOR_STM_MAX_BITRATE, i);
            ShowEditor(CAMERA_EDITOR_STM_AVG_BITRATE, i);
            ctrl = smart;
            entryAllowed = false;
        }
        if (ctrl == Vbr()) {
            ShowEditor(CAMERA_EDITOR_STM_QUALITY, i);
        } else if (ctrl == Cbr()) {
            // The list takes precedence: a model with both capabilities shows the list and not the
            // range field.
            if (selector->GetCbrListCap(i)) {
                ShowEditor(CAMERA_EDITOR_STM_BITRATE_LIST, i);
            } else {
                // Having neither capability is just logged; the range field is still used.
                if (!selector->GetCbrRangeCap(i))
                    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING,
                             "Neither Cbr list nor Cbr range cap is false");
                if (entryAllowed)
                    ShowEditor(CAMERA_EDITOR_STM_BITRATE, i);
            }
        } else if (!ctrl.isEmpty() && ctrl != Smart()) {
            // An empty control and a smart stream without an inner control are expected and show
            // no bitrate field; anything else unknown is reported.
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unmatched bit rate type '%s'", qUtf8Printable(ctrl));
        }
    }
}
