/*
 * Edits the push settings of one of two sources, the recording server's own or the CRVM's;
 * m_curInfo points at the record of the chosen one. A load sends three requests and ends in
 * SlotLoadDone(); a save sends one compound request and ends in SlotSaveDone(), which on success
 * goes on to SlotLoadDone() too. From there SlotPolling() asks for the verification state, again
 * and again while an address is unverified. The form is built on the first show or validation.
 * Until then m_values and m_committed stand in for the widgets' current and committed values, so
 * methods that may run earlier test m_inner.
 */
#include "apps/notification/NotifyPushWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QShowEvent>

#include <json/json.h>

#include "apps/notification/NotifyPushMobileManageWin.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvCompoundWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifyPushWidgetFile {

const char kVntApi[] = "BORV.Vantory.Notification.PushService";
const char kCrvmMailApi[] = "BORV.Core.Notification.Push.Mail";
const char kCrvmConfApi[] = "BORV.Core.Notification.Push.Conf";
constexpr int kVersion = 1;

QString WithColon(const QString &text)
{
    return QStringLiteral("%1:").arg(text);
}

QString Linked(const QString &text)
{
    return QStringLiteral("<a>%1</a>").arg(text);
}

std::string Utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

// A button with an info icon and a stretch, in a row of its own.
QHBoxLayout *ButtonRow(QWidget *parent, BorvButton *&button, BorvInfoIcon **icon, int top, int bottom)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, top, 0, bottom);
    row->setSpacing(5);
    button = new BorvButton(parent);
    row->addWidget(button);
    // Callers without an icon, such as the verify and test rows, pass null and get the button
    // alone.
    if (icon) {
        *icon = new BorvInfoIcon(parent);
        row->addWidget(*icon);
    }
    // A stretch of its own takes the room left: the button, which may grow, keeps its width.
    row->addStretch(1);
    return row;
}

}  // namespace NotifyPushWidgetFile

NotifyPushWidget::NotifyPushWidget(QWidget *parent) : QWidget(parent)
{
    // PollCallBack() starts the timer again after it has handled an answer. A slow answer thus
    // delays the next poll, and two polls do not overlap.
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { SlotPolling(); });
}

NotifyPushWidget::~NotifyPushWidget()
{
    // Pending requests name this widget as the receiver of their callbacks, so they are aborted
    // before it goes.
    AbortAll();
}

void NotifyPushWidget::EnsureForm()
{
    // Can be called any number of times: the form is built once, and from then on the widgets hold
    // the values instead of m_values and m_committed.
    if (m_inner) {
        return;
    }
    InitUi();
    InitSignal();
    RetranslateUi();
    // What the fields held meanwhile: the committed values first, then the ones not committed.
    const FieldValues values = m_values;
    const auto fill = [this](const FieldValues &from) {
        m_emailBox->setChecked(from.blEmail);
        m_address->setText(from.strAddress);
        m_snapshotBox->setChecked(from.blSnapshot);
        m_intervalBox->setChecked(from.blInterval);
        m_interval->setText(from.strInterval);
        m_mobileBox->setChecked(from.blMobile);
    };
    // CommitChange() between the two fills makes the committed values the base that the widgets
    // compare with. With "1" committed and "5" pending as the interval, the field ends up showing
    // "5" and counts as changed. One fill with the pending values and a commit after it would lose
    // that difference.
    fill(m_committed);
    CommitChange();
    fill(values);
    m_findletBtn->setVisible(m_blFindletShown);
    m_findletTip->setVisible(m_blFindletShown);
    // Called outright, because setChecked() raises toggled only when the state changes. A box that
    // was unchecked and stays so sends no signal, and the fields that depend on it would keep
    // their initial enabled state.
    SlotEnableEmailChanged();
    UpdateVerifyWidget();
    UpdateMobileButton();
    // The panel may have its size already (a resize while it had no form, or shown now).
    m_scroll->resize(size());
    // A child made after its parent was shown does not appear by itself. During the show event the
    // widget already counts as visible, so the form built there is shown here.
    if (isVisible()) {
        m_scroll->show();
    }
}

void NotifyPushWidget::showEvent(QShowEvent *event)
{
    EnsureForm();
    QWidget::showEvent(event);
}

void NotifyPushWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Without a form there is nothing to resize; EnsureForm() gives the scroll area the current
    // size when it makes it.
    if (m_scroll) {
        m_scroll->resize(event->size());
    }
}

void NotifyPushWidget::InitUi()
{
    using namespace NotifyPushWidgetFile;
    // The scroll area, its bars and shadows come with the form: a tab not shown yet styles none
    // of them.
    m_scroll = new BorvScrollArea(this, true);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Made in the viewport it is shown in: a filled page moved there would be styled again, all
    // of it.
    m_inner = new QWidget(m_scroll->viewport());
    m_inner->setAutoFillBackground(false);
    auto *grid = new QGridLayout(m_inner);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(0);
    // The first two columns are indents of 30 pixels: the e-mail options start in column 1, the
    // interval label in column 2, and the input fields stand in column 4.
    const int widths[] = {30, 30, 240, 5, 300};
    for (int column = 0; column < 5; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    // Column 5 takes the spare width, and row 12, below the last used row 11, takes the spare
    // height. The rows therefore stay together at the top of a tall panel.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(12, 1);

    m_desc = new BorvElideLabel(m_inner);
    m_desc->setWordWrap(true);
    grid->addWidget(m_desc, 0, 0, 1, -1);
    m_emailBox = new BorvCheckBox(m_inner);
    grid->addWidget(m_emailBox, 1, 0, 1, -1);
    m_recipientsLabel = new BorvElideLabel(m_inner);
    grid->addWidget(m_recipientsLabel, 2, 1, 1, 2);
    m_address = new BorvLineEdit(m_inner, VTYPE_EMAIL_LIST, false, 255);
    m_address->SetValidateOnRevert(false);
    m_address->SetKbdType(KBD_TYPE_ALL);
    grid->addWidget(m_address, 2, 4);
    m_addressTip = new BorvInfoIcon(m_inner);
    grid->addWidget(m_addressTip, 2, 5, Qt::AlignLeft);

    auto *snapshotRow = new QHBoxLayout;
    snapshotRow->setContentsMargins(0, 0, 0, 0);
    snapshotRow->setSpacing(5);
    m_snapshotBox = new BorvCheckBox(m_inner);
    snapshotRow->addWidget(m_snapshotBox);
    m_snapshotTip = new BorvInfoIcon(m_inner);
    snapshotRow->addWidget(m_snapshotTip);
    snapshotRow->addStretch();
    grid->addLayout(snapshotRow, 3, 1, 1, -1);
    m_intervalBox = new BorvCheckBox(m_inner);
    grid->addWidget(m_intervalBox, 4, 1, 1, -1);
    m_intervalLabel = new BorvElideLabel(m_inner);
    m_intervalLabel->setWordWrap(true);
    grid->addWidget(m_intervalLabel, 5, 2);
    m_interval = new BorvLineEdit(m_inner, VTYPE_NUMBER, false, -1);
    // Intervals from 1 to 10000 are the range of this field.
    m_interval->SetIntRange(1, 10000, true);
    m_interval->SetValidateOnRevert(false);
    m_interval->SetKbdType(KBD_TYPE_DIGITS);
    grid->addWidget(m_interval, 5, 4);

    m_note = new BorvElideLabel(m_inner);
    m_note->setTextFormat(Qt::RichText);
    m_note->setWordWrap(true);
    grid->addWidget(m_note, 6, 1, 1, -1);
    grid->addLayout(ButtonRow(m_inner, m_verifyBtn, nullptr, 6, 6), 7, 1, 1, -1);
    m_mobileBox = new BorvCheckBox(m_inner);
    grid->addWidget(m_mobileBox, 8, 0, 1, -1);
    grid->addLayout(ButtonRow(m_inner, m_glancerBtn, &m_glancerTip, 2, 2), 9, 1, 1, -1);
    grid->addLayout(ButtonRow(m_inner, m_findletBtn, &m_findletTip, 2, 2), 10, 1, 1, -1);
    grid->addLayout(ButtonRow(m_inner, m_testBtn, nullptr, 14, 10), 11, 0, 1, -1);
    // Hidden until a load or a change of source finds the CRVM in use, as these devices are paired
    // with the CRVM.
    m_findletBtn->hide();
    m_findletTip->hide();
    m_scroll->setWidget(m_inner);
}

void NotifyPushWidget::InitSignal()
{
    // toggled comes for changes from code as well, so the enabling rules also follow a load or a
    // revert. clicked comes from the user alone: the validate slots, which take an error mark off
    // a field no longer in use, hang on that one.
    connect(m_emailBox, &QAbstractButton::toggled, this, &NotifyPushWidget::SlotEnableEmailChanged);
    connect(m_emailBox, &QAbstractButton::clicked, this, &NotifyPushWidget::SlotEnableEmailValidate);
    connect(m_intervalBox, &QAbstractButton::toggled, this, &NotifyPushWidget::SlotIntervalChanged);
    connect(m_intervalBox, &QAbstractButton::clicked, this, &NotifyPushWidget::SlotIntervalValidate);
    connect(m_snapshotBox, &QAbstractButton::toggled, this, &NotifyPushWidget::SlotUpdateBtnTest);
    // editingFinished comes when the user leaves the field or presses Enter, so the test button is
    // not worked out anew at each keystroke.
    connect(m_address, &QLineEdit::editingFinished, this, &NotifyPushWidget::SlotUpdateBtnTest);
    connect(m_interval, &QLineEdit::editingFinished, this, &NotifyPushWidget::SlotUpdateBtnTest);
    connect(m_verifyBtn, &QAbstractButton::clicked, this, &NotifyPushWidget::SlotSendVerifyEmail);
    connect(m_testBtn, &QAbstractButton::clicked, this, &NotifyPushWidget::SlotSendTestEmail);
    connect(m_glancerBtn, &QAbstractButton::clicked, this, &NotifyPushWidget::SlotManagePairedGlancer);
    connect(m_findletBtn, &QAbstractButton::clicked, this, &NotifyPushWidget::SlotManagePairedFindlet);
}

void NotifyPushWidget::RetranslateUi()
{
    using namespace NotifyPushWidgetFile;
    // A form built later takes the texts then.
    if (!m_inner) {
        return;
    }
    m_desc->setText(StrTable::LoadStr(StrTable::notification_push_desc));
    m_emailBox->setText(StrTable::LoadStr(StrTable::notification_push_mail_enable));
    m_recipientsLabel->setText(WithColon(StrTable::LoadStr(StrTable::notification_email_recipients)));
    m_addressTip->setToolTip(Linked(StrTable::LoadStr(StrTable::notification_email_recipients_tip)));
    m_snapshotBox->setText(StrTable::LoadStr(StrTable::notification_email_snapshot));
    m_snapshotTip->setToolTip(StrTable::LoadStr(StrTable::notification_email_snapshot_tip));
    m_intervalBox->setText(StrTable::LoadStr(StrTable::notification_email_interval));
    m_intervalLabel->setText(WithColon(StrTable::LoadStr(StrTable::notification_email_interval_min)));
    m_verifyBtn->setText(StrTable::LoadStr(StrTable::notification_push_send_verify));
    m_mobileBox->setText(StrTable::LoadStr(StrTable::notification_push_mobile_enable));
    m_glancerBtn->setText(StrTable::LoadStr(StrTable::notification_push_manage_glancer));
    m_glancerTip->setToolTip(Linked(StrTable::LoadStr(StrTable::notification_push_glancer_tip)));
    m_findletBtn->setText(StrTable::LoadStr(StrTable::notification_push_manage_findlet));
    m_findletTip->setToolTip(Linked(StrTable::LoadStr(StrTable::notification_push_findlet_tip)));
    m_testBtn->setText(StrTable::LoadStr(StrTable::notification_push_test));
    // The note is put together from translated texts, colours and addresses, so it has to be built
    // again in the new language.
    UpdateVerifyWidget();
}

// ---- Revertable ----

QList<BorvRevertable *> NotifyPushWidget::InputWidgets() const
{
    // The e-mail box must stay first: IsDirty() tests it on its own and starts its loop over this
    // list at index 1.
    return {m_emailBox, m_address, m_snapshotBox, m_intervalBox, m_interval, m_mobileBox};
}

void NotifyPushWidget::Reset()
{
    // Aborted before the fields are emptied, so that an answer still on its way does not fill them
    // again.
    AbortAll();
    m_pollTimer.stop();
    if (!m_inner) {
        // The mobile switch keeps its value, as its box does.
        for (FieldValues *values : {&m_values, &m_committed}) {
            const bool mobile = values->blMobile;
            *values = FieldValues();
            values->blMobile = mobile;
        }
        return;
    }
    // The mobile box is left out on purpose: its state outlives a reset, as in the branch without
    // a form.
    for (BorvRevertable *widget : {static_cast<BorvRevertable *>(m_emailBox), static_cast<BorvRevertable *>(m_address),
                                   static_cast<BorvRevertable *>(m_snapshotBox),
                                   static_cast<BorvRevertable *>(m_intervalBox), static_cast<BorvRevertable *>(m_interval)}) {
        widget->Reset();
    }
}

void NotifyPushWidget::Revert()
{
    if (!m_inner) {
        m_values = m_committed;
        return;
    }
    for (BorvRevertable *widget : InputWidgets()) {
        widget->Revert();
    }
}

void NotifyPushWidget::CommitChange()
{
    if (!m_inner) {
        m_committed = m_values;
        return;
    }
    for (BorvRevertable *widget : InputWidgets()) {
        widget->CommitChange();
    }
}

bool NotifyPushWidget::IsDirty()
{
    if (!m_inner) {
        // A field counts while it would be enabled, as the form's enabling rules have it.
        const FieldValues &now = m_values;
        const FieldValues &was = m_committed;
        const bool email = now.blEmail;
        // Example: with e-mail off now and before, a different address does not count, since its
        // field would be disabled. A different interval text counts when both the e-mail and the
        // interval switch are on.
        return now.blEmail != was.blEmail || (email && now.strAddress != was.strAddress) ||
               (email && !m_blCompactMsg && now.blSnapshot != was.blSnapshot) ||
               (email && now.blInterval != was.blInterval) ||
               (email && now.blInterval && now.strInterval != was.strInterval) || now.blMobile != was.blMobile;
    }
    if (m_emailBox->IsDirty()) {
        return true;
    }
    // A disabled field does not count as a change. Its widget is reached through a cast because
    // the list holds BorvRevertable pointers, which do not offer isEnabled().
    const QList<BorvRevertable *> widgets = InputWidgets();
    for (int i = 1; i < widgets.size(); ++i) {
        auto *widget = dynamic_cast<QWidget *>(widgets[i]);
        if (widget && widget->isEnabled() && widgets[i]->IsDirty()) {
            return true;
        }
    }
    return false;
}

QString NotifyPushWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_NOTIFICATION, QStringLiteral("notification_push_service"));
}

bool NotifyPushWidget::IsChkSnapshot() const
{
    if (!m_inner) {
        // The same rule as the box in the form follows: it is enabled with e-mail on and compact
        // messages off.
        return m_values.blEmail && !m_blCompactMsg && m_values.blSnapshot;
    }
    return m_snapshotBox->isEnabled() && m_snapshotBox->isChecked();
}

bool NotifyPushWidget::IsValid()
{
    // Validation needs the real fields, so a save on a panel not shown yet builds the form here.
    // The steps of the save after this one then read the widgets.
    EnsureForm();
    bool valid = true;
    for (BorvLineEdit *field : {m_address, m_interval}) {
        // Disabled fields are skipped, so a bad interval does not block a save while the interval
        // is off. Validate() runs for both fields even when the first one fails, so each gets its
        // own mark.
        if (field->isEnabled()) {
            field->Validate();
            valid = valid && field->IsLegal();
        }
    }
    return valid;
}

// ---- Enabling rules ----

void NotifyPushWidget::SlotEnableEmailChanged()
{
    if (!m_inner) {
        return;
    }
    const bool on = m_emailBox->isChecked();
    m_address->setEnabled(on);
    m_snapshotBox->setEnabled(on && !m_blCompactMsg);
    m_intervalBox->setEnabled(on);
    // Comes after the interval box was enabled or disabled, because SlotIntervalChanged() reads
    // that state. With e-mail off, the interval field is disabled even if its box is still
    // checked.
    SlotIntervalChanged();
    SlotUpdateBtnTest();
}

void NotifyPushWidget::SlotIntervalChanged()
{
    if (!m_inner) {
        return;
    }
    const bool on = m_intervalBox->isEnabled() && m_intervalBox->isChecked();
    m_interval->setEnabled(on);
    m_intervalLabel->setEnabled(on);
    SlotUpdateBtnTest();
}

void NotifyPushWidget::SlotUpdateCompactMsg(bool blCompactMsg)
{
    // Remembered without a form too: EnsureForm() applies it later through
    // SlotEnableEmailChanged().
    m_blCompactMsg = blCompactMsg;
    if (!m_inner) {
        return;
    }
    m_snapshotBox->setEnabled(!blCompactMsg && m_emailBox->isChecked());
}

void NotifyPushWidget::UpdateMobileButton()
{
    if (!m_inner) {
        return;
    }
    const bool on = m_mobileBox->isChecked();
    m_glancerBtn->setEnabled(on);
    m_findletBtn->setEnabled(on);
    SlotUpdateBtnTest();
}

void NotifyPushWidget::SlotUpdateBtnTest()
{
    if (!m_inner) {
        return;
    }
    // A test message goes out with the switches of the stored record, not with those on screen.
    // The button is therefore off while the form holds unsaved changes, and also when neither
    // e-mail nor mobile is on.
    const bool channelOn = m_emailBox->isChecked() || m_mobileBox->isChecked();
    m_testBtn->setEnabled(channelOn && !IsDirty());
}

void NotifyPushWidget::SlotEnableEmailValidate()
{
    if (!m_inner) {
        return;
    }
    // The address is not validated while e-mail is off, so a mark from an earlier validation would
    // stay on a field that no longer counts.
    if (!m_emailBox->isChecked()) {
        m_address->SetLegal(true);
    }
    SlotIntervalValidate();
}

void NotifyPushWidget::SlotIntervalValidate()
{
    if (!m_inner) {
        return;
    }
    if (!(m_intervalBox->isEnabled() && m_intervalBox->isChecked())) {
        m_interval->SetLegal(true);
    }
}

// ---- Requests ----

int NotifyPushWidget::Send(const char *api, const char *method, const Json::Value &params, Handler handler,
                           QSharedPointer<Destructible> owner)
{
    // A null params becomes an empty object, so callers with no parameters pass Json::Value(). The
    // owner comes back as the callback's last argument, which is how PollCallBack() gets its
    // unmask flag.
    return ::SendWebApi(QString::fromLatin1(api), QString::fromLatin1(method), NotifyPushWidgetFile::kVersion,
                        GetAppCrvId(this), params.isNull() ? Json::Value(Json::objectValue) : params, owner,
                        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyPushWidget>(this, handler)),
                        QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void NotifyPushWidget::Abort(int &reqId)
{
    // Taken by reference, so the member itself goes back to 0. SlotUpdateSyncCrvm() relies on 0
    // meaning that nothing is pending.
    if (reqId != 0) {
        AbortReq(reqId);
        reqId = 0;
    }
}

void NotifyPushWidget::AbortAll()
{
    Abort(m_vntReqId);
    Abort(m_crvmMailReqId);
    Abort(m_crvmConfReqId);
    Abort(m_pollReqId);
    Abort(m_saveReqId);
    m_pollTimer.stop();
}

void NotifyPushWidget::ShowMessage(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Load ----

void NotifyPushWidget::SlotLoad()
{
    using namespace NotifyPushWidgetFile;
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    // Ends an earlier load, poll or save first, so the answers that arrive from here on belong to
    // this load.
    AbortAll();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification push settings load");
    m_vntReqId = Send(kVntApi, "GetSetting", Json::Value(), &NotifyPushWidget::VntGetCallBack);
    m_crvmMailReqId = Send(kCrvmMailApi, "get", Json::Value(), &NotifyPushWidget::CrvmMailGetCallBack);
    m_crvmConfReqId = Send(kCrvmConfApi, "get", Json::Value(), &NotifyPushWidget::CrvmConfGetCallBack);
    // The group calls SlotLoadDone() for the three requests together, so the order in which their
    // answers arrive does not matter.
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotLoadDone()), false);
    for (int id : {m_vntReqId, m_crvmMailReqId, m_crvmConfReqId}) {
        if (id > 0) {
            group->AddReq(id);
        }
    }
    // The get callbacks can only lower this flag. One failure out of three is enough for
    // SlotLoadDone() to show an error instead of the settings.
    m_blLoadOk = true;
}

void NotifyPushWidget::VntGetCallBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_vntReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification push settings load failed");
        m_blLoadOk = false;
        return;
    }
    m_vntInfo = NotifyPushInfo::FromVntReply(data);
    // Snapshot and interval are kept by the recording server whichever source is chosen, so they
    // go straight to the fields. Addresses and switches wait in m_vntInfo until SlotLoadDone()
    // knows which record to show. Missing members read as snapshot on, interval off and 1 minute.
    const bool snapshot = JsonIn(data, "attachSnapshot", true);
    const bool interval = JsonIn(data, "enableInterval", false);
    const QString intervalText = QString::number(JsonIn(data, "msgInterval", 1));
    if (!m_inner) {
        m_values.blSnapshot = snapshot;
        m_values.blInterval = interval;
        m_values.strInterval = intervalText;
        return;
    }
    m_snapshotBox->setChecked(snapshot);
    m_intervalBox->setChecked(interval);
    m_interval->setText(intervalText);
}

void NotifyPushWidget::CrvmMailGetCallBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_crvmMailReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "CRVM push mail settings load failed");
        m_blLoadOk = false;
        return;
    }
    // Fills the mail part of m_crvmInfo; the mobile switch comes from CrvmConfGetCallBack().
    // Neither callback touches the other's part, so either may come first.
    NotifyPushInfo::ReadCrvmMail(data, m_crvmInfo);
}

void NotifyPushWidget::CrvmConfGetCallBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_crvmConfReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "CRVM push settings load failed");
        m_blLoadOk = false;
        return;
    }
    m_crvmInfo.blMobileEnable = NotifyPushInfo::ReadCrvmMobile(data);
}

void NotifyPushWidget::SlotLoadDone(bool blUnmask, bool blClearStatus)
{
    if (blClearStatus) {
        emit SigClearStatus();
    }
    // Leaves before the fields are touched or committed. No poll follows either, so the mask has
    // to be taken off here.
    if (!m_blLoadOk) {
        if (blUnmask) {
            emit SigUnmask();
        }
        ShowMessage(StrTable::LoadStr(StrTable::vtry_common_error_system));
        return;
    }
    const NotifyPushInfo &record = *m_curInfo;
    if (!m_inner) {
        m_values.blEmail = record.blMailEnable;
        m_values.strAddress = record.AddressText();
        m_values.blMobile = record.blMobileEnable;
        m_blFindletShown = IsCrvmSource();
        // Also commits the snapshot and interval values that VntGetCallBack() put in place, so
        // that the freshly loaded settings count as unchanged.
        CommitChange();
        SlotPolling(blUnmask);
        return;
    }
    m_emailBox->setChecked(record.blMailEnable);
    m_address->setText(record.AddressText());
    m_mobileBox->setChecked(record.blMobileEnable);
    m_findletBtn->setVisible(IsCrvmSource());
    m_findletTip->setVisible(IsCrvmSource());
    CommitChange();
    // The duty to unmask passes to SlotPolling(), which does it at once when there is nothing to
    // ask, or when the answer arrives. Unmasking here as well would let the user in before the
    // verification state is known.
    SlotPolling(blUnmask);
    // The commit must come before these updates: the test button is enabled only for a form
    // without changes.
    SlotEnableEmailChanged();
    UpdateVerifyWidget();
    UpdateMobileButton();
    SlotUpdateBtnTest();
}

void NotifyPushWidget::SlotUpdateSyncCrvm(bool blSyncCrvm)
{
    // PollCallBack() writes into the record m_curInfo points at. A poll of the old source must end
    // before the pointer moves, or its answer would land in the other record.
    Abort(m_pollReqId);
    m_pollTimer.stop();
    m_curInfo = blSyncCrvm ? &m_crvmInfo : &m_vntInfo;
    // With requests still pending the fields are not filled yet: a running load reaches
    // SlotLoadDone() by itself and then reads the new m_curInfo. The mask and the status are not
    // this call's, so both arguments are false.
    if (m_vntReqId == 0 && m_crvmMailReqId == 0 && m_crvmConfReqId == 0 && m_saveReqId == 0) {
        SlotLoadDone(false, false);
    }
}

// ---- Save ----

void NotifyPushWidget::UpdateSaveEmailInfo()
{
    if (!m_inner) {
        m_saveInfo.blMailEnable = m_values.blEmail;
        m_saveInfo.SetAddresses(m_values.strAddress);
        m_saveInfo.blMobileEnable = m_values.blMobile;
        return;
    }
    // The values are taken once, before the requests go out. The parameters and, after success,
    // the stored record both come from m_saveInfo, so what is kept is what was sent.
    m_saveInfo.blMailEnable = m_emailBox->isChecked();
    m_saveInfo.SetAddresses(m_address->text());
    m_saveInfo.blMobileEnable = m_mobileBox->isChecked();
}

Json::Value NotifyPushWidget::CrvmMailParams() const
{
    Json::Value params(Json::objectValue);
    params["enable_mail"] = m_saveInfo.blMailEnable;
    Json::Value mail(Json::arrayValue);
    // The first address is sent even when empty, the second only when there is one: the field text
    // "a;b" gives two elements, an empty field gives one empty string.
    mail.append(NotifyPushWidgetFile::Utf8(m_saveInfo.strPrimaryEmail));
    if (!m_saveInfo.strSecondaryEmail.isEmpty()) {
        mail.append(NotifyPushWidgetFile::Utf8(m_saveInfo.strSecondaryEmail));
    }
    params["mail"] = mail;
    return params;
}

Json::Value NotifyPushWidget::VntSaveParams() const
{
    using namespace NotifyPushWidgetFile;
    Json::Value params(Json::objectValue);
    params["attachSnapshot"] = m_inner ? m_snapshotBox->isChecked() : m_values.blSnapshot;
    params["enableInterval"] = m_inner ? m_intervalBox->isChecked() : m_values.blInterval;
    params["msgInterval"] = (m_inner ? m_interval->text() : m_values.strInterval).toInt();
    // With the CRVM as source the server gets the three message options alone. Its own addresses
    // and switches are not sent, since the fields then hold the CRVM's.
    if (!IsCrvmSource()) {
        params["borvMailEnable"] = m_saveInfo.blMailEnable;
        params["primaryEmail"] = Utf8(m_saveInfo.strPrimaryEmail);
        params["secondaryEmail"] = Utf8(m_saveInfo.strSecondaryEmail);
        params["mobileEnable"] = m_saveInfo.blMobileEnable;
    }
    return params;
}

void NotifyPushWidget::SlotSave()
{
    using namespace NotifyPushWidgetFile;
    // Tested before IsValid(), so an unchanged form reports that there is nothing to save even if
    // a field in it is not valid.
    if (!IsDirty()) {
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (!IsValid()) {
        BorvInvalidField::GoTo(this);
        emit SigShowStatus(STATUS_WARN_FORM_INVALID);
        return;
    }
    emit SigMask(false);
    emit SigShowStatus(STATUS_SAVING);
    // Also stops the polling: an answer to an older poll would otherwise change the record in the
    // middle of the save.
    AbortAll();
    UpdateSaveEmailInfo();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification push settings save (%s)",
             IsCrvmSource() ? "CRVM" : "own");
    auto *compound = new BorvCompoundWebApi(this, SLOT(SlotSaveDone()));
    auto adapter = [this](Handler handler) {
        return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyPushWidget>(this, handler));
    };
    // The CRVM takes its mail and mobile settings through two calls of their own. The server's
    // SetSetting follows for either source, as it carries the snapshot and interval options.
    if (IsCrvmSource()) {
        compound->AddApi(QLatin1String(kCrvmMailApi), QStringLiteral("set"), kVersion, CrvmMailParams(),
                         QSharedPointer<Destructible>(), adapter(&NotifyPushWidget::CrvmMailSetCallBack));
        Json::Value conf(Json::objectValue);
        conf["mobile_enable"] = m_saveInfo.blMobileEnable;
        compound->AddApi(QLatin1String(kCrvmConfApi), QStringLiteral("set"), kVersion, conf,
                         QSharedPointer<Destructible>(), adapter(&NotifyPushWidget::CrvmConfSetCallBack));
    }
    compound->AddApi(QLatin1String(kVntApi), QStringLiteral("SetSetting"), kVersion, VntSaveParams(),
                     QSharedPointer<Destructible>(), adapter(&NotifyPushWidget::VntSetCallBack));
    // Set before the requests start, because each set callback joins its own result to this flag.
    m_blLoadOk = true;
    m_saveReqId = compound->Process(false, false, GetAppCrvId(this));
    // An id of 0 means that no request is under way and so no answer will come. SlotSaveDone() is
    // called by hand with the flag lowered, which takes off the mask and shows the error.
    if (m_saveReqId == 0) {
        m_blLoadOk = false;
        SlotSaveDone();
    }
}

void NotifyPushWidget::CrvmMailSetCallBack(bool success, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_crvmMailReqId = 0;
    // Joined, not assigned: a success after a failure must not hide it, or a save done in part
    // would be reported as applied.
    m_blLoadOk = m_blLoadOk && success;
}

void NotifyPushWidget::CrvmConfSetCallBack(bool success, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_crvmConfReqId = 0;
    m_blLoadOk = m_blLoadOk && success;
    UpdateMobileButton();
}

void NotifyPushWidget::VntSetCallBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_vntReqId = 0;
    m_blLoadOk = m_blLoadOk && success;
    // The server's own answer names the addresses still to be verified, so the note can be right
    // without waiting for a poll.
    if (success && !IsCrvmSource()) {
        m_saveInfo.strUnverifiedMails = QString::fromStdString(JsonIn(data, "unverifiedMails", "")).trimmed();
    }
}

void NotifyPushWidget::SlotSaveDone()
{
    m_saveReqId = 0;
    // After a failure neither the stored record nor the committed values change. The edits stay on
    // screen as unsaved, and Save can be pressed again.
    if (!m_blLoadOk) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification push settings save failed");
        emit SigUnmask();
        emit SigClearStatus();
        ShowMessage(StrTable::LoadStr(StrTable::vtry_common_error_system));
        return;
    }
    emit SigShowStatus(STATUS_SUCCESS_APPLIED);
    NotifyPushInfo saved = m_saveInfo;
    if (IsCrvmSource()) {
        // The CRVM answers its verification state only to a poll.
        saved.strUnverifiedMails = m_curInfo->strUnverifiedMails;
    }
    *m_curInfo = saved;
    // Commits the saved values and starts polling. The second argument is false so that the status
    // "applied" stays on screen; the first leaves the unmasking to the poll.
    SlotLoadDone(true, false);
}

// ---- Verification ----

void NotifyPushWidget::SlotSendVerifyEmail()
{
    using namespace NotifyPushWidgetFile;
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    // The CRVM gets no address list with this call; the recording server has to be told which
    // accounts to write to. Each source uses its own request id, and VerifyCallBack() picks the id
    // to clear by the same test.
    if (IsCrvmSource()) {
        Abort(m_crvmMailReqId);
        m_crvmMailReqId = Send(kCrvmMailApi, "send_verify", Json::Value(), &NotifyPushWidget::VerifyCallBack);
        return;
    }
    Json::Value params(Json::objectValue);
    params["mailAccounts"] = Utf8(m_vntInfo.strUnverifiedMails);
    Abort(m_vntReqId);
    m_vntReqId = Send(kVntApi, "SendVerificationMail", params, &NotifyPushWidget::VerifyCallBack);
}

void NotifyPushWidget::VerifyCallBack(bool success, const Json::Value &, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    (IsCrvmSource() ? m_crvmMailReqId : m_vntReqId) = 0;
    emit SigUnmask();
    emit SigClearStatus();
    ShowMessage(StrTable::LoadStr(success ? StrTable::notification_push_verify_sent
                                          : StrTable::notification_push_verify_failed));
}

void NotifyPushWidget::SlotPolling(bool blUnmask)
{
    using namespace NotifyPushWidgetFile;
    // Whether the timer, a load or a save brought the call here, it first drops a poll still
    // pending, so that one at most is under way.
    Abort(m_pollReqId);
    m_pollTimer.stop();
    const NotifyPushInfo &record = *m_curInfo;
    // Without an address there is nothing to verify. The server's own record already lists its
    // unverified addresses, so an empty list ends the matter; the CRVM's state is known only from
    // a poll, so with an address it is asked at least once.
    if (!record.HasAddress() || (!IsCrvmSource() && record.strUnverifiedMails.isEmpty())) {
        if (blUnmask) {
            emit SigUnmask();
        }
        return;
    }
    // The flag travels with the request as its owner object. A poll that follows a load or save
    // thus unmasks on arrival, while one started by the timer does not take off a mask that
    // something else has set.
    QSharedPointer<Destructible> owner(new PollingUnmask(blUnmask));
    if (IsCrvmSource()) {
        m_pollReqId = Send(kCrvmMailApi, "status", Json::Value(), &NotifyPushWidget::PollCallBack, owner);
        return;
    }
    // A read: writing the committed record back every 10 s would undo what another
    // administrator saves meanwhile. Only the Save button writes.
    m_pollReqId = Send(kVntApi, "GetSetting", Json::Value(), &NotifyPushWidget::PollCallBack, owner);
}

void NotifyPushWidget::PollCallBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible> owner)
{
    m_pollReqId = 0;
    auto *unmask = dynamic_cast<PollingUnmask *>(owner.data());
    // Done before the result is looked at, so a failed poll does not leave the panel masked.
    if (unmask && unmask->blUnmask) {
        emit SigUnmask();
    }
    // The timer is not started on this path: polling stops after one message instead of raising
    // the same message at each interval. The next load, save or change of source can start it
    // again.
    if (!success) {
        ShowMessage(StrTable::LoadStr(StrTable::vtry_common_error_system));
        return;
    }
    NotifyPushInfo &record = *m_curInfo;
    if (IsCrvmSource()) {
        // The CRVM's reply lists the verified addresses, so the unverified ones are worked out
        // against the record; the server's reply names them directly.
        record.strUnverifiedMails = NotifyPushInfo::CrvmUnverified(record, data);
    } else {
        record.strUnverifiedMails = QString::fromStdString(JsonIn(data, "unverifiedMails", "")).trimmed();
    }
    UpdateVerifyWidget();
    // Example: with "a" verified and "b" not, another poll follows after kPollMs; once "b" is
    // verified too, the list is empty and the polling ends.
    if (!record.strUnverifiedMails.isEmpty()) {
        m_pollTimer.start(kPollMs);
    }
}

void NotifyPushWidget::UpdateVerifyWidget()
{
    if (!m_inner) {
        return;
    }
    const NotifyPushInfo &record = *m_curInfo;
    // Goes by the switch in the stored record, not by the box on screen, so the note does not come
    // and go while the user edits.
    const bool show = !record.strUnverifiedMails.isEmpty() && record.blMailEnable;
    m_note->setVisible(show);
    m_verifyBtn->setVisible(show);
    if (!show) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    const QString noteColor = skin->GetColor(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::NOTE_COLOR).name();
    const QString textColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name();
    const QString mailColor = skin->GetColor(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::EMAIL_COLOR).name();
    // Starts with a closing tag because it is put in the middle of a text already coloured with
    // textColor: it ends that colour, shows the addresses in their own and opens textColor again
    // for the rest. The addresses are escaped since the label shows rich text and would take
    // markup in them as its own.
    const QString inner = QStringLiteral("</font><font color = %1>%2</font><font color = %3>")
                              .arg(mailColor, record.strUnverifiedMails.toHtmlEscaped(), textColor);
    const QString message = StrTable::LoadStr(StrTable::notification_push_unverified)
                                .replace(QLatin1String("{0}"), inner);
    const QString prefix = StrTable::LoadStr(StrTable::vtry_common_note) + QLatin1Char(':');
    // All four values go into one arg() call, which fills the places in a single pass. In a chain
    // of calls, a percent sign and digit inside an address could be taken for a place.
    m_note->setText(QStringLiteral("<font color = %1>%2</font> <font color = %3>%4</font>")
                        .arg(noteColor, prefix, textColor, message));
}

// ---- Test message and paired devices ----

void NotifyPushWidget::SlotSendTestEmail()
{
    using namespace NotifyPushWidgetFile;
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    // The switches come from the stored record of the chosen source, though the request goes to
    // the recording server in both cases.
    params["borvMailEnable"] = m_curInfo->blMailEnable;
    params["mobileEnable"] = m_curInfo->blMobileEnable;
    Abort(m_vntReqId);
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification push test message");
    m_vntReqId = Send(kVntApi, "SendTestMessage", params, &NotifyPushWidget::TestCallBack);
}

void NotifyPushWidget::TestCallBack(bool success, const Json::Value &, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_vntReqId = 0;
    emit SigUnmask();
    emit SigClearStatus();
    ShowMessage(StrTable::LoadStr(success ? StrTable::notification_push_test_sent
                                          : StrTable::vtry_common_error_system));
}

void NotifyPushWidget::SlotManagePairedGlancer()
{
    // No pointer is kept: the window deletes itself when it is closed.
    auto *window = new NotifyPushMobileManageWin(MANAGE_GLANCER);
    window->ShowAsModalWindow(GetAppWindow(this));
}

void NotifyPushWidget::SlotManagePairedFindlet()
{
    auto *window = new NotifyPushMobileManageWin(MANAGE_FINDLET);
    window->ShowAsModalWindow(GetAppWindow(this));
}
