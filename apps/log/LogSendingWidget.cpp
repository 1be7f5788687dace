/*
 * Runs the form that sets up sending logs to another server: it loads the settings when first
 * shown, saves them, and asks for a test log. Each of the three requests goes through Send, masks
 * the page and keeps its id in m_reqId; its callback resets the id and lifts the mask. A load or a
 * successful save ends in CommitChange, which makes the current values the baseline for IsDirty.
 * That baseline, the validity of the fields and the sending switch together decide when the test
 * button is enabled.
 */
#include "apps/log/LogSendingWidget.h"

#include <QGridLayout>
#include <QShowEvent>

#include "apps/log/LogUploadCertWindow.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace LogSendingWidgetFile {

// A member that is no boolean reads as the default (an integer is no flag).
bool FlagIn(const Json::Value &object, const char *key, bool defaultValue)
{
    // The type is tested first because jsoncpp's asBool would turn the number 1 into true; here a
    // 1 with a default of false reads as false.
    const Json::Value &member = VTRYJson::MemberOrNull(object, key);
    return member.isBool() ? member.asBool() : defaultValue;
}

constexpr int kNoticeMs = 5000;
const char kApi[] = "BORV.Vantory.Log";

using Member = void (LogSendingWidget::*)(bool, const Json::Value &, const Json::Value &,
                                          QSharedPointer<Destructible>);

// The returned id belongs in m_reqId, which lets the destructor abort the request. The version
// goes with the method: loading uses 1, saving and testing use 3.
int Send(LogSendingWidget *page, const char *method, int version, const Json::Value &params, Member member)
{
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<LogSendingWidget>(page, member));
    return SendWebApi(QString::fromLatin1(kApi), QString::fromLatin1(method), version, 0, params,
                      QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ShowErrorMsg(QWidget *parent, const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(parent, StrTable::LoadStr(GetErrorStrId(GetErrorCode(reply))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

BorvElideLabel *Label(QWidget *parent, StrTable::StringID id)
{
    auto *label = new BorvElideLabel(parent);
    label->setText(QStringLiteral("%1:").arg(StrTable::LoadStr(id)));
    return label;
}

}  // namespace LogSendingWidgetFile

LogSendingWidget::LogSendingWidget(QWidget *parent) : QWidget(parent)
{
    // The widgets have to exist before RegSig connects them. It also means that the state set
    // while building fires none of this page's slots.
    InitUi();
    RegSig();
}

LogSendingWidget::~LogSendingWidget()
{
    // A reply still on its way is bound to this page, so it is aborted before the page goes. The
    // callbacks set the id to -1, which leaves nothing to abort.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void LogSendingWidget::InitUi()
{
    using namespace LogSendingWidgetFile;
    m_enableSend = new BorvCheckBox(StrTable::LoadStr(StrTable::log_send_enable), this);
    m_enableSend->setChecked(true);
    m_address = new BorvLineEdit(this, VTYPE_HOST, false);
    m_port = new BorvLineEdit(this, VTYPE_PORT, false);
    m_protocol = new BorvComboBox(this);
    // The second argument is the item's data, which goes into the request and which SlotEnableSsl
    // compares with "tcp". The visible text can change freely, the data cannot.
    m_protocol->addItem(QStringLiteral("TCP"), QStringLiteral("tcp"));
    m_protocol->addItem(QStringLiteral("UDP"), QStringLiteral("udp"));
    m_format = new BorvComboBox(this);
    m_format->addItem(QStringLiteral("BSD (RFC 3164)"), QStringLiteral("BSD"));
    m_format->addItem(QStringLiteral("IETF (RFC 5424)"), QStringLiteral("IETF"));
    m_enableSsl = new BorvCheckBox(StrTable::LoadStr(StrTable::log_send_enable_ssl), this);
    m_import = new BorvButton(StrTable::LoadStr(StrTable::log_send_import_cert), this);
    m_import->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_test = new BorvButton(StrTable::LoadStr(StrTable::log_send_test), this);
    m_test->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);

    auto *grid = new QGridLayout(this);
    // The editors' inset: the form keeps off the window's edge.
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setSpacing(4);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Columns 0 and 1 serve as indents. With the margin of 8 and the spacing of 4, labels in
    // column 1 start at least 8 + 23 + 4 = 35 pixels in, and the import button in column 2 at
    // least 35 + 23 + 4 = 62.
    const int widths[] = {23, 23, 250, 300};
    for (int column = 0; column < 4; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    // The empty column 4 takes the spare width, and row 8 below takes the spare height, which
    // pushes the bottom bar down. A column span of -1 reaches to the right edge.
    grid->setColumnStretch(4, 1);
    grid->addWidget(m_enableSend, 0, 0, 1, -1);
    const StrTable::StringID labels[] = {StrTable::vtry_centralized_label_server, StrTable::camera_camera_attr_port,
                                         StrTable::log_send_transfer_protocol, StrTable::log_send_log_format};
    QWidget *fields[] = {m_address, m_port, m_protocol, m_format};
    // labels and fields are paired by index, so a new entry goes at the same place in both. Row 0
    // already holds the switch, hence row + 1.
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(Label(this, labels[row]), row + 1, 1, 1, 2);
        grid->addWidget(fields[row], row + 1, 3);
    }
    grid->addWidget(m_enableSsl, 5, 1, 1, -1);
    grid->setRowMinimumHeight(6, 30);
    grid->addWidget(m_import, 6, 2, 1, -1, Qt::AlignLeft | Qt::AlignBottom);
    grid->setRowMinimumHeight(7, 40);
    grid->addWidget(m_test, 7, 1, 1, -1, Qt::AlignLeft | Qt::AlignBottom);
    grid->setRowStretch(8, 1);
    grid->addWidget(m_bottomBar, 9, 0, 1, -1);
    // Called by hand, since no signal is connected yet. The commit that follows makes the freshly
    // built form count as unchanged.
    SlotEnableSending(m_enableSend->isChecked());
    CommitChange();
}

void LogSendingWidget::RegSig()
{
    // Qt runs the slots of one signal in the order they were connected. This one and SlotEnableSsl
    // have to come before SlotEnableSendTestLogBtn, because IsDirty skips disabled controls and
    // needs the new enabled states.
    connect(m_enableSend, &QAbstractButton::toggled, this, &LogSendingWidget::SlotEnableSending);
    connect(m_protocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &LogSendingWidget::SlotEnableSsl);
    connect(m_test, &QAbstractButton::clicked, this, &LogSendingWidget::SlotSendTest);
    connect(m_import, &QAbstractButton::clicked, this, &LogSendingWidget::SlotOpenUploadCertWindow);
    // Checked when editing ends, not at each keystroke, so a half-typed address is not validated.
    connect(m_address, &QLineEdit::editingFinished, this, &LogSendingWidget::SlotEnableSendTestLogBtn);
    connect(m_port, &QLineEdit::editingFinished, this, &LogSendingWidget::SlotEnableSendTestLogBtn);
    connect(m_protocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LogSendingWidget::SlotEnableSendTestLogBtn);
    connect(m_format, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LogSendingWidget::SlotEnableSendTestLogBtn);
    connect(m_enableSend, &QAbstractButton::toggled, this, &LogSendingWidget::SlotEnableSendTestLogBtn);
    connect(m_enableSsl, &QAbstractButton::toggled, this, &LogSendingWidget::SlotEnableSendTestLogBtn);
    // The app window is known once the page sits in it.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &LogSendingWidget::SlotSave);
}

QList<BorvRevertable *> LogSendingWidget::Controls() const
{
    // The same six objects, in the same order, as in ControlWidgets: IsDirty pairs the two lists
    // by index, so a control added to one has to be added to the other.
    return {m_enableSend, m_address, m_port, m_protocol, m_format, m_enableSsl};
}

QList<QWidget *> LogSendingWidget::ControlWidgets() const
{
    return {m_enableSend, m_address, m_port, m_protocol, m_format, m_enableSsl};
}

void LogSendingWidget::Revert()
{
    for (BorvRevertable *control : Controls()) {
        control->Revert();
    }
}

bool LogSendingWidget::IsDirty()
{
    const QList<BorvRevertable *> controls = Controls();
    const QList<QWidget *> widgets = ControlWidgets();
    for (int i = 0; i < controls.size(); ++i) {
        // A disabled control does not count. If sending was saved as off and the user turns it on,
        // edits the port and turns it off again, the form is unchanged.
        if (widgets[i]->isEnabled() && controls[i]->IsDirty()) {
            return true;
        }
    }
    return false;
}

void LogSendingWidget::CommitChange()
{
    for (BorvRevertable *control : Controls()) {
        control->CommitChange();
    }
    // Nothing is dirty right after a commit, so the switch alone decides here.
    m_test->setEnabled(m_enableSend->isChecked());
}

QString LogSendingWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LOG, QStringLiteral("log_sending"));
}

void LogSendingWidget::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        // Set before the request goes out, so hiding and showing the page does not load again, not
        // even after a failed load.
        m_loaded = true;
        LoadSetting();
    }
    QWidget::showEvent(event);
}

bool LogSendingWidget::IsValueLegal()
{
    // With sending off the address and port may be empty or wrong, and the form can still be
    // saved.
    if (!m_enableSend->isChecked()) {
        return true;
    }
    // Both results are taken before they are combined; a direct && would skip validating the port
    // whenever the address fails.
    const bool address = m_address->Validate() == REASON_NONE;
    const bool port = m_port->Validate() == REASON_NONE;
    return address && port;
}

Json::Value LogSendingWidget::GetSettingJson() const
{
    Json::Value cfg(Json::objectValue);
    cfg["enable_send"] = m_enableSend->isChecked();
    cfg["destination_ip"] = m_address->text().toStdString();
    // The port goes out as text, although ApplySetting reads it with a numeric default. Values of
    // disabled controls are sent too, so turning sending off keeps the address in the saved
    // settings.
    cfg["port"] = m_port->text().toStdString();
    cfg["protocol"] = m_protocol->GetCurrentData(QString()).toString().toStdString();
    cfg["format"] = m_format->GetCurrentData(QString()).toString().toStdString();
    cfg["enable_ssl"] = m_enableSsl->isChecked();
    Json::Value out(Json::objectValue);
    out["logSendCfg"] = cfg;
    return out;
}

void LogSendingWidget::ApplySetting(const Json::Value &cfg)
{
    // A missing member falls back to its default: kDefaultPort, tcp, BSD, and off for both boxes.
    m_address->setText(QString::fromStdString(JsonIn(cfg, "destination_ip", "")));
    m_port->setText(QString::number(JsonIn(cfg, "port", kDefaultPort)));
    m_enableSsl->setChecked(LogSendingWidgetFile::FlagIn(cfg, "enable_ssl", false));
    m_protocol->SelectByData(QString::fromStdString(JsonIn(cfg, "protocol", "tcp")), 0);
    m_format->SelectByData(QString::fromStdString(JsonIn(cfg, "format", "BSD")), 0);
    m_enableSend->setChecked(LogSendingWidgetFile::FlagIn(cfg, "enable_send", false));
    // The enabled states follow the loaded values even where no box changed its state.
    SlotEnableSending(m_enableSend->isChecked());
}

void LogSendingWidget::LoadSetting()
{
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    m_reqId = LogSendingWidgetFile::Send(this, "GetSendLogSetting", 1, Json::Value(),
                                         &LogSendingWidget::LoadSettingBack);
}

void LogSendingWidget::LoadSettingBack(bool ok, const Json::Value &reply, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_reqId = -1;
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
    const Json::Value &cfg = VTRYJson::MemberOrNull(reply, "logSendCfg");
    // A successful reply without a logSendCfg object is handled as a failure, and the form keeps
    // the values it had.
    if (!ok || !cfg.isObject()) {
        LogSendingWidgetFile::ShowErrorMsg(this, reply);
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to load log sending settings");
        return;
    }
    ApplySetting(cfg);
    // Has to follow ApplySetting, or the loaded values would count as the user's edits. It also
    // sets the test button again, which the change signals may have disabled while the values were
    // being filled in.
    CommitChange();
}

void LogSendingWidget::SlotEnableSending(bool blEnable)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_address, m_port, m_protocol, m_format}) {
        widget->setEnabled(blEnable);
    }
    // The SSL box and the import button are not in the loop above because they depend on the
    // protocol as well as on the switch.
    SlotEnableSsl();
}

void LogSendingWidget::SlotEnableSsl()
{
    // With UDP chosen both are disabled, but the SSL box keeps its tick, and GetSettingJson still
    // reports it.
    const bool on = m_enableSend->isChecked() && m_protocol->GetCurrentData(QString()).toString() == QLatin1String("tcp");
    m_enableSsl->setEnabled(on);
    m_import->setEnabled(on);
}

void LogSendingWidget::SlotEnableSendTestLogBtn()
{
    // Unsaved edits keep the button disabled, so a test runs with the settings last loaded or
    // saved.
    m_test->setEnabled(m_enableSend->isChecked() && IsValueLegal() && !IsDirty());
}

void LogSendingWidget::SlotSave()
{
    using namespace LogSendingWidgetFile;
    // Validity comes first: a form that is both invalid and unchanged takes the user to the bad
    // field instead of reporting that nothing changed.
    if (!IsValueLegal()) {
        m_bottomBar->SlotShowWarning(BorvInvalidField::GoTo(this), kNoticeMs);
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kNoticeMs);
        return;
    }
    // One id serves all three requests. A second one started now would overwrite it, and the first
    // could no longer be aborted.
    if (m_reqId > 0) {
        return;
    }
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    m_reqId = Send(this, "SetSendLogSetting", 3, GetSettingJson(), &LogSendingWidget::SaveSettingBack);
}

void LogSendingWidget::SaveSettingBack(bool ok, const Json::Value &reply, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_reqId = -1;
    emit SigUnmaskAll();
    if (ok) {
        // Committed on success alone: after a failed save the edits still count as changes, so
        // saving can be tried again.
        CommitChange();
        m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                                     LogSendingWidgetFile::kNoticeMs);
        return;
    }
    m_bottomBar->SlotClearStatus();
    LogSendingWidgetFile::ShowErrorMsg(this, reply);
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to save log sending settings");
}

void LogSendingWidget::SlotSendTest()
{
    if (m_reqId > 0) {
        return;
    }
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    m_reqId = LogSendingWidgetFile::Send(this, "SendTestLog", 3, GetSettingJson(), &LogSendingWidget::SendTestLogBack);
}

void LogSendingWidget::SendTestLogBack(bool ok, const Json::Value &reply, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    // Cleared before the message box appears, as are the mask and the status, so the page is
    // usable again behind it. Nothing is committed, since a test saves nothing.
    m_reqId = -1;
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
    if (ok) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::log_send_test_sent), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    LogSendingWidgetFile::ShowErrorMsg(this, reply);
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to send test logs");
}

void LogSendingWidget::SlotOpenUploadCertWindow()
{
    auto *window = new LogUploadCertWindow(this);
    // Without a base window around the page there is nothing to be modal to, so the window is
    // shown on its own.
    if (BorvBaseWindow *base = GetBaseWindow(this)) {
        window->ShowAsModalWindow(base);
    } else {
        window->Show(nullptr);
    }
}
