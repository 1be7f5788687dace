#pragma once
// What the parts of the action-rule app share with each other and with the home-mode and
// notification pages: the text of a rule type, the display status of a rule worked out from its
// events and actions, the validity tests of one event entry and one action entry, the hyperlink
// text that points at the action-rule app, the filling of the editor's combo boxes and the
// geometry of an expanded row of the rule list.
//
// Every member of a rule record, event entry or action entry is read with the typed readers:
// a member that is missing or of another type takes its default ("evtSrc", "evtId",
// "evtStatus", "actSrc", "actId", "actDevId", "status" and "ruleType" 0; "evtDevEnable" and
// "actDevEnable" false; "enabled" and "multiEvtSetting" true; names empty). Stateless; the
// combo and geometry functions on the GUI thread (widgets, skin).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Json {
class Value;
}
class BorvComboBox;

enum ACTRULE_RULE_TYPE : int
{
    ACTRULE_RULE_TYPE_TRIGGERED = 0,
    ACTRULE_RULE_TYPE_SCHEDULED = 1,
};

enum ACTRULE_DISP_STATUS : int
{
    ACTRULE_DISP_STATUS_NORMAL = 0,
    ACTRULE_DISP_STATUS_DISABLED = 1,  // at least one action entry is switched off
    ACTRULE_DISP_STATUS_INVALID = 2,   // the rule cannot work
    ACTRULE_DISP_STATUS_PARTIAL = 3,   // some events or actions cannot work
};

class ActRuleUtils
{
public:
    // "Triggered", "Scheduled", empty for any other value.
    static QString GetRuleTypeDesc(ACTRULE_RULE_TYPE type);
    // The display status of one rule record. relaxed: a rule with some invalid actions among
    // which one names a device counts as normal on its actions (the notification settings ask
    // so; the rule list and the home-mode page do not).
    static ACTRULE_DISP_STATUS GetDispStatus(const Json::Value &rule, bool relaxed);
    static bool IsEvtFldSetValid(const Json::Value &event);
    static bool IsActFldSetValid(const Json::Value &action);
    // A notification with an event snapshot whose camera no longer exists.
    static bool IsSendNotiAttachSnapshotCamDeleted(const Json::Value &action);
    static bool IsSendNotiAttachSnapshot(int value) { return value != 0; }
    // The app window's server when it works on a recording server, else the entry's server.
    static int GetTargetCrvId(int appCrvId, int entryCrvId) { return appCrvId != 0 ? appCrvId : entryCrvId; }
    // Every "{0}" and "{1}" of text turned into the start and end of an underlined link to
    // "#ACTRULE" in the skin's link colour.
    static QString ComposeHyperLinkText(const QString &text);

    // Refills a combo box with its signals blocked: the pairs in order (text, item data; an
    // empty text is skipped), index 0 selected (-1 without pairs); a combo with a custom empty
    // text is marked legal exactly when there are pairs.
    static void UpdateCmbItem(BorvComboBox *combo, const QList<QPair<QString, int>> &items);
    // UpdateCmbItem, then the enabled state: disabled when dependent and the field it depends on
    // holds no legal value (dependsOnLegal false); else enabled when the combo has a custom empty
    // text; else enabled exactly when there are pairs.
    static void UpdateCmb(BorvComboBox *combo, const QList<QPair<QString, int>> &items, bool dependent,
                          bool dependsOnLegal);

    // Widths of the expanded part of a rule row of width rowWidth: the whole block (less the
    // list's left and right paddings), its title column (a third, rounded down) and its content
    // column (the rest).
    static int GetExpListWidth(int rowWidth);
    static int GetExpListTitleWidth(int rowWidth);
    static int GetExpListContentWidth(int rowWidth);
    // The height a column of rich texts needs at a width: per text its plain text's wrapped
    // lines times the skin's line height, summed.
    static int GetExpListContentHeight(const QStringList &texts, int width);
    // The plain text of rich text as a text document gives it: tags dropped, the entities the
    // descriptions use decoded, each run of white space one blank, none at the start. Texts of
    // the descriptions' own form (span tags, the entities of escaped names) are read directly;
    // any other goes through a text document.
    static QString RichToPlain(const QString &html);
};
