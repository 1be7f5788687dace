/*
 * Runs the camera rule scripts in an engine of its own and turns their answer into Qt values. A
 * query gathers the editor's field values and stream configurations into a script object, hands it
 * to the scripts with the capability object and the action code, and keeps the result in
 * m_curSelection. The getters read that selection by path: curSel has the chosen values, camOpt
 * the camera's choices and stmOptList the choices per stream. Editor, capability type and JSON
 * must be set before a query. Building the parameters also reads the preceding selection, so that
 * one is dropped only afterwards.
 */
#include "apps/camera/capability/DpCameraSelectorJs.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "apps/camera/capability/BorvFakeExtEngine.h"
#include "apps/camera/capability/ScriptUtils.h"
#include "apps/camera/editor/AbstractCameraEdit.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

namespace DpCameraSelectorJs_ {

// The actions of the rule scripts the host itself looks at.
constexpr int kSelVideoType = 500;
// Stored as a number in curSel.audioType, which GetCurrentAudioFormat later turns into text
// through MapAudioType.
constexpr int kAudioSameAsCamera = 6;
// These codes appear in the scripts' bitrateCtrl and in smartBitrateCtrl. They are not
// consecutive: 3 is treated as unrecognized.
constexpr int kBitrateVbr = 1;
constexpr int kBitrateCbr = 2;
// Valid in bitrateCtrl alone. The stream's actual VBR or CBR mode then sits in smartBitrateCtrl,
// where this code is rejected.
constexpr int kBitrateSmart = 4;
// Compared with CamEditCmdParams::editorType; that it equals kBitrateSmart has no meaning, as the
// two belong to separate sets of codes.
constexpr int kEditorBatchAdd = 4;

// Returned by value, so a caller may use constData() within the same log statement but must not
// keep the pointer.
QByteArray Text(const QJSValue &value)
{
    return value.toString().toUtf8();
}

// A number as its decimal integer, a text as it is; false for anything else.
bool TextOrInt(const QJSValue &value, QString &out)
{
    if (value.isString()) {
        out = value.toString();
        return true;
    }
    if (value.isNumber()) {
        // The cast drops any fraction and avoids a floating-point rendering: 2048.0 gives "2048"
        // and 2.9 gives "2".
        out = QString::number(qint64(value.toNumber()));
        return true;
    }
    // out is left untouched here, so the caller must test the result before using it.
    return false;
}

// Without this test toString() would give the words "undefined" or "null", and they would reach
// the editor as if they were values.
QString ValueText(const QJSValue &value)
{
    return value.isUndefined() || value.isNull() ? QString() : value.toString();
}

QString BitrateText(int code)
{
    return CamCapUtils::MapBitrateCtrl(code);
}

}  // namespace DpCameraSelectorJs_

// The scripts run in the listed order, so a later one can rely on what an earlier one defined. The
// engine is a Qt child of the selector and goes away with it.
DpCameraSelectorJs::DpCameraSelectorJs(QObject *parent)
    : DpCameraSelector(parent), m_engine(new BorvFakeExtEngine(this))
{
    // A script that fails to load leaves the later queries to fail.
    for (const char *script : {":/js/define.js", ":/js/utils.js", ":/js/rule.js", ":/js/cameraSelector.js"})
        m_engine->LoadJs(QLatin1String(script));
    // Stays true until a query has called the scripts. It silences the "not ready" notices that
    // building the first query's parameters would otherwise log.
    m_noQueryYet = true;
}

DpCameraSelectorJs::~DpCameraSelectorJs() = default;

void DpCameraSelectorJs::SetCameraEdit(AbstractCameraEdit *edit)
{
    m_cameraEdit = edit;
}

void DpCameraSelectorJs::SetCapType(const CAM_CAP_TYPE &type)
{
    m_capType = type;
}

void DpCameraSelectorJs::SetCamEditCmdParams(const CamEditCmdParams &params)
{
    // Stored as a copy; a later change to the caller's object has no effect until it is set again.
    m_cmdParams = params;
}

void DpCameraSelectorJs::SetCamCapScript(QString capJson)
{
    // Starts from a fresh object so that members the template added for the previous model do not
    // carry over to the next one.
    m_capValue = m_engine->newObject();
    // An empty capability: the template's members alone, once the query has applied it.
    if (capJson.isEmpty())
        return;
    // The parsed JSON goes under "data" rather than becoming the capability object itself, which
    // leaves the top level for the template's members. If the parser yields undefined, the whole
    // capability becomes undefined, unlike the empty object kept for empty text.
    const QJSValue data = m_engine->RawJsonToScriptValue(capJson);
    if (data.isUndefined())
        m_capValue = QJSValue();
    else
        m_capValue.setProperty(QStringLiteral("data"), data);
}

// Looks up the script function, completes the capability, builds the parameters, calls the scripts
// and adjusts the result. The return value reports the script call's state, not whether the
// selection differs from what the editor shows.
bool DpCameraSelectorJs::GetRuledSelection(int action, int stmNo)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2,
             "==================DP CAMERA SELECTOR START==================");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Get ruled selection, Cap type = '%d', Action = '%d', StmNo = '%d'", int(m_capType), action,
             stmNo);
    // The object is fetched besides the function because it is passed as "this" for the call.
    const QJSValue selector = m_engine->GetObject(QStringLiteral("BORV.VTRY.DP.CameraSelector"));
    const QJSValue function =
        m_engine->GetFunction(QStringLiteral("BORV.VTRY.DP.CameraSelector.GetRuledSelections"));
    if (selector.isUndefined()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Value camera selector is not valid");
        return false;
    }
    if (function.isUndefined()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Function getRuledSelections() is not valid");
        return false;
    }
    // Repeated on each query, since SetCamCapScript may have put a new object in place since the
    // last one.
    FillCameraCapFields(m_capValue);
    // Must come before m_curSelection is cleared: GetSingleStmConfig asks GetCbrListCap, which
    // reads the preceding selection, to learn which bit rate widget is in use.
    const QJSValue params = GetStmParams();
    QJSValueList args{m_capValue, params, QJSValue(action)};
    // For an action on the whole camera the argument is left out, not sent as 0, so the script
    // sees it as undefined.
    if (stmNo >= 1 && stmNo <= 6)
        args.append(QJSValue(stmNo));
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "stream parameters = '%s'",
                 DpCameraSelectorJs_::Text(m_engine->Stringify(params)).constData());
    // Drops the old selection first, so it is not taken for the new one while the scripts run.
    m_curSelection = QJSValue();
    m_curSelection = m_engine->CallFunction(function, selector, args);
    // Set even if the call failed, so from here on a missing selection is logged.
    m_noQueryYet = false;
    // Has to run before any getter, since it may alter the selection in place.
    PostQuery(action, params);
    // Taken before the debug block uses the engine again, so the returned result is the same at
    // any log level.
    const int state = m_engine->GetReturnState();
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "return values = '%s'",
                 DpCameraSelectorJs_::Text(m_engine->Stringify(m_curSelection)).constData());
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2,
             "===================DP CAMERA SELECTOR END===================");
    return state == 0;
}

// The parameter is a QJSValue handle to the same script object, so members applied here appear in
// m_capValue although it is passed by value.
void DpCameraSelectorJs::FillCameraCapFields(QJSValue capValue)
{
    const QJSValue applyIf = m_engine->GetFunction(QStringLiteral("Ext.applyIf"));
    const QJSValue ext = m_engine->GetObject(QStringLiteral("Ext"));
    const QJSValue capTemplate =
        m_engine->GetObject(QStringLiteral("BORV.VTRY.App.Camera.Utils.CameraCapTemplate"));
    m_engine->CallFunction(applyIf, ext, {capValue, capTemplate});
}

void DpCameraSelectorJs::PostQuery(int action, const QJSValue &params)
{
    FixUserDefinedAudioFormat(action, params);
}

// Applies when the user picks the video type of a user-defined stream: the audio choice is set to
// "same as camera", whatever the scripts chose. Other capability types and other actions keep the
// scripts' answer.
void DpCameraSelectorJs::FixUserDefinedAudioFormat(int action, const QJSValue &params)
{
    if (m_capType != CAM_CAP_TYPE_USER_DEFINED || action != DpCameraSelectorJs_::kSelVideoType)
        return;
    // Tests the type the editor sent, not the type in the selection. MJPEG keeps the audio type
    // the scripts returned.
    if (params.property(QStringLiteral("camVideoType")).toString() == QLatin1String("MJPEG"))
        return;
    // property() returns a handle to the object inside m_curSelection, so setting the member below
    // changes the selection itself. After a failed query curSel may be missing, hence the
    // isObject() test.
    QJSValue curSel = m_curSelection.property(QStringLiteral("curSel"));
    if (curSel.isObject())
        curSel.setProperty(QStringLiteral("audioType"), DpCameraSelectorJs_::kAudioSameAsCamera);
}

// ---- Query parameters ----------------------------------------------------------------------

QJSValue DpCameraSelectorJs::GetStmParams()
{
    // Collects the fields the scripts need. A widget that is absent or of another class makes the
    // cast give null, and the field then keeps its initial value.
    QJSValue params = m_engine->newObject();
    // The query still goes ahead with an empty object, and the scripts decide what to make of it.
    if (!m_cameraEdit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Camera edit is null");
        return params;
    }
    QString videoType, firmware, videoMode, mountTypeText, fov;
    // The one text field with a real default: an editor without a channel box counts as channel 1.
    QString channel = QStringLiteral("1");
    int audioType = 0;
    int tvStandard = 0;
    int mountType = 0;
    // The empty argument list asks for a camera-wide field; GetSingleStmConfig passes a stream
    // number instead.
    auto combo = [this](CAMERA_EDITOR_IDX index) {
        return qobject_cast<QComboBox *>(m_cameraEdit->GetEditor(index, {}));
    };
    if (QComboBox *box = combo(CAMERA_EDITOR_VIDEO_FORMAT))
        videoType = box->currentText();
    if (QComboBox *box = combo(CAMERA_EDITOR_AUDIO_FORMAT))
        audioType = CamCapUtils::MapAudioType(box->currentText());
    // Reads the item's data, not its visible text, which is why this needs the BorvComboBox cast
    // and not the helper above.
    if (auto *box = qobject_cast<BorvComboBox *>(m_cameraEdit->GetEditor(CAMERA_EDITOR_FIRMWARE, {})))
        firmware = box->GetCurrentData(QString()).toString();
    if (QComboBox *box = combo(CAMERA_EDITOR_VIDEO_MODE))
        videoMode = box->currentText();
    if (QComboBox *box = combo(CAMERA_EDITOR_TV_STANDARD))
        tvStandard = CamCapUtils::MapTvStandard(box->currentText());
    if (QComboBox *box = combo(CAMERA_EDITOR_CHANNEL))
        channel = box->currentText();
    if (QComboBox *box = combo(CAMERA_EDITOR_MOUNT_TYPE))
        mountType = CamCapUtils::MapMountType(box->currentText());
    if (QComboBox *box = combo(CAMERA_EDITOR_FOV))
        fov = box->currentText();
    // The batch wizard's model filter stands for the fields of the model being added.
    if (m_cmdParams.editorType == DpCameraSelectorJs_::kEditorBatchAdd && !m_cmdParams.vendor.isEmpty() &&
        !m_cmdParams.model.isEmpty()) {
        // Replaces what was read from the widgets, so this block must stay after them. Video type,
        // audio type and field of view are not part of the filter and still come from the editor.
        // Both vendor and model must be filled in for it to apply.
        firmware = m_cmdParams.firmware;
        videoMode = m_cmdParams.videoMode;
        channel = m_cmdParams.channel;
        tvStandard = CamCapUtils::MapTvStandard(m_cmdParams.tvStandard);
        mountType = CamCapUtils::MapMountType(m_cmdParams.mountType);
    }
    params.setProperty(QStringLiteral("camVideoType"), videoType);
    params.setProperty(QStringLiteral("camAudioType"), audioType);
    params.setProperty(QStringLiteral("camFirmware"), firmware);
    params.setProperty(QStringLiteral("camVideoMode"), videoMode);
    params.setProperty(QStringLiteral("camChannel"), channel);
    params.setProperty(QStringLiteral("camTvStandard"), tvStandard);
    params.setProperty(QStringLiteral("camMountType"), mountType);
    params.setProperty(QStringLiteral("camFov"), fov);
    // The allocation comes first because its stream numbers decide which configurations are built.
    const QJSValue alloc = GetStmAlloc();
    params.setProperty(QStringLiteral("stmAlloc"), alloc);
    // params is read while it is still being filled: GetSingleStmConfig takes camVideoType from it
    // to detect smart bit rate control, so that property must already be set.
    params.setProperty(QStringLiteral("stmConfigList"), GetStmConfigList(alloc, params));
    return params;
}

// Reads which stream number the editor assigns to recording, live view and mobile use. Several
// uses may name the same stream.
QJSValue DpCameraSelectorJs::GetStmAlloc()
{
    QJSValue alloc = m_engine->newObject();
    const struct
    {
        CAMERA_EDITOR_IDX index;
        const char *member;
        const char *missing;
    } profiles[] = {
        {CAMERA_EDITOR_HQ_STREAM, "recStmNo", "Record stream combo box is null"},
        {CAMERA_EDITOR_BALANCED_STREAM, "liveStmNo", "Live stream combo box is null"},
        {CAMERA_EDITOR_LOW_BANDWIDTH_STREAM, "mobileStmNo", "Mobile stream combo box is null"},
    };
    for (const auto &slot : profiles) {
        // A missing box leaves this value, so that use falls back to stream 1 and the query can
        // still run.
        int number = 1;
        auto *box =
            m_cameraEdit ? qobject_cast<QComboBox *>(m_cameraEdit->GetEditor(slot.index, {})) : nullptr;
        if (box)
            number = CamCapUtils::MapStreamNo(box->currentText());
        else
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", slot.missing);
        alloc.setProperty(QLatin1String(slot.member), number);
    }
    if (!alloc.property(QStringLiteral("mobileStmNo")).isNumber())
        alloc.setProperty(QStringLiteral("mobileStmNo"), alloc.property(QStringLiteral("liveStmNo")));
    return alloc;
}

// Builds one configuration per distinct stream in use, in ascending order. With live 2, recording
// 1 and mobile 2, numbers becomes {2, 1}, is sorted to {1, 2}, and the list holds two
// configurations.
QJSValue DpCameraSelectorJs::GetStmConfigList(const QJSValue &stmAlloc, const QJSValue &params)
{
    const struct
    {
        const char *member;
        const char *invalid;
    } profiles[] = {
        {"liveStmNo", "Stream alloc live stream no is invalid"},
        {"recStmNo", "Stream alloc record stream no is invalid"},
        {"mobileStmNo", "Stream alloc mobile stream no is invalid"},
    };
    QList<int> numbers;
    for (const auto &slot : profiles) {
        const QJSValue number = stmAlloc.property(QLatin1String(slot.member));
        if (number.isUndefined())
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "%s", slot.invalid);
        // An undefined member converts to 0, which the range check below then drops. The
        // contains() test keeps a stream shared by two uses from being listed twice.
        if (!numbers.contains(number.toInt()))
            numbers.append(number.toInt());
    }
    std::sort(numbers.begin(), numbers.end());
    QJSValue list = m_engine->newArray();
    // Advances only for accepted streams, so a skipped number leaves no hole in the script array.
    quint32 count = 0;
    for (int number : numbers) {
        if (number < 1 || number > 6) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Stream no '%d' is not in valid range", number);
            continue;
        }
        list.setProperty(count++, GetSingleStmConfig(number, params));
    }
    return list;
}

// Describes one stream as the editor shows it now. The defaults are set first, so a missing widget
// or a box with nothing selected still leaves a complete object, apart from avgBitrate.
QJSValue DpCameraSelectorJs::GetSingleStmConfig(int stmNo, const QJSValue &params)
{
    QJSValue config = m_engine->newObject();
    config.setProperty(QStringLiteral("stmNo"), stmNo);
    config.setProperty(QStringLiteral("reso"), QString());
    config.setProperty(QStringLiteral("fps"), QString());
    config.setProperty(QStringLiteral("bitrateCtrl"), 0);
    config.setProperty(QStringLiteral("smartBitrateCtrl"), 0);
    config.setProperty(QStringLiteral("vbr"), 5);
    config.setProperty(QStringLiteral("cbr"), 0);
    if (!m_cameraEdit)
        return config;
    // Passed along with the field index so that GetEditor returns this stream's widget.
    const QList<QVariant> stream{stmNo};
    auto combo = [&](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvComboBox *>(m_cameraEdit->GetEditor(index, stream));
    };
    auto line = [&](CAMERA_EDITOR_IDX index) {
        return qobject_cast<QLineEdit *>(m_cameraEdit->GetEditor(index, stream));
    };
    // Smart control concerns stream 1 alone, and only for video types that support it. It changes
    // how both the bit rate control and the bit rate are reported below.
    const bool smart =
        IsSmartBitRateControl(params.property(QStringLiteral("camVideoType")).toString()) && stmNo == 1;

    const struct
    {
        CAMERA_EDITOR_IDX index;
        const char *member;
        const char *missing;
    } texts[] = {
        {CAMERA_EDITOR_STM_RESOLUTION, "reso", "Reso combo box is null"},
        {CAMERA_EDITOR_STM_FPS, "fps", "Fps combo box is null"},
        {CAMERA_EDITOR_STM_QUALITY, "vbr", "Vbr quality combo box is null"},
    };
    // An index of -1 means nothing is selected; the default is then kept. The value sent is the
    // item's data, not its visible text.
    for (const auto &field : texts) {
        BorvComboBox *box = combo(field.index);
        if (!box)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", field.missing);
        else if (box->currentIndex() >= 0)
            config.setProperty(QLatin1String(field.member), box->GetCurrentData(QString()).toString());
    }

    if (BorvComboBox *box = combo(CAMERA_EDITOR_STM_BITRATE_CTRL)) {
        if (box->currentIndex() >= 0) {
            // In smart mode the box offers the smart stream's VBR or CBR, so its code goes to
            // smartBitrateCtrl while bitrateCtrl says smart. A CBR choice gives bitrateCtrl 4 and
            // smartBitrateCtrl 2; on an ordinary stream it gives bitrateCtrl 2.
            const int control = CamCapUtils::MapBitrateCtrl(box->GetCurrentData(QString()).toString());
            if (smart) {
                config.setProperty(QStringLiteral("bitrateCtrl"), DpCameraSelectorJs_::kBitrateSmart);
                config.setProperty(QStringLiteral("smartBitrateCtrl"), control);
            } else {
                config.setProperty(QStringLiteral("bitrateCtrl"), control);
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Bit rate control combo box is null");
    }

    QComboBox *cbrList = combo(CAMERA_EDITOR_STM_BITRATE_LIST);
    QLineEdit *cbrLine = line(CAMERA_EDITOR_STM_BITRATE);
    // Both widgets are required, although only one of them, or in smart mode neither, supplies the
    // value.
    if (cbrList && cbrLine) {
        if (smart) {
            if (QLineEdit *maximum = line(CAMERA_EDITOR_STM_MAX_BITRATE))
                config.setProperty(QStringLiteral("cbr"), maximum->text());
        } else {
            // The preceding selection tells whether the model offers a fixed list of rates or a
            // free range, and so which widget holds the user's value. Before the first query
            // GetCbrListCap is false and the line edit is read. Text that is not a number gives 0;
            // "2048" gives 2048.
            const QString text = GetCbrListCap(stmNo) ? cbrList->currentText() : cbrLine->text();
            config.setProperty(QStringLiteral("cbr"), text.toInt());
        }
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cbr list or range is null");
    }

    // Sent as text and without a default: with no widget the member is absent, not empty.
    if (QLineEdit *average = line(CAMERA_EDITOR_STM_AVG_BITRATE))
        config.setProperty(QStringLiteral("avgBitrate"), average->text());
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Average bitrate line edit null");
    return config;
}

// ---- Readiness and flags ---------------------------------------------------------------------

bool DpCameraSelectorJs::IsCurSelectionReady()
{
    // Undefined is the state before the first query and while one is running, so this is the
    // common test ahead of reading the selection.
    return !m_curSelection.isUndefined();
}

bool DpCameraSelectorJs::IsNeedShowAlertMsg()
{
    if (!IsCurSelectionReady())
        return false;
    // Compares the stringified value, so a missing flag counts as no.
    return m_engine->Stringify(m_curSelection.property(QStringLiteral("blAlert"))).toString() ==
           QLatin1String("true");
}

bool DpCameraSelectorJs::IsForceApply()
{
    if (!IsCurSelectionReady())
        return false;
    return m_engine->Stringify(m_curSelection.property(QStringLiteral("blForceApply"))).toString() ==
           QLatin1String("true");
}

// For getters that should log when called too early; the caller returns its default on false.
bool DpCameraSelectorJs::CheckReady(const char *notReady)
{
    if (IsCurSelectionReady())
        return true;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "%s", notReady);
    return false;
}

// The path may mix member names and array positions, as in "curSel.stmConfigList.0.reso".
QJSValue DpCameraSelectorJs::SelectionValue(const QString &path)
{
    return ScriptUtils::GetValueByPath(m_curSelection, path);
}

// ---- The camera ------------------------------------------------------------------------------

QString DpCameraSelectorJs::GetCurrentVideoFormat()
{
    if (!CheckReady("Current selection is not ready yet"))
        return QString();
    return DpCameraSelectorJs_::ValueText(SelectionValue(QStringLiteral("curSel.vdoType")));
}

QString DpCameraSelectorJs::GetCurrentAudioFormat()
{
    if (!CheckReady("Current selection is not ready yet"))
        return QString();
    const QJSValue type = SelectionValue(QStringLiteral("curSel.audioType"));
    // The type is tested first because toInt() on a missing value would give 0, which could pass
    // for a real audio code.
    if (!type.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Audio format from rule engine is not a number");
        return QString();
    }
    return CamCapUtils::MapAudioType(type.toInt());
}

QString DpCameraSelectorJs::GetCurrentFov()
{
    if (!CheckReady("current selection is not ready yet"))
        return QString();
    const QJSValue fov = SelectionValue(QStringLiteral("curSel.fov"));
    if (!fov.isString()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "current fov is not a valid string");
        return QString();
    }
    return fov.toString();
}

bool DpCameraSelectorJs::GetFovCap()
{
    if (!CheckReady("Current selection is not ready yet"))
        return false;
    // Reads the array's length by path, without fetching the list: an empty list means no field of
    // view can be chosen, while a missing one is logged and gives the same answer.
    const QString path = QStringLiteral("camOpt.fovList.length");
    const QJSValue length = SelectionValue(path);
    if (!length.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Value at path '%s' is not a number",
                 path.toUtf8().constData());
        return false;
    }
    return length.toInt() != 0;
}

int DpCameraSelectorJs::GetRecordStm()
{
    if (!CheckReady("current selection is not ready yet"))
        return 1;
    const QJSValue number = SelectionValue(QStringLiteral("curSel.stmAlloc.recStmNo"));
    // Stream numbers start at 1, so a missing value must not turn into 0 through toInt().
    if (!number.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "stream allocation record stream is not a number");
        return 1;
    }
    return number.toInt();
}

int DpCameraSelectorJs::GetLiveStm()
{
    if (!CheckReady("current selection is not ready yet"))
        return 1;
    const QJSValue number = SelectionValue(QStringLiteral("curSel.stmAlloc.liveStmNo"));
    if (!number.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "stream allocation live stream is not a number");
        return 1;
    }
    return number.toInt();
}

int DpCameraSelectorJs::GetMobileStm()
{
    if (!CheckReady("current selection is not ready yet"))
        return 1;
    const QJSValue number = SelectionValue(QStringLiteral("curSel.stmAlloc.mobileStmNo"));
    if (!number.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "stream allocation mobile stream is not a number");
        return 1;
    }
    return number.toInt();
}

QStringList DpCameraSelectorJs::GetVideoFormatList()
{
    QStringList formats;
    if (!CheckReady("Current selection is not ready yet"))
        return formats;
    const QJSValue list = SelectionValue(QStringLiteral("camOpt.vdoTypeList"));
    // A selection can be ready yet lack this member, for instance when the scripts returned an
    // object of another shape; the caller then gets an empty list.
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Video format list value in selection is not an array");
        return formats;
    }
    ScriptUtils::JsArray2QStringList(list, formats, QString());
    return formats;
}

// Builds the audio choices shown to the user, starting with the entry that disables audio. Once a
// selection exists, that entry is present even if the scripts' list is missing.
QStringList DpCameraSelectorJs::GetAudioFormatList()
{
    QStringList formats;
    if (!CheckReady("Current selection is not ready yet"))
        return formats;
    formats.append(QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_audio_disable)));
    // The localized text is used twice: as the sole further choice of a user-defined stream, and
    // in place of the scripts' token same_as_cam.
    const QString sameAsCamera = StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    // A user-defined stream's audio is the stream's own.
    if (m_capType == CAM_CAP_TYPE_USER_DEFINED && IsAudioAvailable(GetCurrentVideoFormat())) {
        formats.append(sameAsCamera);
        return formats;
    }
    // Also reached by a user-defined stream whose video format has no audio available; it then
    // gets whatever the scripts list.
    const QJSValue list = SelectionValue(QStringLiteral("camOpt.adoTypeList"));
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Audio format list value in selection is not an array");
        return formats;
    }
    ScriptUtils::JsArray2QStringList(list, 1, formats);
    if (formats.contains(QStringLiteral("same_as_cam")))
        formats.replaceInStrings(QStringLiteral("same_as_cam"), sameAsCamera);
    return formats;
}

QStringList DpCameraSelectorJs::GetFovList()
{
    QStringList fovs;
    if (!CheckReady("current selection is not ready yet"))
        return fovs;
    const QString path = QStringLiteral("camOpt.fovList");
    const QJSValue list = SelectionValue(path);
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "value at path '%s' is not an array",
                 path.toUtf8().constData());
        return fovs;
    }
    if (!list.property(QStringLiteral("length")).isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "value at path '%s' is not a number",
                 (path + QStringLiteral(".length")).toUtf8().constData());
        return fovs;
    }
    ScriptUtils::JsArray2QStringList(list, fovs, QString());
    return fovs;
}

QList<int> DpCameraSelectorJs::GetStmList()
{
    QList<int> streams;
    if (!CheckReady("Current selection is not ready yet"))
        return streams;
    const QString path = QStringLiteral("availStmNoList");
    // Read from the top level of the selection, not from curSel or camOpt like the other
    // camera-wide values.
    const QJSValue list = SelectionValue(path);
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Value at path '%s' is not an array",
                 path.toUtf8().constData());
        return streams;
    }
    if (!list.property(QStringLiteral("length")).isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Value at path '%s' is not a number",
                 (path + QStringLiteral(".length")).toUtf8().constData());
        return streams;
    }
    ScriptUtils::JsArray2IntList(list, streams, QString());
    return streams;
}

// ---- One stream ------------------------------------------------------------------------------

int DpCameraSelectorJs::FindSelectionIdx(int stmNo)
{
    // Both "no selection" and "stream not in the selection" end in -1, so the per-stream getters
    // need one check before they build a path.
    if (!IsCurSelectionReady()) {
        // GetCbrListCap comes here while the first query's parameters are being built, when a
        // missing selection is expected and not worth a log entry.
        if (!m_noQueryYet)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "current selection is not ready yet");
        return -1;
    }
    const QJSValue list =
        m_curSelection.property(QStringLiteral("curSel")).property(QStringLiteral("stmConfigList"));
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "stream config list is not an array");
        return -1;
    }
    const QJSValue length = list.property(QStringLiteral("length"));
    if (!length.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "stream config list length is not a number");
        return -1;
    }
    // The position is not the stream number: with configurations for streams 1 and 3, stream 3 is
    // at position 1 and stream 2 gives -1. The position is also used to index stmOptList, so the
    // scripts must keep the two arrays in the same order.
    const int count = length.toInt();
    for (int i = 0; i < count; ++i) {
        if (list.property(quint32(i)).property(QStringLiteral("stmNo")).toInt() == stmNo)
            return i;
    }
    return -1;
}

// Logs and returns the empty text, so text getters can return it directly; others call it for the
// log and drop the result. The format must take exactly one int.
QString DpCameraSelectorJs::StreamNotFound(int stmNo, const char *format)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, format, stmNo);
    return QString();
}

// Joins array, position and member into one path: "stmOptList", 0 and "cbrList.length" give
// "stmOptList.0.cbrList.length". The member may therefore be a path itself.
QJSValue DpCameraSelectorJs::StreamValue(const char *list, int index, const QString &member)
{
    return SelectionValue(QStringLiteral("%1.%2.%3").arg(QLatin1String(list)).arg(index).arg(member));
}

QString DpCameraSelectorJs::GetCurrentReso(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0)
        return StreamNotFound(stmNo, "stream no '%d' not found in selection");
    return DpCameraSelectorJs_::ValueText(StreamValue("curSel.stmConfigList", i, QStringLiteral("reso")));
}

QString DpCameraSelectorJs::GetCurrentFps(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0)
        return StreamNotFound(stmNo, "stream no '%d' not found in selection");
    return DpCameraSelectorJs_::ValueText(StreamValue("curSel.stmConfigList", i, QStringLiteral("fps")));
}

QString DpCameraSelectorJs::GetCurrentQuality(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0)
        return StreamNotFound(stmNo, "stream no '%d' not found in selection");
    // The quality is kept under the name vbr, the same member that GetSingleStmConfig fills from
    // the quality box.
    return DpCameraSelectorJs_::ValueText(StreamValue("curSel.stmConfigList", i, QStringLiteral("vbr")));
}

// Gives the text of the stream's main control code. For a smart stream that is the smart entry,
// and GetCurrentSmartBitRate tells whether it runs VBR or CBR.
QString DpCameraSelectorJs::GetCurrentBitRate(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0)
        return StreamNotFound(stmNo, "stream no '%d' not found in selection");
    const QJSValue control = StreamValue("curSel.stmConfigList", i, QStringLiteral("bitrateCtrl"));
    if (!control.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "current bitrate is not a number");
        return QString();
    }
    const int code = control.toInt();
    switch (code) {
        case DpCameraSelectorJs_::kBitrateVbr:
        case DpCameraSelectorJs_::kBitrateCbr:
        case DpCameraSelectorJs_::kBitrateSmart:
            return DpCameraSelectorJs_::BitrateText(code);
        // None is a known code without a text, so it is logged separately from codes that are not
        // recognized, such as 3.
        case 0:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "current bit rate control is none");
            return QString();
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "unrecognized bit rate control '%d'", code);
    return QString();
}

QString DpCameraSelectorJs::GetCurrentSmartBitRate(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0)
        return StreamNotFound(stmNo, "stream no '%d' not found in selection");
    const QJSValue config = m_curSelection.property(QStringLiteral("curSel"))
                                .property(QStringLiteral("stmConfigList"))
                                .property(quint32(i));
    // A missing member converts to 0 and so ends as the empty text without a log entry, which is
    // the normal case for a stream without smart control.
    const int code = config.property(QStringLiteral("smartBitrateCtrl")).toInt();
    switch (code) {
        case DpCameraSelectorJs_::kBitrateVbr:
        case DpCameraSelectorJs_::kBitrateCbr:
            return DpCameraSelectorJs_::BitrateText(code);
        case 0:
            return QString();
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Unrecognized bit rate control '%d'", code);
    return QString();
}

QString DpCameraSelectorJs::GetCurrentCbr(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0)
        return StreamNotFound(stmNo, "stream no %d not found in selection");
    QString text;
    // Both kinds must be accepted: GetSingleStmConfig sends this value as a number for ordinary
    // streams but as text for a smart one, and the scripts may return either.
    if (!DpCameraSelectorJs_::TextOrInt(StreamValue("curSel.stmConfigList", i, QStringLiteral("cbr")),
                                        text)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cbr bitrate is not a string or int");
        return QString();
    }
    return text;
}

QString DpCameraSelectorJs::GetCurrentAvgBitrate(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0)
        return StreamNotFound(stmNo, "Stream no %d not found in selection");
    QString text;
    // Sent to the scripts as text by GetSingleStmConfig; a number coming back is accepted too. If
    // the member is absent the result is empty and an error is logged.
    if (!DpCameraSelectorJs_::TextOrInt(StreamValue("curSel.stmConfigList", i, QStringLiteral("avgBitrate")),
                                        text)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Average bitrate is not a string or int");
        return QString();
    }
    return text;
}

// Tells whether the stream offers a list of fixed bit rates. Besides serving the editor it is
// called while a query's parameters are built, and then answers from the preceding selection.
bool DpCameraSelectorJs::GetCbrListCap(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0) {
        // Quiet until the scripts have been called once, because the first query asks this before
        // any selection exists.
        if (!m_noQueryYet)
            StreamNotFound(stmNo, "Stream no '%d' not found in selection");
        return false;
    }
    const QJSValue length = StreamValue("stmOptList", i, QStringLiteral("cbrList.length"));
    if (!length.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Cbr list length is not a number");
        return false;
    }
    return length.toInt() != 0;
}

// The counterpart of GetCbrListCap for a free range. It is not used while parameters are built, so
// it logs a missing stream in every case.
bool DpCameraSelectorJs::GetCbrRangeCap(int stmNo)
{
    const int i = FindSelectionIdx(stmNo);
    if (i < 0) {
        StreamNotFound(stmNo, "stream no '%d' not found in selection");
        return false;
    }
    const QJSValue length = StreamValue("stmOptList", i, QStringLiteral("cbrRangeList.length"));
    if (!length.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "cbr list length is not a number");
        return false;
    }
    return length.toInt() != 0;
}

// Common path of the text choices of one stream. The position comes from curSel.stmConfigList but
// is applied to stmOptList, which relies on the two arrays running in parallel.
QStringList DpCameraSelectorJs::StreamList(int stmNo, const QString &member, const QString &key)
{
    QStringList out;
    const int i = FindSelectionIdx(stmNo);
    if (i < 0) {
        StreamNotFound(stmNo, "stream no '%d' not found in selection");
        return out;
    }
    ScriptUtils::JsArray2QStringList(StreamValue("stmOptList", i, member), out, key);
    return out;
}

QStringList DpCameraSelectorJs::GetResoList(int stmNo)
{
    // Tested only when a selection exists; without one StreamList returns an empty list on its
    // own, so the alarm is kept for results of the wrong shape.
    if (IsCurSelectionReady() && !m_curSelection.property(QStringLiteral("stmOptList")).isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "stream option list is not an array");
        return QStringList();
    }
    return StreamList(stmNo, QStringLiteral("resoList"), QStringLiteral("reso"));
}

QStringList DpCameraSelectorJs::GetFpsList(int stmNo)
{
    QStringList out;
    const int i = FindSelectionIdx(stmNo);
    if (i < 0) {
        StreamNotFound(stmNo, "stream no '%d' not found in selection");
        return out;
    }
    QList<int> rates;
    // Read as integers first and then formatted, so the editor receives plain decimal text such as
    // "30".
    ScriptUtils::JsArray2IntList(StreamValue("stmOptList", i, QStringLiteral("fpsList")), rates,
                                 QStringLiteral("fps"));
    for (int rate : rates)
        out.append(QString::number(rate));
    return out;
}

QStringList DpCameraSelectorJs::GetQualityList(int stmNo)
{
    return StreamList(stmNo, QStringLiteral("vbrList"), QString());
}

QStringList DpCameraSelectorJs::GetCbrList(int stmNo)
{
    return StreamList(stmNo, QStringLiteral("cbrList"), QString());
}

// Turns the control codes into the texts of the bit rate control box. Codes {1, 2} give the VBR
// and CBR texts. Codes {1, 2, 4} with smart controls {1} give the VBR text alone, because the
// smart code discards what was collected before it.
QStringList DpCameraSelectorJs::GetBitRateList(int stmNo)
{
    QStringList out;
    const int i = FindSelectionIdx(stmNo);
    if (i < 0) {
        StreamNotFound(stmNo, "stream no '%d' not found in selection");
        return out;
    }
    QList<int> controls;
    QList<int> smartControls;
    ScriptUtils::JsArray2IntList(StreamValue("stmOptList", i, QStringLiteral("bitrateCtrlList")), controls,
                                 QString());
    ScriptUtils::JsArray2IntList(StreamValue("stmOptList", i, QStringLiteral("smartBitrateCtrlList")),
                                 smartControls, QString());
    for (int code : controls) {
        switch (code) {
            // None has no text to offer; it is logged and left out while the remaining codes are
            // still handled.
            case 0:
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "bit rate control type none is detected");
                break;
            case DpCameraSelectorJs_::kBitrateVbr:
            case DpCameraSelectorJs_::kBitrateCbr:
                out.append(DpCameraSelectorJs_::BitrateText(code));
                break;
            case DpCameraSelectorJs_::kBitrateSmart:
                // Without separate smart controls the smart code is offered as a choice of its own
                // next to the others.
                if (smartControls.isEmpty()) {
                    out.append(DpCameraSelectorJs_::BitrateText(code));
                    break;
                }
                // The smart stream offers its own controls instead of all the others.
                out.clear();
                for (int smartCode : smartControls) {
                    if (smartCode == DpCameraSelectorJs_::kBitrateVbr ||
                        smartCode == DpCameraSelectorJs_::kBitrateCbr)
                        out.append(DpCameraSelectorJs_::BitrateText(smartCode));
                    else
                        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM,
                                 "Unhandled smart bit rate control type '%d'", smartCode);
                }
                // Leaves the whole method, not just the switch, so codes after the smart one
                // cannot add ordinary choices again.
                return out;
            default:
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "unrecognized bit rate control type '%d'", code);
                break;
        }
    }
    return out;
}

QList<int> DpCameraSelectorJs::GetCbrRange(int stmNo)
{
    QList<int> range;
    const int i = FindSelectionIdx(stmNo);
    if (i < 0) {
        StreamNotFound(stmNo, "Stream no '%d' not found in selection");
        return range;
    }
    const QJSValue list = StreamValue("stmOptList", i, QStringLiteral("cbrRangeList"));
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Cbr range list is not an array");
        return range;
    }
    const QJSValue length = list.property(QStringLiteral("length"));
    if (!length.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Cbr range length is not a number");
        return range;
    }
    // An unexpected size is logged but the values are still returned, so a caller must check the
    // size before indexing. An empty list means that no range is offered.
    if (length.toInt() != 0 && length.toInt() != 2)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Cbr range list size '%d' not equals to 0 or 2",
                 length.toInt());
    ScriptUtils::JsArray2IntList(list, range, QString());
    return range;
}

#ifdef VANTORY_CAMRULES_BUILTIN
// Linked into the client, the scripts' resources are registered by hand.
static void InitRuleScripts()
{
    // The initializer of a local static runs once, so the resource is registered on the first
    // selector and later calls do nothing.
    static const bool once = [] {
        Q_INIT_RESOURCE(js);
        return true;
    }();
    Q_UNUSED(once);
}
#endif

// The entry point of the rule engine's module: DpCameraSelector::Create makes every selector
// with it once the module is loaded.
extern "C" __attribute__((visibility("default"))) DpCameraSelector *VantoryCreateDpCameraSelector(
    QObject *parent)
{
#ifdef VANTORY_CAMRULES_BUILTIN
    // Has to come before the constructor, which loads its scripts from the ":/js" resource paths.
    InitRuleScripts();
#endif
    // Ownership passes to the parent through Qt; with a null parent the caller must delete the
    // selector. The function's name and signature must match kFactoryName and the typedef in
    // DpCameraSelector.cpp.
    return new DpCameraSelectorJs(parent);
}
