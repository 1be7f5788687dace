/*
 * Shows the log archive field set above a bottom bar and moves its values to and from the server.
 * Loading and saving both go through Send, which returns at once; LoadCallback or SaveCallback
 * gets the reply. The field set alone holds the values and their changed state, so the dirty,
 * valid, revert and commit calls are passed straight to it. A change counts as committed only
 * after the server has accepted it.
 */
#include "apps/actionrule/ActRuleAdvWidget.h"

#include <QTimer>
#include <QVBoxLayout>

#include "apps/log/LogArchiveFieldSet.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ActRuleAdvWidgetFile {

// In milliseconds: warnings and the success text stay for 5 seconds.
constexpr int kNoticeMs = 5000;

using Member = void (ActRuleAdvWidget::*)(bool, const Json::Value &, const Json::Value &,
                                          QSharedPointer<Destructible>);

// Sends both requests of the tab. They differ in method name, parameters and the member that takes
// the reply, which must have the signature of Member.
void Send(ActRuleAdvWidget *widget, const QString &method, const Json::Value &params, Member member)
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<ActRuleAdvWidget>(widget, member));
    SendWebApi(QStringLiteral("BORV.Vantory.ActionRule"), method, 3, GetAppCrvId(widget), params,
               QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

}  // namespace ActRuleAdvWidgetFile

ActRuleAdvWidget::ActRuleAdvWidget(QWidget *parent) : QWidget(parent)
{
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    m_fieldSet = new LogArchiveFieldSet(this, StrTable::LoadStr(StrTable::action_rule_history_rotation));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fieldSet);
    layout->addStretch(1);
    layout->addWidget(m_bottomBar);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &ActRuleAdvWidget::SlotSave);
    // The app window is known once the tab sits in it: Close asks the window to close then.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    // The zero timer runs SlotLoad from the event loop, after the constructor has returned, so the
    // creator can first place the tab in its window; Send looks up the server id through the
    // widget. With this as context, the call is dropped if the tab is destroyed before.
    QTimer::singleShot(0, this, &ActRuleAdvWidget::SlotLoad);
}

// The layout makes the field set and the bar children of this widget, so Qt deletes them.
ActRuleAdvWidget::~ActRuleAdvWidget() = default;

void ActRuleAdvWidget::RetranslateUi()
{
    // The title was handed over as finished text in the constructor, so it has to be loaded again
    // here.
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::action_rule_history_rotation));
    m_fieldSet->RetranslateUi();
    m_bottomBar->RetranslateUi();
}

void ActRuleAdvWidget::Revert()
{
    m_fieldSet->Revert();
}

bool ActRuleAdvWidget::IsDirty()
{
    return m_fieldSet->IsDirty();
}

void ActRuleAdvWidget::CommitChange()
{
    m_fieldSet->CommitChange();
}

bool ActRuleAdvWidget::IsValid()
{
    return m_fieldSet->IsValid();
}

QString ActRuleAdvWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_ACTION_RULE, QStringLiteral("action_rule_advanced"));
}

void ActRuleAdvWidget::SlotLoad()
{
    ActRuleAdvWidgetFile::Send(this, QStringLiteral("LoadAdvanced"), Json::Value(),
                               &ActRuleAdvWidget::LoadCallback);
}

void ActRuleAdvWidget::LoadCallback(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // A failed load is only logged: the fields keep what they hold and the user sees no message.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Failed to load advanced settings of action rules.");
        return;
    }
    m_fieldSet->Import(VTRYJson::MemberOrNull(data, "log_archive_cfg"));
}

void ActRuleAdvWidget::SlotSave()
{
    using namespace ActRuleAdvWidgetFile;
    // Validity is checked before changes, so a wrong entry is reported first. Either refusal ends
    // here and no request is sent.
    if (!m_fieldSet->IsValid()) {
        m_bottomBar->SlotShowWarning(BorvInvalidField::GoTo(m_fieldSet), kNoticeMs);
        return;
    }
    if (!m_fieldSet->IsDirty()) {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kNoticeMs);
        return;
    }
    // This status stays until SaveCallback replaces it with the success text or clears it.
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    Send(this, QStringLiteral("SaveAdvanced"), m_fieldSet->Export(), &ActRuleAdvWidget::SaveCallback);
}

void ActRuleAdvWidget::SaveCallback(bool ok, const Json::Value &, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    using namespace ActRuleAdvWidgetFile;
    if (ok) {
        m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kNoticeMs);
        m_fieldSet->CommitChange();
        return;
    }
    // Cleared before the message box opens, or the bar would go on saying that it is saving.
    // Without CommitChange the edits stay unsaved and Save can be tried again.
    m_bottomBar->SlotClearStatus();
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
