/*
 * Shows and edits the SMS settings of one of two sources, the recording server or the CRVM.
 * SlotLoad requests the settings and providers of both; the callbacks store them, and
 * SlotAfterLoad hands over to UpdateForm, which fills the form from the source that m_curInfo and
 * m_curList point at. Saving, deleting a provider and finishing the wizard lead to another
 * SlotLoad. Input that has to outlive such a reload is parked in m_kept and put back over the
 * loaded values. The enabling slots keep fields, validity marks and the test button in step with
 * the check boxes.
 */
#include "apps/notification/NotifySmsWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <json/json.h>

#include "apps/notification/NotifySmsProviderWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvSignalDisabler.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifySmsWidgetFile {

const char kVntApi[] = "BORV.Vantory.Notification.SMS";
const char kVntProviderApi[] = "BORV.Vantory.Notification.SMS.ServiceProvider";
const char kCrvmConfApi[] = "BORV.Core.Notification.SMS.Conf";
const char kCrvmProviderApi[] = "BORV.Core.Notification.SMS.Provider";
const char kCrvmApi[] = "BORV.Core.Notification.SMS";
// Fills the password fields when a user name is stored but the reply held no password.
// ShowsPlaceholder compares against the same text, which is how the CRVM requests know to leave
// the account out.
const char kPlaceholder[] = "########";
const char kBuiltIn[] = "clickatell";
constexpr int kVersion = 1;
constexpr int kFieldWidth = 300;

QString WithColon(const QString &text)
{
    return QStringLiteral("%1:").arg(text);
}

std::string Utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

BorvLineEdit *NewField(QWidget *parent, LineEditVType type, bool allowBlank, int maxLength, int width,
                       KEYBOARD_ENABLE_TYPE kbd)
{
    auto *field = new BorvLineEdit(parent, type, allowBlank, maxLength);
    field->setFixedWidth(width);
    field->SetKbdType(kbd);
    return field;
}

// The blank entry has no item data, so currentData().toString() gives an empty prefix for it,
// while "+" carries itself. Requests read the data; the kept form values use the visible text.
BorvComboBox *NewPrefixBox(QWidget *parent)
{
    auto *box = new BorvComboBox(parent);
    box->setFixedWidth(75);
    box->addItem(QStringLiteral(" "));
    box->addItem(QStringLiteral("+"), QStringLiteral("+"));
    return box;
}

// An empty prefix has to be looked up as " ", the text of the blank entry. A prefix the box does
// not offer makes findText return -1, which leaves nothing selected.
void SelectPrefix(BorvComboBox *box, const QString &prefix)
{
    box->setCurrentIndex(box->findText(prefix.isEmpty() ? QStringLiteral(" ") : prefix));
}

}  // namespace NotifySmsWidgetFile

NotifySmsWidget::NotifySmsWidget(QWidget *parent) : BorvScrollArea(parent, true)
{
    InitUi();
    InitSignal();
    RetranslateUi();
    // The enable box starts unticked, and toggled fires on a change of state, so loading a
    // switched-off setting would not run the slot. The disabled look is therefore set once by
    // hand.
    SlotEnableSms(false);
}

NotifySmsWidget::~NotifySmsWidget() = default;

void NotifySmsWidget::InitUi()
{
    using namespace NotifySmsWidgetFile;
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Made in the viewport it is shown in: a filled page moved there would be styled again, all
    // of it.
    m_inner = new QWidget(viewport());
    m_inner->setAutoFillBackground(false);
    auto *grid = new QGridLayout(m_inner);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(5);
    const int widths[] = {25, 25, 330, 300};
    for (int column = 0; column < 4; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Column 5 and row 13 lie past the fields and take the spare room, so the rows stay together
    // at the top left when the window grows.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(13, 1);
    grid->setRowMinimumHeight(7, 40);
    grid->setRowMinimumHeight(12, 40);

    m_desc = new BorvElideLabel(m_inner);
    m_desc->setWordWrap(true);
    grid->addWidget(m_desc, 0, 0, 1, -1);
    m_enableBox = new BorvCheckBox(m_inner);
    grid->addWidget(m_enableBox, 1, 0, 1, -1);

    m_providerLabel = new BorvElideLabel(m_inner);
    grid->addWidget(m_providerLabel, 2, 1, 1, 2);
    m_provider = new BorvComboBox(m_inner);
    m_provider->setFixedWidth(kFieldWidth);
    grid->addWidget(m_provider, 2, 3);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 0, 0, 0);
    buttons->setSpacing(5);
    m_editBtn = new BorvButton(m_inner);
    m_deleteBtn = new BorvButton(m_inner);
    buttons->addWidget(m_editBtn);
    buttons->addWidget(m_deleteBtn);
    // A stretch of its own takes the room left: the buttons, which may grow, keep their width.
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 4, 1, 2);

    // label is a reference to a member pointer, so the lambda sets the member itself. The field
    // has to exist already, since it is passed by value and placed at once.
    auto addRow = [&](int row, BorvElideLabel *&label, BorvLineEdit *field) {
        label = new BorvElideLabel(m_inner);
        grid->addWidget(label, row, 1, 1, 2);
        grid->addWidget(field, row, 3);
    };
    m_user = NewField(m_inner, VTYPE_NAME, false, 32, kFieldWidth, KBD_TYPE_NAME);
    addRow(3, m_userLabel, m_user);
    m_password = NewField(m_inner, VTYPE_NONE, false, 128, kFieldWidth, KBD_TYPE_ALL);
    m_password->setEchoMode(QLineEdit::Password);
    addRow(4, m_passwordLabel, m_password);
    m_confirm = NewField(m_inner, VTYPE_NONE, false, 128, kFieldWidth, KBD_TYPE_ALL);
    m_confirm->setEchoMode(QLineEdit::Password);
    m_confirm->SetConfirmPasswordEdit(m_password);
    addRow(5, m_confirmLabel, m_confirm);
    // GetApiIdFromUrl ends an id at the first "&", so an id with that character could not be read
    // back whole from a URL.
    m_apiId = NewField(m_inner, VTYPE_NO_AMP, false, 64, kFieldWidth, KBD_TYPE_ALL);
    addRow(6, m_apiIdLabel, m_apiId);

    auto *addRowLayout = new QHBoxLayout;
    addRowLayout->setContentsMargins(0, 0, 0, 0);
    addRowLayout->setSpacing(0);
    m_addBtn = new BorvButton(m_inner);
    addRowLayout->addWidget(m_addBtn);
    addRowLayout->addStretch(1);
    grid->addLayout(addRowLayout, 7, 1, 1, 2);

    // Builds one phone line and sets the four member pointers through references. allowBlank is
    // where the two rows differ: the primary code and number must be filled in, the secondary ones
    // may stay empty.
    auto phoneRow = [&](int row, BorvElideLabel *&label, BorvComboBox *&prefix, BorvLineEdit *&code,
                        BorvLineEdit *&number, bool allowBlank) {
        label = new BorvElideLabel(m_inner);
        grid->addWidget(label, row, 1, 1, 2);
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(5);
        prefix = NewPrefixBox(m_inner);
        line->addWidget(prefix);
        line->addSpacing(5);
        code = NewField(m_inner, VTYPE_NUMBER, allowBlank, 8, 75, KBD_TYPE_DIGITS);
        line->addWidget(code);
        line->addWidget(new BorvElideLabel(QStringLiteral("-"), m_inner));
        number = NewField(m_inner, VTYPE_NUMBER, allowBlank, 30, 150, KBD_TYPE_DIGITS);
        line->addWidget(number);
        line->addStretch();
        grid->addLayout(line, row, 3, 1, 2);
    };
    phoneRow(8, m_primaryLabel, m_primaryPrefix, m_primaryCode, m_primaryNumber, false);
    phoneRow(9, m_secondaryLabel, m_secondaryPrefix, m_secondaryCode, m_secondaryNumber, true);

    m_intervalBox = new BorvCheckBox(m_inner);
    grid->addWidget(m_intervalBox, 10, 1, 1, -1);
    m_intervalLabel = new BorvElideLabel(m_inner);
    m_intervalLabel->setWordWrap(true);
    grid->addWidget(m_intervalLabel, 11, 2);
    m_interval = NewField(m_inner, VTYPE_NUMBER, false, -1, 75, KBD_TYPE_DIGITS);
    // 0 is outside this range, yet it is the value both readers give for a missing interval. The
    // field is therefore disabled and unmarked while its box is off, and IsLegal passes over it.
    m_interval->SetIntRange(1, 10000, true);
    grid->addWidget(m_interval, 11, 3);

    auto *testRow = new QHBoxLayout;
    testRow->setContentsMargins(0, 0, 0, 0);
    testRow->setSpacing(0);
    m_testBtn = new BorvButton(m_inner);
    testRow->addWidget(m_testBtn);
    testRow->addStretch(1);
    grid->addLayout(testRow, 12, 0, 1, 3);
    setWidget(m_inner);
}

void NotifySmsWidget::InitSignal()
{
    connect(m_enableBox, &QAbstractButton::toggled, this, &NotifySmsWidget::SlotEnableSms);
    connect(m_intervalBox, &QAbstractButton::toggled, this, &NotifySmsWidget::SlotEnableInterval);
    // Connected before the loop below ties the same signal to SlotUpdateSendTestBtn. Qt calls
    // slots in connection order, so the API id field already belongs to the new provider when the
    // test button is judged.
    connect(m_provider, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NotifySmsWidget::SlotProviderChanged);
    connect(m_addBtn, &QAbstractButton::clicked, this, &NotifySmsWidget::SlotAddProvider);
    connect(m_testBtn, &QAbstractButton::clicked, this, &NotifySmsWidget::SlotSendTest);
    connect(m_editBtn, &QAbstractButton::clicked, this, &NotifySmsWidget::SlotEdit);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &NotifySmsWidget::SlotDelete);
    // Connected by signal and slot text because UpdateForm and DataLoadFromTemp name the same pair
    // to BorvSignalDisabler. Change the signatures in all three places together.
    connect(m_user, SIGNAL(textChanged(const QString &)), this, SLOT(SlotUserNamerChanged()));
    // Qt emits clicked for a user's action, not for setChecked, and emits it after toggled.
    // SlotEnableSms, which enables the test button outright, has thus run before
    // SlotUpdateSendTestBtn narrows that down.
    for (QAbstractButton *box : {static_cast<QAbstractButton *>(m_enableBox), static_cast<QAbstractButton *>(m_intervalBox)}) {
        connect(box, &QAbstractButton::clicked, this, &NotifySmsWidget::SlotUpdateSendTestBtn);
    }
    for (BorvComboBox *box : {m_provider, m_primaryPrefix, m_secondaryPrefix}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &NotifySmsWidget::SlotUpdateSendTestBtn);
    }
    for (BorvLineEdit *field : {m_user, m_password, m_confirm, m_apiId, m_primaryCode, m_primaryNumber,
                                m_secondaryCode, m_secondaryNumber, m_interval}) {
        // editingFinished comes when the field loses focus or Return is pressed, so the test
        // button follows finished input and not each keystroke.
        connect(field, &QLineEdit::editingFinished, this, &NotifySmsWidget::SlotUpdateSendTestBtn);
    }
}

void NotifySmsWidget::RetranslateUi()
{
    using namespace NotifySmsWidgetFile;
    m_desc->setText(StrTable::LoadStr(StrTable::notification_sms_desc));
    m_enableBox->setText(StrTable::LoadStr(StrTable::notification_sms_enable));
    m_providerLabel->setText(WithColon(StrTable::LoadStr(StrTable::notification_sms_provider)));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_userLabel->setText(WithColon(StrTable::LoadStr(StrTable::vtry_common_account_user_name)));
    m_passwordLabel->setText(WithColon(StrTable::LoadStr(StrTable::vtry_common_password)));
    m_confirmLabel->setText(WithColon(StrTable::LoadStr(StrTable::options_account_confirm_password)));
    m_apiIdLabel->setText(WithColon(StrTable::LoadStr(StrTable::notification_sms_api_id)));
    m_addBtn->setText(StrTable::LoadStr(StrTable::notification_sms_prov_add));
    m_primaryLabel->setText(WithColon(StrTable::LoadStr(StrTable::notification_sms_primary)));
    m_secondaryLabel->setText(WithColon(StrTable::LoadStr(StrTable::notification_sms_secondary)));
    m_intervalBox->setText(StrTable::LoadStr(StrTable::notification_sms_interval_enable));
    m_intervalLabel->setText(WithColon(StrTable::LoadStr(StrTable::notification_sms_interval)));
    m_testBtn->setText(StrTable::LoadStr(StrTable::notification_sms_test));
}

QList<BorvRevertable *> NotifySmsWidget::InputWidgets() const
{
    // The order matters. IsDirty treats the first entry, the enable box, apart from the rest. The
    // provider stands before the API id and the user name before the passwords, because a change
    // of the former rewrites or clears the latter; in a walk over this list the dependent fields
    // get their own turn afterwards.
    return {m_enableBox,     m_provider,    m_user,           m_password,        m_confirm,
            m_apiId,         m_primaryPrefix, m_primaryCode,  m_primaryNumber,   m_secondaryPrefix,
            m_secondaryCode, m_secondaryNumber, m_intervalBox, m_interval};
}

QList<BorvLineEdit *> NotifySmsWidget::ValidatedFields() const
{
    // Validate and IsLegal walk this list. A new line edit that should be checked belongs here,
    // and also in InputWidgets if it is to be reverted and count as a change.
    return {m_user, m_password, m_confirm, m_apiId, m_primaryCode, m_primaryNumber,
            m_secondaryCode, m_secondaryNumber, m_interval};
}

void NotifySmsWidget::Reset()
{
    for (BorvRevertable *widget : InputWidgets()) {
        widget->Reset();
    }
}

void NotifySmsWidget::Revert()
{
    for (BorvRevertable *widget : InputWidgets()) {
        widget->Revert();
    }
}

void NotifySmsWidget::CommitChange()
{
    for (BorvRevertable *widget : InputWidgets()) {
        widget->CommitChange();
    }
}

bool NotifySmsWidget::IsDirty()
{
    // The enable box counts as a change in any state. The loop starts at 1 to pass over it and
    // ignores disabled widgets, so an altered phone number does not count while SMS is switched
    // off, nor an altered interval while its box is unticked.
    if (m_enableBox->IsDirty()) {
        return true;
    }
    const QList<BorvRevertable *> widgets = InputWidgets();
    for (int i = 1; i < widgets.size(); ++i) {
        // The cast goes sideways, from the revertable interface to the widget part of the same
        // object, to reach isEnabled(). An entry that is no QWidget is skipped.
        auto *widget = dynamic_cast<QWidget *>(widgets[i]);
        if (widget && widget->isEnabled() && widgets[i]->IsDirty()) {
            return true;
        }
    }
    return false;
}

QString NotifySmsWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_NOTIFICATION, QStringLiteral("notification_sms"));
}

// ---- Enabling rules ----

void NotifySmsWidget::SlotEnableSms(bool blEnabled)
{
    // The interval field and its label are missing from this list because they also depend on the
    // interval box; the call at the end settles them. The edit and delete buttons follow the
    // selected provider in UpdateBtnStatus.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_intervalBox, m_provider, m_primaryPrefix, m_secondaryPrefix, m_user, m_password, m_confirm,
             m_apiId, m_primaryCode, m_primaryNumber, m_secondaryCode, m_secondaryNumber, m_addBtn, m_testBtn}) {
        widget->setEnabled(blEnabled);
    }
    if (!blEnabled) {
        for (BorvLineEdit *field : {m_user, m_password, m_confirm, m_apiId, m_primaryCode, m_primaryNumber,
                                    m_secondaryCode, m_secondaryNumber}) {
            // A field that can no longer be edited should not keep an error mark, so the marks go
            // when SMS is switched off.
            field->SetLegal(true);
        }
    }
    // Has to come after the loop: SlotEnableInterval asks whether the interval box is enabled,
    // which the loop has just decided.
    SlotEnableInterval(m_intervalBox->isChecked());
}

void NotifySmsWidget::SlotEnableInterval(bool blEnabled)
{
    // Both conditions are needed: a ticked interval box that is itself disabled, because SMS is
    // off, still leaves the interval field disabled.
    const bool on = blEnabled && m_intervalBox->isEnabled();
    m_interval->setEnabled(on);
    m_intervalLabel->setEnabled(on);
    if (!on) {
        m_interval->SetLegal(true);
    }
}

const QList<NotifySmsProviderInfo> &NotifySmsWidget::CurrentList() const
{
    return *m_curList;
}

// The index serves the combo box and CurrentList alike, so the box has to be filled in list order,
// as UpdateForm does. Index -1, sent when the box is cleared, is ignored.
void NotifySmsWidget::SlotProviderChanged(int index)
{
    if (index < 0) {
        return;
    }
    if (index < CurrentList().size()) {
        const NotifySmsProviderInfo &p = CurrentList()[index];
        m_apiId->setText(p.apiId);
        m_apiIdLabel->setVisible(p.hasApiId);
        m_apiId->setVisible(p.hasApiId);
        // A hidden API id field may be blank, so that validation does not mark a field the user
        // cannot see.
        m_apiId->SetAllowBlank(!p.hasApiId);
    }
    UpdateBtnStatus();
}

void NotifySmsWidget::UpdateBtnStatus()
{
    // The built-in provider is recognised by its exact name and can be neither edited nor deleted.
    const bool custom = m_provider->currentText() != QLatin1String(NotifySmsWidgetFile::kBuiltIn);
    m_editBtn->setEnabled(custom);
    m_deleteBtn->setEnabled(custom);
}

bool NotifySmsWidget::IsEmpty() const
{
    // isHidden() asks whether the field itself was hidden. isVisible() would also be false while
    // the tab is not on screen, and the API id would then drop out of the check.
    return m_user->text().isEmpty() || m_primaryCode->text().isEmpty() || m_primaryNumber->text().isEmpty() ||
           (!m_apiId->isHidden() && m_apiId->text().isEmpty());
}

void NotifySmsWidget::SlotUpdateSendTestBtn()
{
    // Tests are offered for the settings as loaded: an unsaved change disables the button, as do
    // an unticked enable box and an empty required field.
    m_testBtn->setEnabled(!IsEmpty() && m_enableBox->isChecked() && !IsDirty());
}

// A password belongs to its user name, so another name discards both password fields. This also
// removes the placeholder, so a CRVM request then carries the new user and password. Validate
// marks the emptied fields at once.
void NotifySmsWidget::SlotUserNamerChanged()
{
    m_password->clear();
    m_confirm->clear();
    m_password->Validate();
    m_confirm->Validate();
}

// ---- Loading ----

int NotifySmsWidget::Send(const char *api, const char *method, const Json::Value &params,
                          void (NotifySmsWidget::*handler)(bool, const Json::Value &, const Json::Value &,
                                                           QSharedPointer<Destructible>))
{
    // The one way out for this widget's requests. The adapter routes the reply to handler, and
    // SecretParamNames tells the web API layer which parameters hold passwords. The returned id is
    // what callers keep for AbortReq and for grouping.
    return ::SendWebApi(QString::fromLatin1(api), QString::fromLatin1(method), NotifySmsWidgetFile::kVersion,
                        GetAppCrvId(this), params, QSharedPointer<Destructible>(),
                        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySmsWidget>(this, handler)),
                        SecretParamNames(params), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Looks for the password members of both sources: the first two names come from VntSaveParams, the
// last from the CRVM requests. Only names present in params are returned, and a null value gives
// an empty list. A new request parameter that holds a secret has to be added here.
QList<std::string> NotifySmsWidget::SecretParamNames(const Json::Value &params)
{
    QList<std::string> names;
    for (const char *name : {"password", "confirmPassword", "passwd"}) {
        if (params.isObject() && params.isMember(name)) {
            names << name;
        }
    }
    return names;
}

void NotifySmsWidget::SlotLoad()
{
    using namespace NotifySmsWidgetFile;
    // Replies to an earlier load that is still running would otherwise mix with the new ones.
    for (int id : m_loadReqIds) {
        AbortReq(id);
    }
    m_loadReqIds.clear();
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotAfterLoad()), false);
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification SMS settings load");
    // Both sources are fetched whichever is shown, so SlotUpdateSyncCrvm can switch between them
    // without a new request.
    m_loadReqIds << Send(kCrvmConfApi, "get", Json::Value(), &NotifySmsWidget::CrvmSettingLoadCallBack)
                 << Send(kVntApi, "GetSetting", Json::Value(), &NotifySmsWidget::SmsSettingLoadCallBack)
                 << Send(kCrvmProviderApi, "list", Json::Value(), &NotifySmsWidget::CrvmProviderLoadCallBack)
                 << Send(kVntProviderApi, "List", Json::Value(), &NotifySmsWidget::SmsProviderLoadCallBack);
    for (int id : m_loadReqIds) {
        // An id of 0 or less is not handed to the group, which waits for real requests.
        if (id > 0) {
            group->AddReq(id);
        }
    }
}

void NotifySmsWidget::CrvmSettingLoadCallBack(bool success, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "CRVM SMS settings load failed");
    }
    // A failed request is read like an empty reply, so the record falls back to its defaults and
    // no values from an earlier load remain. The other three load callbacks do the same.
    m_crvmInfo = NotifySmsSettingInfo::FromCrvmReply(success ? data : Json::Value());
}

void NotifySmsWidget::SmsSettingLoadCallBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification SMS settings load failed");
    }
    m_vntInfo = NotifySmsSettingInfo::FromVntReply(success ? data : Json::Value());
}

void NotifySmsWidget::CrvmProviderLoadCallBack(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    m_crvmProviders = NotifySmsSettingInfo::ProvidersFromCrvm(success ? data : Json::Value());
}

void NotifySmsWidget::SmsProviderLoadCallBack(bool success, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    m_vntProviders = NotifySmsSettingInfo::ProvidersFromVnt(success ? data : Json::Value());
}

// Points m_curInfo and m_curList at the members of the chosen source. Later loads assign to those
// same members, so the pointers stay valid and need no update after a reload.
void NotifySmsWidget::SlotUpdateSyncCrvm(bool blSyncCrvm)
{
    m_blSyncCrvm = blSyncCrvm;
    m_curInfo = blSyncCrvm ? &m_crvmInfo : &m_vntInfo;
    m_curList = blSyncCrvm ? &m_crvmProviders : &m_vntProviders;
    m_blSyncPending = false;
    // While the load flag is set there is nothing to show yet; SlotAfterLoad will fill the form,
    // since the sync flag has just been cleared.
    if (m_blLoadPending) {
        return;
    }
    UpdateForm();
}

void NotifySmsWidget::SlotAfterLoad()
{
    m_loadReqIds.clear();
    m_blLoadPending = false;
    // The source has not been chosen yet, so the form is left alone and the mask lifted;
    // SlotUpdateSyncCrvm fills it once the choice arrives.
    if (m_blSyncPending) {
        emit SigUnmask();
        emit SigClearStatus();
        return;
    }
    UpdateForm();
}

void NotifySmsWidget::UpdateForm()
{
    using namespace NotifySmsWidgetFile;
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    {
        // Without this, setting the user name would run SlotUserNamerChanged, which empties the
        // password fields and marks them. The inner block ends the silence before the checks that
        // follow it.
        BorvSignalDisabler quiet(m_user, SIGNAL(textChanged(const QString &)), this, SLOT(SlotUserNamerChanged()));
        const NotifySmsSettingInfo &r = *m_curInfo;
        const QString placeholder = QString::fromLatin1(kPlaceholder);
        m_interval->setText(QString::number(r.interval));
        m_user->setText(r.user);
        // A stored user without a password in the reply shows the placeholder, a sign that a
        // password may be set; with no user either, the field stays empty.
        m_password->setText(r.password.isEmpty() && !r.user.isEmpty() ? placeholder : r.password);
        m_confirm->setText(r.confirmPassword.isEmpty() && !r.user.isEmpty() ? placeholder : r.confirmPassword);
        m_primaryCode->setText(r.primaryCode);
        m_primaryNumber->setText(r.primaryNumber);
        m_secondaryCode->setText(r.secondaryCode);
        m_secondaryNumber->setText(r.secondaryNumber);
        m_enableBox->setChecked(r.enable);
        m_intervalBox->setChecked(r.intervalEnabled);
        SelectPrefix(m_primaryPrefix, r.primaryPrefix);
        SelectPrefix(m_secondaryPrefix, r.secondaryPrefix);
        // Clearing a box with a selection reports index -1, and the first addItem selects index 0,
        // so SlotProviderChanged runs for the first provider. Selecting the stored one afterwards
        // brings in its own API id.
        m_provider->clear();
        for (const NotifySmsProviderInfo &p : CurrentList()) {
            m_provider->addItem(p.name);
        }
        m_provider->setCurrentIndex(m_provider->findText(r.provider));
        // The loaded values become the baseline before the kept ones go on top. In the other order
        // the user's unsaved input would count as unchanged and SlotSave would refuse to send it.
        CommitChange();
        if (m_kept) {
            DataLoadFromTemp();
            m_kept.reset();
        }
    }
    // The record shown decides the interval field's state and legality: a mark left by the
    // other source's value (its interval box ticked by hand over an unset 0) is not this one's.
    SlotEnableInterval(m_intervalBox->isChecked());
    // A disabled interval field may hold 0, which is out of range, so it is checked only when it
    // can be edited.
    if (m_interval->isEnabled()) {
        m_interval->Validate();
    }
    // Comes last because it depends on the finished form: the field texts, the enable box and the
    // comparison with the committed values.
    SlotUpdateSendTestBtn();
    emit SigUnmask();
    emit SigClearStatus();
}

// ---- Kept form values ----

void NotifySmsWidget::DataSaveToTemp()
{
    // Copies the form as it stands, edits included, so that a reload does not lose them;
    // UpdateForm restores and then drops the copy. The texts of the combo boxes are kept instead
    // of their indexes, because the reloaded provider list may be ordered differently.
    auto kept = std::make_unique<NotifySmsSettingInfo>();
    kept->enable = m_enableBox->isChecked();
    kept->provider = m_provider->currentText();
    kept->user = m_user->text();
    kept->password = m_password->text();
    kept->confirmPassword = m_confirm->text();
    kept->primaryPrefix = m_primaryPrefix->currentText();
    kept->primaryCode = m_primaryCode->text();
    kept->primaryNumber = m_primaryNumber->text();
    kept->secondaryPrefix = m_secondaryPrefix->currentText();
    kept->secondaryCode = m_secondaryCode->text();
    kept->secondaryNumber = m_secondaryNumber->text();
    kept->intervalEnabled = m_intervalBox->isChecked();
    // toInt gives 0 for an empty field, so a blank interval comes back as "0".
    kept->interval = m_interval->text().toInt();
    m_kept = std::move(kept);
}

void NotifySmsWidget::DataLoadFromTemp()
{
    if (!m_kept) {
        return;
    }
    BorvSignalDisabler quiet(m_user, SIGNAL(textChanged(const QString &)), this, SLOT(SlotUserNamerChanged()));
    const NotifySmsSettingInfo &k = *m_kept;
    m_enableBox->setChecked(k.enable);
    const int provider = m_provider->findText(k.provider);
    // If the kept provider is no longer in the list, the first one is selected, so the box does
    // not end up without a selection.
    m_provider->setCurrentIndex(provider >= 0 ? provider : 0);
    // The user name goes in before the passwords, so nothing that reacts to it can wipe them
    // afterwards.
    m_user->setText(k.user);
    m_password->setText(k.password);
    m_confirm->setText(k.confirmPassword);
    m_primaryPrefix->setCurrentIndex(m_primaryPrefix->findText(k.primaryPrefix));
    m_primaryCode->setText(k.primaryCode);
    m_primaryNumber->setText(k.primaryNumber);
    m_secondaryPrefix->setCurrentIndex(m_secondaryPrefix->findText(k.secondaryPrefix));
    m_secondaryCode->setText(k.secondaryCode);
    m_secondaryNumber->setText(k.secondaryNumber);
    m_intervalBox->setChecked(k.intervalEnabled);
    m_interval->setText(QString::number(k.interval));
}

QStringList NotifySmsWidget::GetNameList() const
{
    QStringList names;
    for (const NotifySmsProviderInfo &p : CurrentList()) {
        names << p.name;
    }
    return names;
}

// ---- Validation and saving ----

void NotifySmsWidget::Validate()
{
    for (BorvLineEdit *field : ValidatedFields()) {
        field->Validate();
    }
}

bool NotifySmsWidget::IsLegal()
{
    Validate();
    for (BorvLineEdit *field : ValidatedFields()) {
        // Disabled and hidden fields do not block saving: their content cannot be corrected by the
        // user at that moment. An illegal interval, for instance, is ignored while its box is
        // unticked.
        if (field->isEnabled() && !field->isHidden() && !field->IsLegal()) {
            return false;
        }
    }
    return true;
}

bool NotifySmsWidget::ShowsPlaceholder() const
{
    return m_password->text() == QLatin1String(NotifySmsWidgetFile::kPlaceholder);
}

Json::Value NotifySmsWidget::PhoneInfo() const
{
    using namespace NotifySmsWidgetFile;
    // FromCrvmReply reads entry 0 as the primary phone and entry 1 as the secondary one, so this
    // order has to stay. Two entries are sent even if the secondary phone is blank.
    Json::Value phones(Json::arrayValue);
    auto phone = [](BorvComboBox *prefix, BorvLineEdit *code, BorvLineEdit *number) {
        Json::Value item(Json::objectValue);
        item["prefix"] = Utf8(prefix->currentData().toString());
        item["code"] = Utf8(code->text());
        item["num"] = Utf8(number->text());
        return item;
    };
    phones.append(phone(m_primaryPrefix, m_primaryCode, m_primaryNumber));
    phones.append(phone(m_secondaryPrefix, m_secondaryCode, m_secondaryNumber));
    return phones;
}

Json::Value NotifySmsWidget::CrvmSaveParams() const
{
    using namespace NotifySmsWidgetFile;
    Json::Value params(Json::objectValue);
    params["phone_info"] = PhoneInfo();
    params["enable_sms"] = m_enableBox->isChecked();
    params["provider_name"] = Utf8(m_provider->currentText());
    // An unticked box is sent as 0, whatever number the field still shows: with 5 in the field,
    // ticked gives 5 and unticked gives 0. FromCrvmReply turns 0 back into an unticked box.
    params["msg_interval"] = m_intervalBox->isChecked() ? m_interval->text().toInt() : 0;
    // The placeholder is not a real password, so the account is left out while it shows. The user
    // name can be omitted with it, because typing another name clears the placeholder.
    if (!ShowsPlaceholder()) {
        params["user"] = Utf8(m_user->text());
        params["passwd"] = Utf8(m_password->text());
    }
    if (!m_apiId->isHidden()) {
        params["api_id"] = Utf8(m_apiId->text());
    }
    return params;
}

Json::Value NotifySmsWidget::CrvmTestParams() const
{
    using namespace NotifySmsWidgetFile;
    Json::Value params(Json::objectValue);
    params["phone_info"] = PhoneInfo();
    params["provider_id"] = Utf8(m_provider->currentText());
    if (!ShowsPlaceholder()) {
        params["user"] = Utf8(m_user->text());
        params["passwd"] = Utf8(m_password->text());
    }
    if (!m_apiId->isHidden()) {
        params["api_id"] = Utf8(m_apiId->text());
    }
    return params;
}

// Serves both saving and the test message of the recording server. Unlike the CRVM form, the
// interval switch and its number travel as separate members, so the number is sent even when the
// box is unticked.
Json::Value NotifySmsWidget::VntSaveParams() const
{
    using namespace NotifySmsWidgetFile;
    Json::Value params(Json::objectValue);
    params["smsProvider"] = Utf8(m_provider->currentText());
    params["primaryPhonePrefix"] = Utf8(m_primaryPrefix->currentData().toString());
    params["primaryPhoneCode"] = Utf8(m_primaryCode->text());
    params["primaryPhoneNumber"] = Utf8(m_primaryNumber->text());
    params["secondaryPhonePrefix"] = Utf8(m_secondaryPrefix->currentData().toString());
    params["secondaryPhoneCode"] = Utf8(m_secondaryCode->text());
    params["secondaryPhoneNumber"] = Utf8(m_secondaryNumber->text());
    params["userName"] = Utf8(m_user->text());
    params["password"] = Utf8(m_password->text());
    params["confirmPassword"] = Utf8(m_confirm->text());
    params["setMinMessageInterval"] = m_intervalBox->isChecked();
    params["minMessageInterval"] = m_interval->text().toInt();
    params["smsEnable"] = m_enableBox->isChecked();
    params["smsMethod"] = m_enableBox->isChecked() ? 2 : 0;
    if (!m_apiId->isHidden()) {
        params["apiId"] = Utf8(m_apiId->text());
    }
    return params;
}

void NotifySmsWidget::SlotSave()
{
    using namespace NotifySmsWidgetFile;
    // Validity is checked before changes, so a form with an illegal field is reported as invalid
    // even if nothing was altered.
    if (!IsLegal()) {
        BorvInvalidField::GoTo(this);
        emit SigShowStatus(STATUS_WARN_FORM_INVALID);
        return;
    }
    if (!IsDirty()) {
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    emit SigMask(false);
    emit SigShowStatus(STATUS_SAVING);
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotAfterSave()), false);
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification SMS settings save (%s)",
             m_blSyncCrvm ? "CRVM" : "own");
    if (m_blSyncCrvm) {
        m_saveReqId = Send(kCrvmConfApi, "set", CrvmSaveParams(), &NotifySmsWidget::SaveCallBack);
        // With the CRVM as the source, the recording server gets a request of its own as well.
        // Both ids join the group, so SlotAfterSave waits for the two replies.
        m_updateReqId = Send(kVntApi, "UpdateShmConf", Json::Value(), &NotifySmsWidget::UpdateCallBack);
        group->AddReq(QList<int>{m_saveReqId, m_updateReqId});
        return;
    }
    m_saveReqId = Send(kVntApi, "SetSetting", VntSaveParams(), &NotifySmsWidget::SaveCallBack);
    group->AddReq(m_saveReqId);
}

void NotifySmsWidget::SaveCallBack(bool success, const Json::Value &, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_saveReqId = 0;
    if (success) {
        // The outcome shown to the user depends on this reply alone; a failed UpdateShmConf is
        // just logged in UpdateCallBack.
        emit SigShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification SMS settings save failed");
    emit SigClearStatus();
}

void NotifySmsWidget::UpdateCallBack(bool success, const Json::Value &, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_updateReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "UpdateShmConf Failed");
    }
}

// Runs when the group is done, whether or not the save succeeded. The reload fills the form from
// the server's data and makes that the new baseline.
void NotifySmsWidget::SlotAfterSave()
{
    emit SigUnmask();
    SlotLoad();
}

// ---- Test SMS ----

void NotifySmsWidget::SlotSendTest()
{
    using namespace NotifySmsWidgetFile;
    if (!IsLegal()) {
        return;
    }
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    // A test still under way is aborted first, so that one result box appears and not two.
    if (m_testReqId != 0) {
        AbortReq(m_testReqId);
    }
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification test SMS");
    if (m_blSyncCrvm) {
        m_testReqId = Send(kCrvmApi, "send_test", CrvmTestParams(), &NotifySmsWidget::SendTestCallBack);
    } else {
        m_testReqId = Send(kVntApi, "SendTestMessage", VntSaveParams(), &NotifySmsWidget::SendTestCallBack);
    }
}

void NotifySmsWidget::SendTestCallBack(bool success, const Json::Value &, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    // The id goes back to 0 first, so the next SlotSendTest does not try to abort a request that
    // has already been answered.
    m_testReqId = 0;
    emit SigUnmask();
    emit SigClearStatus();
    BorvMsgWidget::ShowMsgBox(this,
                              StrTable::LoadStr(success ? StrTable::notification_sms_test_ok
                                                        : StrTable::notification_sms_test_failed),
                              ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Provider list ----

void NotifySmsWidget::OpenWizard(const NotifySmsProviderInfo &provider, ProviderMode mode)
{
    // The wizard deletes itself when closed, so m_wizard is just a borrowed pointer, reset through
    // destroyed. Passing this as the context ends the connection if the widget goes first and
    // keeps the lambda from touching a dead object.
    m_wizard = new NotifySmsProviderWizard(GetNameList(), provider, mode, m_blSyncCrvm);
    connect(m_wizard, &NotifySmsProviderWizard::SigCallbackFinished, this, &NotifySmsWidget::SlotWizardFinished);
    connect(m_wizard, &QObject::destroyed, this, [this] { m_wizard = nullptr; });
    m_wizard->ShowAsModalWindow(GetAppWindow(this));
}

void NotifySmsWidget::SlotAddProvider()
{
    OpenWizard(NotifySmsProviderInfo(), PROVIDER_MODE_ADD);
}

void NotifySmsWidget::SlotEdit()
{
    using namespace NotifySmsWidgetFile;
    const int index = m_provider->currentIndex();
    // Covers an empty box, where the index is -1, and an index past the end of the list.
    if (index < 0 || index >= CurrentList().size()) {
        return;
    }
    if (!m_blSyncCrvm) {
        OpenWizard(CurrentList()[index], PROVIDER_MODE_EDIT);
        return;
    }
    // The CRVM's provider list gives no sample URL, so it is fetched on its own before the wizard
    // opens. The index is remembered because the reply arrives later, in CrvmGetCallBack.
    m_editIndex = index;
    if (m_getReqId != 0) {
        AbortReq(m_getReqId);
    }
    Json::Value params(Json::objectValue);
    params["provider_id"] = Utf8(CurrentList()[index].id);
    m_getReqId = Send(kCrvmProviderApi, "get", params, &NotifySmsWidget::CrvmGetCallBack);
}

void NotifySmsWidget::CrvmGetCallBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_getReqId = 0;
    // The list may have been reloaded and become shorter while the request was on its way, so the
    // index is checked again before use.
    if (m_editIndex < 0 || m_editIndex >= m_crvmProviders.size()) {
        return;
    }
    // A failed request leaves the URL empty and the wizard opens all the same, with the name and
    // template known from the list.
    m_crvmProviders[m_editIndex].fullUrl = QString::fromStdString(JsonIn(success ? data : Json::Value(), "url", ""));
    OpenWizard(m_crvmProviders[m_editIndex], PROVIDER_MODE_EDIT);
}

void NotifySmsWidget::SlotDelete()
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::notification_sms_delete_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // Deletion starts from the box's Yes signal and not from this call's return, so nothing is
    // removed until the user has answered.
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &NotifySmsWidget::SlotConfirmDelete);
    }
}

void NotifySmsWidget::SlotConfirmDelete()
{
    using namespace NotifySmsWidgetFile;
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    if (m_deleteReqId != 0) {
        AbortReq(m_deleteReqId);
    }
    Json::Value params(Json::objectValue);
    if (m_blSyncCrvm) {
        params["provider_id"] = Utf8(m_provider->currentText());
        m_deleteReqId = Send(kCrvmProviderApi, "delete", params, &NotifySmsWidget::DeleteCallBack);
    } else {
        params["providerName"] = Utf8(m_provider->currentText());
        m_deleteReqId = Send(kVntProviderApi, "Delete", params, &NotifySmsWidget::DeleteCallBack);
    }
}

void NotifySmsWidget::DeleteCallBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    using namespace NotifySmsWidgetFile;
    m_deleteReqId = 0;
    emit SigUnmask();
    emit SigClearStatus();
    // On failure the combo box and the form stay as they were, and no reload follows.
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    const QString name = QString::fromStdString(JsonIn(data, m_blSyncCrvm ? "provider_id" : "providerName", ""));
    const int at = m_provider->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        m_provider->removeItem(at);
    }
    // If the deleted provider is the one in the stored settings, the built-in provider takes its
    // place; otherwise the selection goes back to the stored one.
    const QString select = name == m_curInfo->provider ? QString::fromLatin1(kBuiltIn) : m_curInfo->provider;
    m_provider->setCurrentIndex(m_provider->findText(select));
    m_provider->CommitChange();
    // Saved after the new selection is set, so the kept values name a provider that is left, and
    // other unsaved input survives the reload.
    DataSaveToTemp();
    SlotLoad();
}

void NotifySmsWidget::SlotWizardFinished()
{
    // Runs while the wizard still exists, since it signals before closing, and runs after a failed
    // save too. m_kept is certain to be set from here on, which the assignment below relies on.
    DataSaveToTemp();
    // The provider just made (or renamed) is the one the reloaded form selects.
    if (m_wizard && !m_wizard->GetSavedName().isEmpty()) {
        // Replaces the selection just kept. After a rename the old name would no longer be found,
        // and DataLoadFromTemp would fall back to the first provider.
        m_kept->provider = m_wizard->GetSavedName();
    }
    SlotLoad();
}
