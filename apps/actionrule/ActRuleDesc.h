#pragma once
// The three texts of a rule row that say in words what the rule does: the event description
// (the events that trigger it, joined by an orange "OR" or "AND"), the action description (what
// it does, joined by an orange "AND") and the action-type text. They are rich texts: sentences of
// the string table whose placeholders "{0}" to "{7}" take names in square brackets, each coloured
// by its state, so that a deleted device, an unknown server or an invalid entry stands out in
// red, and a disabled rule is greyed as a whole.
//
// Names come from the server (device, server, item and event names): every one is escaped as
// HTML before it enters a text, and a sentence's placeholders are filled in one pass, so that a
// name holding "<" or "{4}" shows as written. Members are read with the typed readers (a missing
// member or one of another type gives 0, an empty text or an empty object). GUI thread only (the
// string table, the skin and the global server and source stores).

#include <QString>

#include "apps/actionrule/ActRuleActCodes.h"
#include "apps/actionrule/ActRuleUtils.h"

namespace Json {
class Value;
}

class ActRuleDesc
{
public:
    // appCrvId: the app window's server (0: the signed-in server itself).
    static QString GetEvtDesc(int appCrvId, ACTRULE_RULE_TYPE type, ACTRULE_DISP_STATUS status,
                              const Json::Value &rule);
    static QString GetActDesc(ACTRULE_RULE_TYPE type, ACTRULE_DISP_STATUS status, const Json::Value &rule);
    // "Interruptible" (0), "Uninterruptible" (1), empty otherwise, in the rule's outer colour.
    static QString GetActTypeDesc(ACTRULE_DISP_STATUS status, int actType);

    // The builders the three texts share.
    // The disabled-text colour for a disabled rule, else colour.
    static QString GetTextColor(ACTRULE_DISP_STATUS status, const QString &colour);
    // "<span style="color:colour">text</span>"; text is rich text already.
    static QString SpanWithColor(const QString &colour, const QString &text);
    // Every "{0}" to "{7}" of text replaced by the value of that number, in one pass: what a
    // value holds is never looked at again.
    static QString StringParse(const QString &text, const QString &p0, const QString &p1 = QString(),
                               const QString &p2 = QString(), const QString &p3 = QString(),
                               const QString &p4 = QString(), const QString &p5 = QString(),
                               const QString &p6 = QString(), const QString &p7 = QString());
    static QString GetExtEvt(int number);
    // "(Constant)" when trig is not 0, else "(One time)".
    static QString GetTrigTypeStr(int trig);
    static QString GetIFTTTEventDesc(const std::string &name);
    static QString GetTimeValueDesc(int value, ACTRULE_TIME_UNIT unit);
    static QString GetTimeUnitDesc(ACTRULE_TIME_UNIT unit);
    // The server's name in brackets, red when the server is in status 1; "[Unknown]" in red
    // (greyed for a disabled rule) for a server the server list does not know.
    static QString GetServName(ACTRULE_DISP_STATUS status, int crvId);
    // The name of a preset, patrol, audio pattern, digital output or similar item of an action.
    static QString GetActItemName(ACTRULE_DISP_STATUS status, const Json::Value &item, bool isAudioPattern);
};
