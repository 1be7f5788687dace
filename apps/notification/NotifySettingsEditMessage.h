#pragma once
// The message template of one notification event (Edit on the Rules tab): its subject and
// content as the server keeps them (segments with "%" are placeholders the server fills; the
// editor shows them as plain text). Events of the recording server use "BORV.Vantory.Notification"
// "GetCustomizedMessage"/"SetCustomizedMessage" v6; those of the storage server's operating system
// "BORV.Core.Notification.Advance.CustomizedData" "get"/"set" v1 by "tag" (the event name). The
// action-rule event keeps one template per rule that sends a notification: the window first
// lists those rules (all pages of "BORV.Vantory.ActionRule" "List" v1) and edits the chosen one's.
//
// Contract: built, it loads itself. Empty stored texts show the server's defaults and are not a
// change. Save sends nothing without changes ("No settings were changed."); a good save commits
// and stays open; a failure keeps the edits. Restore Defaults fills the defaults without saving.
// Leaving unsaved edits (closing, another rule) asks first. Deleted when closed. GUI thread only.

#include <QSharedPointer>

#include "storeutil/NotifySettingsEvent.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/window/BorvWindow.h"

namespace Json {
class Value;
}
class BorvButton;
class BorvComboBox;
class BorvElideLabel;
class BorvInfoIcon;
class BorvTextEdit;
class Destructible;

// The four texts of a template reply, read by category (missing members read as empty).
struct NotifyMessageTexts
{
    QString defaultSubject;
    QString defaultContent;
    QString subject;
    QString content;

    // An empty stored text takes its default.
    static NotifyMessageTexts FromReply(NS_CATEGORY_KEY category, const Json::Value &data);
};

class NotifySettingsEditMessage : public BorvWindow, public BorvRevertable
{
    Q_OBJECT
public:
    explicit NotifySettingsEditMessage(const NotifySettingsEvent &event);
    ~NotifySettingsEditMessage() override;

    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    const NotifySettingsEvent &GetEvent() const { return m_event; }
    BorvComboBox *GetRuleBox() const { return m_ruleBox; }
    BorvTextEdit *GetSubjectField() const { return m_subject; }
    BorvTextEdit *GetContentField() const { return m_content; }
    BorvButton *GetRestoreButton() const { return m_restore; }
    bool IsLoading() const { return m_reqId != 0 || m_ruleReqId != 0; }

    // The parameters of the template request and of the save, for the chosen rule.
    Json::Value MessageParams() const;
    Json::Value SaveParams() const;

    void LoadActRuleCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void LoadCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

public slots:
    void SlotSave();
    void SlotClose();
    void SlotResetToDefault();
    void SlotCmbIndexChanged();
    void SlotCmbCommitChange();
    void SlotCmbRevert();

private:
    void InitUi();
    void InitSignal();
    void RetranslateUi();
    void Load();
    void RequestRules(int start);
    void SendNotificationMessageWebapi();
    void AppendActRuleParam(Json::Value &params) const;
    bool IsActRule() const;

    NotifySettingsEvent m_event;
    QString m_defaultSubject;
    QString m_defaultContent;
    QString m_storedSubject;
    QString m_storedContent;
    int m_reqId = 0;
    int m_ruleReqId = 0;
    int m_serverId = 0;
    BorvElideLabel *m_ruleLabel = nullptr;
    BorvComboBox *m_ruleBox = nullptr;
    BorvElideLabel *m_desc = nullptr;
    BorvElideLabel *m_subjectLabel = nullptr;
    BorvInfoIcon *m_langIcon = nullptr;
    BorvTextEdit *m_subject = nullptr;
    BorvElideLabel *m_contentLabel = nullptr;
    BorvTextEdit *m_content = nullptr;
    BorvButton *m_restore = nullptr;
};
