/*
 * Edits the subject and content template of one notification event and writes it back through the
 * web API. Construction queues Load, which either pages through the action rules to fill the rule
 * box or goes straight to the template request; LoadCallBack then fills the two fields and records
 * them as the stored texts. IsDirty compares the fields with that record, and saving, closing and
 * switching rules all branch on the result. Template load and save share one request id, so
 * starting either aborts the one in flight, while the rule list has an id of its own. An id of 0
 * means that nothing is running, and Reset aborts what is left before the window goes away.
 */
#include "apps/notification/NotifySettingsEditMessage.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSet>
#include <QTextDocument>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifySettingsEditMessageFile {

const char kVntApi[] = "BORV.Vantory.Notification";
const char kCrvmApi[] = "BORV.Core.Notification.Advance.CustomizedData";
const char kRuleApi[] = "BORV.Vantory.ActionRule";
// Doubles as the test for a full page: LoadActRuleCallBack asks for more only when exactly this
// many rules came back.
constexpr int kRulePage = 100;
// Pages of the rule list read at most (a server with more rules than this is cut there).
constexpr int kMaxRulePages = 100;
constexpr int kStatusMs = 5000;

QString Text(const Json::Value &data, const char *key)
{
    // The text is decoded as UTF-8 by its explicit length, and the empty default lets a missing
    // key read as empty text.
    const std::string text = JsonIn(data, key, "");
    return QString::fromUtf8(text.data(), int(text.size()));
}

const Json::Value &Member(const Json::Value &data, const char *key)
{
    // Static because a reference is returned: a local null value would be gone before the caller
    // reads it. The object test comes first because JsonCpp does not accept member lookups on
    // arrays, strings or numbers.
    static const Json::Value kNull;
    return data.isObject() && data.isMember(key) ? data[key] : kNull;
}

// The text as a text document gives it back as plain text.
QString Normalised(const QString &text)
{
    // A stored "a\r\nb" comes back as "a\nb", just as the edit field returns it. Compared without
    // this step, such a text would count as edited right after loading.
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

}  // namespace NotifySettingsEditMessageFile

// The CRVM category answers with four flat keys, the other one with a "defaultMessage" and a
// "message" object of the same shape. Both end in the same four texts, so the callers need not
// know which reply they had.
NotifyMessageTexts NotifyMessageTexts::FromReply(NS_CATEGORY_KEY category, const Json::Value &data)
{
    using namespace NotifySettingsEditMessageFile;
    NotifyMessageTexts texts;
    if (category == NS_CATEGORY_CRVM) {
        texts.defaultSubject = Text(data, "default_subject");
        texts.defaultContent = Text(data, "default_content");
        texts.subject = Text(data, "subject");
        texts.content = Text(data, "content");
    } else {
        texts.defaultSubject = Text(Member(data, "defaultMessage"), "subject");
        texts.defaultContent = Text(Member(data, "defaultMessage"), "content");
        texts.subject = Text(Member(data, "message"), "subject");
        texts.content = Text(Member(data, "message"), "content");
    }
    // Subject and content fall back separately: with a stored subject "Alert" and an empty stored
    // content, the result is "Alert" together with the default content.
    if (texts.subject.isEmpty()) {
        texts.subject = texts.defaultSubject;
    }
    if (texts.content.isEmpty()) {
        texts.content = texts.defaultContent;
    }
    return texts;
}

// The order of the three calls matters: InitSignal connects widgets and bottom buttons that InitUi
// creates, and RetranslateUi writes into its labels. The queued load has this window as its
// context, so Qt drops it if the window is destroyed first.
NotifySettingsEditMessage::NotifySettingsEditMessage(const NotifySettingsEvent &event) : m_event(event)
{
    // A successful close() also deletes the window, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
    InitSignal();
    RetranslateUi();
    // The window is paired with its app (and so with its server) once shown: load after that.
    QMetaObject::invokeMethod(
        this, [this] { Load(); }, Qt::QueuedConnection);
}

NotifySettingsEditMessage::~NotifySettingsEditMessage()
{
    // The callbacks are bound to this object, so pending requests are aborted before it is gone.
    // In a destructor the virtual call resolves to this class's own Reset.
    Reset();
}

bool NotifySettingsEditMessage::IsActRule() const
{
    // The name alone is not enough: CRVM requests carry only a tag and have no place for a rule
    // id.
    return m_event.category == NS_CATEGORY_VNT && NotifyUtils::IsActEvent(m_event.name);
}

void NotifySettingsEditMessage::InitUi()
{
    setFixedSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::EDIT_MESSAGE_WIN_SIZE));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(5, 4, 5, 2);
    column->setSpacing(8);
    auto *ruleRow = new QGridLayout;
    ruleRow->setHorizontalSpacing(5);
    ruleRow->setVerticalSpacing(4);
    m_ruleLabel = new BorvElideLabel(content);
    m_ruleBox = new BorvComboBox(content);
    ruleRow->addWidget(m_ruleLabel, 0, 0);
    ruleRow->addWidget(m_ruleBox, 0, 1);
    ruleRow->setColumnMinimumWidth(0, 150);
    ruleRow->setColumnMinimumWidth(1, 250);
    // The empty third column takes the spare width, which keeps the label and the box together at
    // the left.
    ruleRow->setColumnStretch(2, 1);
    column->addLayout(ruleRow);
    m_desc = new BorvElideLabel(content);
    m_desc->setWordWrap(true);
    column->addWidget(m_desc);
    column->addSpacing(4);
    auto *subjectRow = new QHBoxLayout;
    subjectRow->setSpacing(4);
    m_subjectLabel = new BorvElideLabel(content);
    m_langIcon = new BorvInfoIcon(content);
    subjectRow->addWidget(m_subjectLabel);
    subjectRow->addWidget(m_langIcon);
    subjectRow->addStretch(1);
    column->addLayout(subjectRow);
    // An ascent of 12 pixels gives field heights of 57 and 167, one of 13 gives 62 and 178.
    const bool smallFont = QFontMetrics(font()).ascent() < 13;
    m_subject = new BorvTextEdit(content, TEXT_VTYPE_NONE, false, 160);
    m_subject->setFixedHeight(smallFont ? 57 : 62);
    // Pasted text loses its formatting. Only plain text is compared and saved, so formatting shown
    // here would be lost on the way to the server.
    m_subject->setAcceptRichText(false);
    column->addWidget(m_subject);
    m_contentLabel = new BorvElideLabel(content);
    column->addWidget(m_contentLabel);
    m_content = new BorvTextEdit(content, TEXT_VTYPE_NONE, false, 928);
    m_content->setFixedHeight(smallFont ? 167 : 178);
    m_content->setAcceptRichText(false);
    column->addWidget(m_content);
    auto *restoreRow = new QHBoxLayout;
    restoreRow->addStretch(1);
    m_restore = new BorvButton(content);
    restoreRow->addWidget(m_restore);
    column->addSpacing(8);
    column->addLayout(restoreRow);
    column->addStretch(1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    // The rule row is built for all events and merely hidden here. For other events its box stays
    // empty, and no rule id is added to the requests.
    const bool act = IsActRule();
    m_ruleLabel->setVisible(act);
    m_ruleBox->setVisible(act);
}

void NotifySettingsEditMessage::InitSignal()
{
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &NotifySettingsEditMessage::SlotClose);
    // The base window's close signal takes the same route as the Close button, so both ask about
    // unsaved edits.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &NotifySettingsEditMessage::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &NotifySettingsEditMessage::SlotSave);
    connect(m_restore, &QAbstractButton::clicked, this, &NotifySettingsEditMessage::SlotResetToDefault);
    // This signal also fires when code changes the index, so filling or reverting the box has to
    // block it. QOverload picks the int version where the signal is overloaded.
    connect(m_ruleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NotifySettingsEditMessage::SlotCmbIndexChanged);
}

void NotifySettingsEditMessage::RetranslateUi()
{
    const QString type = m_event.GetTypeTitle();
    SetTitle(StrTable::LoadStr(StrTable::notification_msg_title) +
             (type.isEmpty() ? QString() : QStringLiteral(" - ") + type));
    m_ruleLabel->setText(LoadStrColon(StrTable::action_rule_action_rule));
    m_ruleBox->SetEmptyText(StrTable::LoadStr(StrTable::notification_msg_no_items));
    m_desc->setText(StrTable::LoadStr(StrTable::notification_msg_desc) + QLatin1Char(' ') +
                    StrTable::LoadStr(StrTable::notification_msg_desc_placeholder));
    m_subjectLabel->setText(StrTable::LoadStr(StrTable::notification_msg_subject));
    m_langIcon->setToolTip(StrTable::LoadStr(StrTable::notification_msg_lang_tip));
    m_contentLabel->setText(StrTable::LoadStr(StrTable::vtry_notification_msg_content));
    m_restore->setText(StrTable::LoadStr(StrTable::notification_msg_restore));
}

void NotifySettingsEditMessage::Load()
{
    // Set before the first request, because each request carries it. The mask and status that
    // follow stay up through the rule pages until LoadCallBack removes them.
    m_serverId = GetAppCrvId(this);
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
    m_subject->clear();
    m_content->clear();
    // The template request has to wait for the last rule page, since its parameters name the
    // chosen rule.
    if (IsActRule()) {
        RequestRules(0);
        return;
    }
    SendNotificationMessageWebapi();
}

void NotifySettingsEditMessage::RequestRules(int start)
{
    Json::Value params(Json::objectValue);
    params["start"] = start;
    params["limit"] = NotifySettingsEditMessageFile::kRulePage;
    // One id is enough for all pages, because the next page is requested only after the previous
    // one has answered.
    m_ruleReqId = SendWebApi(
        QString::fromLatin1(NotifySettingsEditMessageFile::kRuleApi), QStringLiteral("List"), 1, m_serverId,
        params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditMessage>(
            this, &NotifySettingsEditMessage::LoadActRuleCallBack)));
}

void NotifySettingsEditMessage::LoadActRuleCallBack(bool success, const Json::Value &data,
                                                    const Json::Value &params, QSharedPointer<Destructible>)
{
    using namespace NotifySettingsEditMessageFile;
    // Cleared before anything else: RequestRules may store a new id further down, and clearing
    // later would lose it.
    m_ruleReqId = 0;
    int received = 0;
    if (success) {
        const Json::Value &rules = Member(data, "actRule");
        // Starts with the ids listed by earlier pages. If the server's list shifts between two
        // requests, a rule can turn up on both pages and must still be added once.
        QSet<qint64> listed;
        for (int i = 0; i < m_ruleBox->count(); ++i) {
            listed.insert(m_ruleBox->itemData(i).toLongLong());
        }
        // Adding the first item to an empty combo box makes it current and emits the index signal.
        // Unblocked, that would start a template load while pages are still coming.
        const QSignalBlocker blocker(m_ruleBox);
        if (rules.isArray()) {
            received = int(rules.size());
            for (const Json::Value &rule : rules) {
                // The default of -1 makes a rule without an id fail the test below.
                const qint64 id = JsonIn(rule, "ruleId", static_cast<long long>(-1));
                if (!NotifyUtils::IsRuleSendNotify(JsonIn(rule, "actId", 0)) || id < 0 ||
                    listed.contains(id)) {
                    continue;
                }
                listed.insert(id);
                m_ruleBox->addItem(Text(rule, "name"), id);
            }
        }
        // Later pages while the server counts more and pages keep coming full.
        const int start = JsonIn(params, "start", 0);
        const int total = JsonIn(data, "total", 0);
        // With 250 rules, the pages start at 0, 100 and 200; the third brings 50, is not full and
        // ends the paging. The page bound allows 9900 as the last start, so at most 10000 entries
        // are read.
        const int next = start + received;
        if (received == kRulePage && next < total && next / kRulePage < kMaxRulePages) {
            RequestRules(next);
            return;
        }
    } else {
        // A failed page does not end the load: rules from earlier pages stay in the box and the
        // template request below still goes out.
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Action rule list for the template editor failed");
    }
    // Commits the first choice, so that SlotCmbRevert has a rule to return to.
    m_ruleBox->CommitChange();
    // Only a successful empty list hides the editor; after a failure an empty box does not prove
    // that there are no rules.
    if (success && m_ruleBox->count() == 0) {
        m_ruleBox->setEnabled(false);
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 m_desc, m_subjectLabel, m_langIcon, m_contentLabel, m_subject, m_content, m_restore}) {
            widget->hide();
        }
    }
    // Sent even without a rule to choose, because LoadCallBack is what takes the mask and the
    // loading status off.
    SendNotificationMessageWebapi();
}

void NotifySettingsEditMessage::AppendActRuleParam(Json::Value &params) const
{
    if (!IsActRule() || m_ruleBox->count() == 0) {
        return;
    }
    // The load sends both ids as numbers at the top level, while SaveParams sends them as strings
    // inside a list entry.
    params["serverId"] = m_serverId;
    params["Id"] = int(m_ruleBox->currentData().toLongLong());
}

Json::Value NotifySettingsEditMessage::MessageParams() const
{
    Json::Value params(Json::objectValue);
    if (m_event.category == NS_CATEGORY_CRVM) {
        params["tag"] = m_event.name.toUtf8().toStdString();
    } else {
        params["eventType"] = m_event.name.toUtf8().toStdString();
        AppendActRuleParam(params);
    }
    return params;
}

void NotifySettingsEditMessage::SendNotificationMessageWebapi()
{
    using namespace NotifySettingsEditMessageFile;
    // Choosing another rule while a template is still loading replaces that request; the late
    // reply could otherwise fill the fields with the previous rule's texts.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    const bool crvm = m_event.category == NS_CATEGORY_CRVM;
    m_reqId = SendWebApi(
        QString::fromLatin1(crvm ? kCrvmApi : kVntApi),
        crvm ? QStringLiteral("get") : QStringLiteral("GetCustomizedMessage"), crvm ? 1 : 6, m_serverId,
        MessageParams(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditMessage>(
            this, &NotifySettingsEditMessage::LoadCallBack)));
}

void NotifySettingsEditMessage::LoadCallBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    m_reqId = 0;
    SlotUnmask();
    SlotClearStatus();
    if (!success && isVisible()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // A failed load gets this far only while the window is not visible. The empty object then
    // makes all four texts empty, and no message box appears.
    const NotifyMessageTexts texts =
        NotifyMessageTexts::FromReply(m_event.category, success ? data : Json::Value(Json::objectValue));
    m_defaultSubject = texts.defaultSubject;
    m_defaultContent = texts.defaultContent;
    // These two are the baseline for IsDirty, so they have to change together with the fields.
    m_storedSubject = texts.subject;
    m_storedContent = texts.content;
    m_subject->setText(m_storedSubject);
    m_content->setText(m_storedContent);
}

// Compares the texts on each call instead of noting edits, so typing a word and deleting it again
// leaves nothing to save.
bool NotifySettingsEditMessage::IsDirty()
{
    using NotifySettingsEditMessageFile::Normalised;
    return m_subject->toPlainText() != Normalised(m_storedSubject) ||
           m_content->toPlainText() != Normalised(m_storedContent);
}

void NotifySettingsEditMessage::CommitChange()
{
    // The current field texts become the baseline, after which IsDirty is false. The defaults stay
    // as the last load brought them.
    m_storedSubject = m_subject->toPlainText();
    m_storedContent = m_content->toPlainText();
}

void NotifySettingsEditMessage::Reset()
{
    // Zeroing the ids keeps a second Reset from aborting the same request again and makes
    // IsLoading false. Fields and stored texts are left alone.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    if (m_ruleReqId != 0) {
        AbortReq(m_ruleReqId);
        m_ruleReqId = 0;
    }
}

Json::Value NotifySettingsEditMessage::SaveParams() const
{
    Json::Value params(Json::objectValue);
    params["subject"] = m_subject->toPlainText().toUtf8().toStdString();
    params["content"] = m_content->toPlainText().toUtf8().toStdString();
    if (m_event.category == NS_CATEGORY_CRVM) {
        params["tag"] = m_event.name.toUtf8().toStdString();
        return params;
    }
    Json::Value info(Json::objectValue);
    // The event name has to be a decimal number here, since toInt gives 0 for other text. The load
    // sends the same name as a string.
    info["eventType"] = m_event.name.toInt();
    if (IsActRule() && m_ruleBox->count() > 0) {
        info["serverId"] = QString::number(m_serverId).toStdString();
        info["Id"] = QString::number(m_ruleBox->currentData().toLongLong()).toStdString();
    }
    // The event goes out as the single entry of a list. Rule 12 on server 0 adds serverId "0" and
    // Id "12" to that entry, both as strings.
    Json::Value list(Json::arrayValue);
    list.append(info);
    params["evtInfoList"] = list;
    return params;
}

void NotifySettingsEditMessage::SlotSave()
{
    using namespace NotifySettingsEditMessageFile;
    // Tested before the mask goes up, so this early return leaves the window usable.
    if (!IsDirty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        return;
    }
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
    // A template load may still hold this id; its reply would replace the edits that are being
    // saved.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    const bool crvm = m_event.category == NS_CATEGORY_CRVM;
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification template save");
    m_reqId = SendWebApi(
        QString::fromLatin1(crvm ? kCrvmApi : kVntApi),
        crvm ? QStringLiteral("set") : QStringLiteral("SetCustomizedMessage"), crvm ? 1 : 6, m_serverId,
        SaveParams(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsEditMessage>(
            this, &NotifySettingsEditMessage::SaveCallBack)));
}

void NotifySettingsEditMessage::SaveCallBack(bool success, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    m_reqId = 0;
    SlotUnmask();
    // The saving status goes first; cleared after the success message, it would take that message
    // away too.
    SlotClearStatus();
    if (success) {
        SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                        NotifySettingsEditMessageFile::kStatusMs);
        CommitChange();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void NotifySettingsEditMessage::SlotResetToDefault()
{
    // Uses the defaults from the last template reply, which are empty until one has arrived. The
    // stored texts do not change, so the window is dirty if they differ from the defaults.
    m_subject->setText(m_defaultSubject);
    m_content->setText(m_defaultContent);
}

void NotifySettingsEditMessage::SlotCmbIndexChanged()
{
    // The box already shows the new rule here, while the fields and the stored texts still belong
    // to the old one.
    if (!IsDirty()) {
        SlotCmbCommitChange();
        SendNotificationMessageWebapi();
        return;
    }
    // The answer arrives later as a signal, so this slot returns with the new rule still showing.
    // Yes commits it and loads its template; No puts the old rule back and keeps the edits.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this] {
        SlotCmbCommitChange();
        SendNotificationMessageWebapi();
    });
    connect(box, &BorvMsgWidget::SigNoClicked, this, &NotifySettingsEditMessage::SlotCmbRevert);
}

void NotifySettingsEditMessage::SlotCmbCommitChange()
{
    m_ruleBox->CommitChange();
}

void NotifySettingsEditMessage::SlotCmbRevert()
{
    // The edits are still unsaved, so an index signal from going back would raise the same
    // question again.
    const QSignalBlocker blocker(m_ruleBox);
    m_ruleBox->Revert();
}

void NotifySettingsEditMessage::SlotClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_NONE, MSG_BTNS_YES_NO);
    // Connected to close rather than to this slot, which would find the same edits and ask once
    // more.
    connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
}
