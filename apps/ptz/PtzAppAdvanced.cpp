/*
 * Runs a settings page on two sets of values: the m_saved members and what the controls show. Load
 * and LoadSpeedBack fill the saved set from the camera's description and the server, and Revert
 * copies it into the controls. IsDirty and BuildSaveParams compare the two, and CommitChange
 * copies the controls back into the saved set. m_default marks a page that is not loaded yet, and
 * m_req holds the latest request, whether it loads or saves.
 */
#include "apps/ptz/PtzAppAdvanced.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/ptz/PtzAppMain.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"

namespace PtzAppAdvancedFile {

// Seconds, split at the commas into the entries of the idle box. Revert finds the saved time by
// its text, so an entry must read just as QString::number writes it, without spaces or leading
// zeros.
const char kIdleTimes[] = "3,5,10,15,20,25,30,35,40,45,50,55,60";
const int kWarnMs = 5000;

QString Linked(const QString &text)
{
    return QStringLiteral("<a>%1</a>").arg(text);
}

}  // namespace PtzAppAdvancedFile

void InitFldStyle(QWidget *content, QGridLayout *grid)
{
    // Without a body nothing is set up, not even a grid that was passed in. A null grid only skips
    // the column setup further down.
    if (!content) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Content for field set is null.");
        return;
    }
    const Skin *skin = GetSkinInstance();
    content->setFixedWidth(388);
    content->setStyleSheet(
        QStringLiteral("QLabel{") + QStringLiteral("color: ") +
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() + QStringLiteral("; ") +
        QStringLiteral("font-size: ") +
        QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
        QStringLiteral("px; ") + QStringLiteral("}"));
    if (grid) {
        // Both field sets share this column plan: 0 label, 1 gap, 2 box, 3 icon. A new row must
        // follow it to line up with the others.
        grid->setContentsMargins(5, 8, 0, 8);
        grid->setColumnMinimumWidth(1, 8);
        grid->setColumnMinimumWidth(2, 220);
        grid->setColumnMinimumWidth(3, 24);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(4);
    }
}

// The window must not be null, as its media info is fetched before the body runs. The page keeps
// that pointer without owning it and reads it again on later loads, reverts and saves. InitUi
// comes first because the other two calls use the widgets it creates.
PtzAppAdvanced::PtzAppAdvanced(QWidget *parent, PtzAppMain *window)
    : QWidget(parent), m_window(window), m_media(window->GetCamMediaInfo())
{
    InitUi();
    RetranslateUi();
    Reset();
}

PtzAppAdvanced::~PtzAppAdvanced()
{
    // The callback adapter was given this page's pointer, so a request still running is aborted
    // before the page goes away.
    AbortReq(m_req);
}

void PtzAppAdvanced::InitUi()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 6);
    m_content = new QWidget(this);
    // Stays hidden until LoadSpeedBack has filled the controls, so the placeholder values from
    // Reset are not on screen during the load.
    m_content->hide();
    page->addWidget(m_content);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(8);
    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 31, 0, 0);
    right->setSpacing(0);
    row->addLayout(left);
    row->addLayout(right, 1);

    // Speeds.
    m_speedSet = new BorvFieldSet(m_content);
    auto *speedBody = new QWidget;
    auto *speedGrid = new QGridLayout(speedBody);
    InitFldStyle(speedBody, speedGrid);
    m_keepBox = new BorvCheckBox(speedBody);
    m_keepIcon = new BorvInfoIcon(speedBody);
    auto *keepRow = new QHBoxLayout;
    keepRow->setContentsMargins(0, 0, 0, 0);
    keepRow->addWidget(m_keepBox);
    keepRow->addWidget(m_keepIcon);
    keepRow->addStretch();
    speedGrid->addLayout(keepRow, 0, 0, 1, 4);
    m_ptLabel = new BorvWrapLabel(speedBody, speedBody, 0.35f);
    m_zoomLabel = new BorvWrapLabel(speedBody, speedBody, 0.35f);
    m_ptBox = new BorvComboBox(speedBody);
    m_zoomBox = new BorvComboBox(speedBody);
    PtzAppMain::GenSpeedCmbItem(m_ptBox);
    PtzAppMain::GenSpeedCmbItem(m_zoomBox);
    speedGrid->addWidget(m_ptLabel, 1, 0);
    speedGrid->addWidget(m_ptBox, 1, 2, Qt::AlignTop);
    speedGrid->addWidget(m_zoomLabel, 2, 0);
    speedGrid->addWidget(m_zoomBox, 2, 2, Qt::AlignTop);
    // An empty widget fills column 3, the place the idle icon takes in the auto pan grid.
    speedGrid->addWidget(new QWidget(speedBody), 2, 3);
    InitFldset(m_speedSet, speedBody, false);
    left->addWidget(m_speedSet);

    // Auto pan.
    m_autoPanSet = new BorvFieldSet(m_content);
    m_autoPanSet->setMinimumWidth(390);
    auto *panBody = new QWidget;
    auto *panGrid = new QGridLayout(panBody);
    InitFldStyle(panBody, panGrid);
    panGrid->setColumnStretch(4, 1);
    m_initPosLabel = new BorvWrapLabel(panBody, panBody, 0.35f);
    m_idleLabel = new BorvWrapLabel(panBody, panBody, 0.35f);
    m_initPosBox = new BorvComboBox(panBody);
    m_idleBox = new BorvComboBox(panBody);
    for (const QString &text : QString::fromLatin1(PtzAppAdvancedFile::kIdleTimes).split(QLatin1Char(','))) {
        m_idleBox->addItem(text);
    }
    m_idleIcon = new BorvInfoIcon(panBody);
    m_idleIcon->setContentsMargins(0, 4, 0, 4);
    panGrid->addWidget(m_initPosLabel, 0, 0);
    panGrid->addWidget(m_initPosBox, 0, 2);
    panGrid->addWidget(m_idleLabel, 1, 0);
    panGrid->addWidget(m_idleBox, 1, 2);
    panGrid->addWidget(m_idleIcon, 1, 3);
    InitFldset(m_autoPanSet, panBody, false);
    left->addWidget(m_autoPanSet);
    left->addStretch();

    // The area that SlotPlayPreview hands out for the video.
    m_holder = new QWidget(m_content);
    m_holder->setFixedHeight(224);
    right->addWidget(m_holder);
    right->addStretch();

    // The value -2 means the current position instead of a preset. Its entry sits in row 0, which
    // SlotCurrentPosSelect, RetranslateUi and Revert rely on; the presets carry their own position
    // as data.
    m_initPosBox->addItem(StrTable::LoadStr(StrTable::camera_ptz_current_position), -2);

    connect(m_keepBox, &QAbstractButton::toggled, this, &PtzAppAdvanced::SlotKeepOrigChecked);
    // Queued, so the preview is requested only after control is back in the event loop, not in the
    // middle of the show event or load callback that emits the signal.
    connect(this, &PtzAppAdvanced::SigAfterShowAdvance, this, &PtzAppAdvanced::SlotPlayPreview,
            Qt::QueuedConnection);
    // Connected after the first entry is added: adding to an empty combo box changes its current
    // index and would already call the slot.
    connect(m_initPosBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PtzAppAdvanced::SlotCurrentPosSelect);
}

void PtzAppAdvanced::RetranslateUi()
{
    using namespace PtzAppAdvancedFile;
    m_ptLabel->setText(StrTable::LoadStr(StrTable::camera_ptz_pan_tilt) + QLatin1Char(':'));
    m_zoomLabel->setText(StrTable::LoadStr(StrTable::liveview_zoom) + QLatin1Char(':'));
    m_keepBox->setText(StrTable::LoadStr(StrTable::camera_keep_original_camera_settings));
    m_keepIcon->setToolTip(Linked(StrTable::LoadStr(StrTable::camera_ptz_keep_orig_hint)));
    m_speedSet->SetTitle(StrTable::LoadStr(StrTable::camera_ptz_speed_control));
    m_autoPanSet->SetTitle(StrTable::LoadStr(StrTable::camera_ptz_auto_pan_init_pos));
    m_initPosLabel->setText(StrTable::LoadStr(StrTable::camera_ptz_initial_position) + QLatin1Char(':'));
    m_idleLabel->setText(QStringLiteral("%1 (%2):")
                             .arg(StrTable::LoadStr(StrTable::camera_ptz_idle_time),
                                  StrTable::LoadStr(StrTable::vtry_common_common_second)));
    m_idleIcon->setToolTip(Linked(StrTable::LoadStr(StrTable::camera_ptz_idle_time_hint)));
    // Row 0 reads "--" when there is nothing to choose: auto pan is off, the camera has no presets
    // and the box holds no second entry.
    const bool anyPosition = m_media->autoPan != 0 || m_media->presetNum > 0 || m_initPosBox->count() > 1;
    m_initPosBox->setItemText(
        0, anyPosition ? StrTable::LoadStr(StrTable::camera_ptz_current_position) : QStringLiteral("--"));
    m_speedSet->adjustSize();
    m_autoPanSet->adjustSize();
}

QString PtzAppAdvanced::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("PTZ"), QStringLiteral("ptz_control_advanced"));
}

void PtzAppAdvanced::MaskWindow(bool mask)
{
    if (mask) {
        m_window->SlotMask(true);
    } else {
        m_window->SlotUnmask();
    }
}

// Sets the box and makes sure its slot runs exactly once. setChecked emits toggled only on a
// change, so when the state is already right the slot is called directly; otherwise the speed
// boxes would miss new saved speeds or support flags.
void PtzAppAdvanced::SetKeepBox(bool checked)
{
    if (m_keepBox->isChecked() == checked) {
        SlotKeepOrigChecked(checked);
    } else {
        m_keepBox->setChecked(checked);
    }
}

// Returns the page to its unloaded state without sending a request. The support flags are cleared
// before SetKeepBox, whose slot reads them and so clears and disables both speed boxes.
void PtzAppAdvanced::Reset()
{
    m_ptSupported = false;
    m_zoomSupported = false;
    m_savedPt = 3;
    m_savedZoom = 3;
    m_savedKeep = true;
    m_savedInitPos = -2;
    m_savedIdle = QStringLiteral("10");
    m_keepBox->setEnabled(false);
    SetKeepBox(m_savedKeep);
    // Makes the next showEvent load again, and IsDirty answer false until that load has been
    // answered.
    m_default = true;
    m_speedSet->SetCollapse(false, false);
    m_autoPanSet->SetCollapse(false, false);
}

// Writes the saved values into the controls, dropping unsaved edits. The support flags come first
// because SetKeepBox leads to a slot that uses them. With ptzCap 0x100, for example, pan/tilt is
// supported and zoom is not, so the zoom box is cleared and disabled while the keep box stays
// usable.
void PtzAppAdvanced::Revert()
{
    m_ptSupported = (m_media->ptzCap & 0x100) != 0;
    m_zoomSupported = (m_media->ptzCap & 0x200) != 0;
    m_keepBox->setEnabled(m_ptSupported || m_zoomSupported);
    // Offered only to cameras whose speeds may be left to the camera; hidden, it still decides.
    const bool keepOffered = m_media->ptzSpeedConfig == 1;
    // Asked relative to m_content, because plain visibility would be false whenever the content or
    // the page is hidden, as it is during hideEvent.
    if (m_keepBox->isVisibleTo(m_content) != keepOffered) {
        m_keepBox->setVisible(keepOffered);
        m_keepIcon->setVisible(keepOffered);
        m_speedSet->adjustSize();
    }
    SetKeepBox(m_savedKeep);
    int index = m_initPosBox->findData(m_savedInitPos);
    // The saved position is no entry of the box, so both the saved value and the selection fall
    // back to the current position in row 0.
    if (index < 0) {
        m_savedInitPos = -2;
        index = 0;
    }
    {
        // Blocked because the slot is called by hand below. That also updates the idle box when
        // the index stays the same and no signal would come.
        const QSignalBlocker block(m_initPosBox);
        m_initPosBox->setCurrentIndex(index);
    }
    SlotCurrentPosSelect(index);
    const int idle = m_idleBox->findText(m_savedIdle);
    if (idle >= 0) {
        m_idleBox->setCurrentIndex(idle);
    }
}

// Ticking or unticking reselects the saved speeds, so speed edits not yet saved are lost on each
// toggle. A speed box can be edited only while the keep box is off and the camera supports that
// axis.
void PtzAppAdvanced::SlotKeepOrigChecked(bool blChecked)
{
    m_ptBox->setEnabled(!blChecked && m_ptSupported);
    m_zoomBox->setEnabled(!blChecked && m_zoomSupported);
    if (m_ptSupported) {
        m_ptBox->SelectByData(m_savedPt, -1);
    } else {
        m_ptBox->ClearSelection();
    }
    if (m_zoomSupported) {
        m_zoomBox->SelectByData(m_savedZoom, -1);
    } else {
        m_zoomBox->ClearSelection();
    }
}

// The idle time matters only when auto pan is on and the camera first goes to a preset, so row 0
// disables its box.
void PtzAppAdvanced::SlotCurrentPosSelect(int Idx)
{
    m_idleBox->setEnabled(Idx != 0 && m_media->autoPan != 0);
}

void PtzAppAdvanced::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // While m_default is set, LoadSpeedBack shows the content later; after that the values are at
    // hand and the page appears at once.
    if (m_default) {
        Load();
    } else {
        m_content->show();
        emit SigAfterShowAdvance();
    }
}

void PtzAppAdvanced::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_content->hide();
    Revert();
}

void PtzAppAdvanced::SlotPlayPreview()
{
    emit SigUpdatePlayerHolder(m_holder);
    emit SigSetOsdEnabled(true);
}

// Takes the auto pan values from the camera's description, then asks the server for the speeds.
// The window stays masked until LoadSpeedBack, which unmasks it on success and on failure.
void PtzAppAdvanced::Load()
{
    MaskWindow(true);
    emit SigShowStatus(STATUS_LOADING);
    m_savedIdle = QString::number(m_media->autoPanPreSleepTime);
    m_savedInitPos = m_media->autoPanInitPos;
    const bool autoPan = m_media->autoPan != 0;
    // With auto pan off the described values are ignored: preset 4 with 20 seconds becomes -2 and
    // "10".
    if (!autoPan) {
        m_savedInitPos = -2;
        m_savedIdle = QStringLiteral("10");
    }
    m_initPosBox->setEnabled(autoPan);
    m_idleBox->setEnabled(autoPan);
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_media->cameraId;
    // A load can start while an older request is still running, for instance when the page is
    // hidden and shown again before the answer; the older one is aborted first.
    AbortReq(m_req);
    m_req = SendWebApi(QStringLiteral("BORV.Vantory.PTZ.Preset"), QStringLiteral("GetInfo"), 1,
                       m_media->serverId, params,
                       QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<PtzAppAdvanced>(
                           this, &PtzAppAdvanced::LoadSpeedBack)));
}

void PtzAppAdvanced::LoadSpeedBack(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_req = 0;
    if (success) {
        m_savedKeep = JsonIn(data, "ptz_speed_keep_origin", true);
        m_savedPt = JsonIn(data, "pt_speed", 3);
        m_savedZoom = JsonIn(data, "zoom_speed", 3);
    }
    // Cleared after a failure too: the page then opens with the speeds saved so far, and showing
    // it again sends no new request until Reset.
    m_default = false;
    // Fills the controls before the content becomes visible.
    Revert();
    m_content->show();
    emit SigAfterShowAdvance();
    emit SigClearStatus();
    MaskWindow(false);
}

void PtzAppAdvanced::SlotUpdatePresetList(const QList<PtzPresetInfo> &InfoList)
{
    {
        // Clearing and refilling move the current index several times. The slot must not follow
        // these steps; Revert selects the saved position once the list is complete, which also
        // drops unsaved edits.
        const QSignalBlocker block(m_initPosBox);
        m_initPosBox->clear();
        m_initPosBox->addItem(StrTable::LoadStr(StrTable::camera_ptz_current_position), -2);
        if (!InfoList.isEmpty()) {
            m_initPosBox->addSeperator();
        }
        for (const PtzPresetInfo &preset : InfoList) {
            m_initPosBox->addItem(preset.name, preset.position);
        }
    }
    Revert();
}

// With no entry selected the saved position is returned, so an empty selection does not count as a
// change.
int PtzAppAdvanced::CurrentInitPos() const
{
    return m_initPosBox->currentIndex() < 0 ? m_savedInitPos : m_initPosBox->currentData().toInt();
}

bool PtzAppAdvanced::IsDirty()
{
    if (m_default) {
        return false;
    }
    if (m_keepBox->isChecked() != m_savedKeep) {
        return true;
    }
    // With the keep box ticked the speeds are not compared, and an axis the camera lacks is
    // skipped because its box has no selection.
    if (!m_keepBox->isChecked()) {
        if (m_ptSupported && m_ptBox->GetCurrentData(3).toInt() != m_savedPt) {
            return true;
        }
        if (m_zoomSupported && m_zoomBox->GetCurrentData(3).toInt() != m_savedZoom) {
            return true;
        }
    }
    const int initPos = CurrentInitPos();
    if (initPos != m_savedInitPos) {
        return true;
    }
    // The idle time counts only with a preset chosen, the same condition BuildSaveParams uses for
    // sending it.
    return initPos != -2 && m_idleBox->currentText() != m_savedIdle;
}

// Makes the shown values the saved ones. IsDirty is false afterwards, and the Revert on hiding the
// page keeps them.
void PtzAppAdvanced::CommitChange()
{
    m_savedKeep = m_keepBox->isChecked();
    m_savedPt = m_ptBox->GetCurrentData(3).toInt();
    m_savedZoom = m_zoomBox->GetCurrentData(3).toInt();
    m_savedInitPos = m_initPosBox->currentIndex() < 0 ? -2 : m_initPosBox->currentData().toInt();
    m_savedIdle = m_idleBox->currentText();
}

// Compares with the saved values, so it must run before CommitChange. Saved as -2 and "10", then
// set to preset 4 and 20 seconds, the page sends "auto_pan_init_pos" 4 and
// "auto_pan_pre_sleep_time" "20"; going from preset 4 back to the current position sends only
// "auto_pan_init_pos" -2.
Json::Value PtzAppAdvanced::BuildSaveParams()
{
    Json::Value params(Json::objectValue);
    params["cameraIds"] = m_media->cameraId;
    if (m_keepBox->isChecked() != m_savedKeep) {
        params["ptz_speed_keep_origin"] = m_keepBox->isChecked();
    }
    const int pt = m_ptBox->GetCurrentData(3).toInt();
    if (pt != m_savedPt) {
        params["pt_speed"] = pt;
    }
    const int zoom = m_zoomBox->GetCurrentData(3).toInt();
    if (zoom != m_savedZoom) {
        params["zoom_speed"] = zoom;
    }
    const int initPos = CurrentInitPos();
    if (initPos != m_savedInitPos) {
        params["auto_pan_init_pos"] = initPos;
    }
    if (initPos != -2 && m_idleBox->currentText() != m_savedIdle) {
        params["auto_pan_pre_sleep_time"] = m_idleBox->currentText().toStdString();
    }
    return params;
}

void PtzAppAdvanced::SaveAdvanced()
{
    // An unchanged or unloaded page only shows a warning; no request is sent and the window is not
    // masked.
    if (!IsDirty()) {
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    MaskWindow(true);
    emit SigShowStatus(STATUS_SAVING);
    const Json::Value params = BuildSaveParams();
    AbortReq(m_req);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending ptz advance save web api, params = '%s'",
             VTRYJson::Write(params, true).c_str());
    m_req = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("SetPtzParameter"), 8,
                       m_media->serverId, params,
                       QSharedPointer<BorvWebApiCallback>(
                           new BorvWebApiCallbackAdapter<PtzAppAdvanced>(this, &PtzAppAdvanced::SaveBack)));
}

void PtzAppAdvanced::SaveBack(bool success, const Json::Value &data, const Json::Value &,
                              QSharedPointer<Destructible>)
{
    m_req = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::Write(data, true).c_str());
    if (success) {
        CommitChange();
        emit SigShowStatus(STATUS_SUCCESS_APPLIED);
        MaskWindow(false);
    } else {
        // The controls go back to the last saved values, then the server's error text is shown
        // with an interval of 5000 ms.
        Revert();
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, PtzAppAdvancedFile::kWarnMs);
    }
}
