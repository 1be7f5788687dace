/*
 * Shows and saves how long, and up to what number, a camera's intercom log is kept. Nothing is
 * built or requested until the page is first shown; showEvent then creates the widgets, sends the
 * load request and sets the texts, in that order. Loading and saving run alike: mask the window,
 * show a status, send the request, and undo both when the reply arrives. The values last loaded or
 * saved are kept as a snapshot, which IsDirty and Revert work against.
 */
#include "apps/intercom/IntercomArchWidget.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace IntercomArchWidgetFile {

const char *const kArchApi = "BORV.Vantory.Camera.Intercom";
constexpr int kLabelWidth = 360;
constexpr int kFieldWidth = 300;
constexpr int kWarnMs = 5000;
// The limits offered in the combo box. Each item shows the number with English grouping, such as
// 10,000, and carries the plain int as its data, by which a loaded limit is found again.
const int kNumbers[] = {10000, 100000, 10000000};

}  // namespace IntercomArchWidgetFile

using namespace IntercomArchWidgetFile;

// Missing keys fall back to 90 days, no limit by number, and 100000, which is the second entry of
// kNumbers.
IntercomArchWidget::ArchSetting IntercomArchWidget::ReadArchSetting(const Json::Value &data)
{
    ArchSetting setting;
    setting.keptDays = JsonIn(data, "kept_days", 90);
    setting.limitByNum = JsonIn(data, "limit_by_num", false);
    setting.numLimit = JsonIn(data, "num_limit", 100000);
    return setting;
}

// The days go out as text, just as they stand in the field, and the number limit as an integer.
Json::Value IntercomArchWidget::SaveParams(int camId, const QString &keptDays, bool limitByNum, int numLimit)
{
    Json::Value params(Json::objectValue);
    params["kept_days"] = keptDays.toStdString();
    params["limit_by_num"] = limitByNum;
    params["num_limit"] = numLimit;
    params["cameraId"] = camId;
    return params;
}

IntercomArchWidget::IntercomArchWidget(QWidget *parent) : QWidget(parent) {}

// The callbacks are bound to this widget, so requests still running are aborted before it goes. An
// id of 0 means that none is running.
IntercomArchWidget::~IntercomArchWidget()
{
    for (int id : {m_loadReq, m_saveReq}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

// Only stores the ids. The load request uses them on the first show, so they have to be set before
// it; a later call does not reload the page.
void IntercomArchWidget::SetCamId(int serverId, int camId)
{
    m_serverId = serverId;
    m_camId = camId;
}

void IntercomArchWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page reappears, for instance on a change of tab. Loading
    // again then would overwrite edits not yet saved.
    if (m_shown) {
        return;
    }
    m_shown = true;
    // Painting is held back until the texts are set, so the half-built page is never seen.
    setUpdatesEnabled(false);
    InitUi();
    GetSettingWebAPI();
    RetranslateUi();
    setUpdatesEnabled(true);
}

void IntercomArchWidget::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &IntercomArchWidget::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    // The bar is created earlier but added to the layout after this call, which puts the field set
    // above it. The call also needs the QVBoxLayout made above, as it casts layout() to that type.
    InitArchiveSetting();
    layout->addStretch(1);
    layout->addWidget(m_bottomBar);
    // Set last: the methods that check this flag may be called before the first show, when the
    // widgets are still null.
    m_uiBuilt = true;
}

void IntercomArchWidget::InitArchiveSetting()
{
    const Skin *skin = GetSkinInstance();
    m_fieldSet = new BorvFieldSet(this);
    auto *body = new QWidget(m_fieldSet->GetBodyWidget());
    auto *grid = new QGridLayout(body);
    if (skin) {
        grid->setContentsMargins(skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    }
    grid->setVerticalSpacing(4);
    // The label and the check box span the first two columns, at least 24 + 360 = 384 pixels, so
    // both input fields start at the same column. The empty fifth column takes the spare width.
    const int widths[] = {24, kLabelWidth, kFieldWidth, 100};
    for (int column = 0; column < 4; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->setColumnStretch(4, 1);
    m_daysLabel = new BorvElideLabel(body);
    m_daysLabel->setFixedWidth(kLabelWidth);
    m_daysLabel->setWordWrap(true);
    m_days = new BorvLineEdit(body, VTYPE_NUMBER, false, 0);
    m_days->setFixedWidth(kFieldWidth);
    m_days->SetIntRange(kDaysMin, kDaysMax);
    m_limit = new BorvCheckBox(body);
    m_number = new BorvComboBox(body);
    m_number->setFixedWidth(kFieldWidth);
    for (int number : kNumbers) {
        m_number->addItem(QLocale(QLocale::English).toString(number), number);
    }
    // Set by hand to match the unchecked box, because setChecked(false) on a box already unchecked
    // emits no toggled.
    m_number->setEnabled(false);
    m_limit->setChecked(false);
    m_days->setEnabled(true);
    connect(m_limit, &QAbstractButton::toggled, m_number, &QWidget::setEnabled);
    grid->addWidget(m_daysLabel, 0, 0, 1, 2);
    grid->addWidget(m_days, 0, 2);
    grid->addWidget(m_limit, 1, 0, 1, 2);
    grid->addWidget(m_number, 1, 2);
    grid->setRowStretch(2, 1);
    body->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    if (parentWidget()) {
        body->setMinimumWidth(parentWidget()->width());
    }
    InitFldset(m_fieldSet, body, true);
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addWidget(m_fieldSet);
    column->addSpacing(skin ? skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_SPACING) : 0);
}

void IntercomArchWidget::RetranslateUi()
{
    if (!m_uiBuilt) {
        return;
    }
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::log_archive_rotation_rules));
    m_daysLabel->setText(QStringLiteral("%1 (%2):").arg(StrTable::LoadStr(StrTable::log_archive_keep_within),
                                                         StrTable::LoadStr(StrTable::camera_camera_rotate_days)));
    m_limit->setText(StrTable::LoadStr(StrTable::log_archive_limit_number));
    m_bottomBar->RetranslateUi();
}

QString IntercomArchWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("IntercomLog"), QStringLiteral("intercom_log_archive"));
}

// Before the widgets are built there is nothing to judge, and the answer is false.
bool IntercomArchWidget::IsLegal() const
{
    return m_days && m_days->IsLegal();
}

// The number counts only while the limit is on. If the saved limit is off and the user ticks the
// box, picks another number and unticks it again, the page is clean. The days are compared as
// text, so "090" differs from "90".
bool IntercomArchWidget::IsDirty()
{
    if (!m_uiBuilt) {
        return false;
    }
    return m_days->text() != m_savedDays || m_limit->isChecked() != m_savedLimit ||
           (m_limit->isChecked() && m_number->currentIndex() != m_savedNumIndex);
}

void IntercomArchWidget::Revert()
{
    if (!m_uiBuilt) {
        return;
    }
    m_days->setText(m_savedDays);
    // If this changes the box, its toggled signal also sets the combo box enabled or disabled to
    // match.
    m_limit->setChecked(m_savedLimit);
    m_number->setCurrentIndex(m_savedNumIndex);
}

// Reads the widgets rather than the server's data, so that IsDirty later compares like with like.
void IntercomArchWidget::TakeSavedValues()
{
    m_savedDays = m_days->text();
    m_savedLimit = m_limit->isChecked();
    m_savedNumIndex = m_number->currentIndex();
}

void IntercomArchWidget::GetSettingWebAPI()
{
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_camId;
    // An older request is aborted before its id is overwritten; otherwise it could no longer be
    // cancelled and both replies would arrive.
    if (m_loadReq > 0) {
        AbortReq(m_loadReq);
    }
    m_loadReq = SendWebApi(QString::fromLatin1(kArchApi), QStringLiteral("GetArchSetting"), 1, m_serverId, params,
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<IntercomArchWidget>(
                               this, &IntercomArchWidget::GetSettingDone)));
}

void IntercomArchWidget::GetSettingDone(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // The request is over, so its id is cleared first, and the mask and status are lifted on
    // success and failure alike.
    m_loadReq = 0;
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
    // On failure the fields and the snapshot stay as they were.
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    const ArchSetting setting = ReadArchSetting(data);
    m_days->setText(QString::number(setting.keptDays));
    m_limit->setChecked(setting.limitByNum);
    m_number->setCurrentIndex(m_number->findData(setting.numLimit));
    m_days->Validate();
    // Comes after the fields are filled, so a freshly loaded page is not dirty.
    TakeSavedValues();
}

void IntercomArchWidget::SlotSave()
{
    if (!m_uiBuilt) {
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kWarnMs);
        return;
    }
    // Validated again at the moment of saving, so that IsLegal judges the text now in the field.
    // An illegal value is revealed with its message, and no request is sent.
    m_days->Validate();
    if (!IsLegal()) {
        BorvInvalidField::Reveal(m_days);
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(m_days), kWarnMs);
        return;
    }
    // With the limit off, a number picked but not wanted is put back: with 100000 saved and
    // 10000000 picked before unticking, 100000 is sent.
    if (!m_limit->isChecked()) {
        m_number->setCurrentIndex(m_savedNumIndex);
    }
    const Json::Value params =
        SaveParams(m_camId, m_days->text(), m_limit->isChecked(), m_number->currentData().toInt());
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    if (m_saveReq > 0) {
        AbortReq(m_saveReq);
    }
    m_saveReq = SendWebApi(QString::fromLatin1(kArchApi), QStringLiteral("SetArchSetting"), 1, m_serverId, params,
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<IntercomArchWidget>(
                               this, &IntercomArchWidget::SetSettingDone)));
}

void IntercomArchWidget::SetSettingDone(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_saveReq = 0;
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
    // A failed save leaves the snapshot alone, so the page stays dirty and Save can be tried
    // again.
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // Shown after SlotClearStatus above, which would otherwise wipe it.
    m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
    // The snapshot comes from the fields, not from the parameters sent, so the fields must not
    // change while the save is running.
    TakeSavedValues();
}
