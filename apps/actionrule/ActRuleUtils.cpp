/*
 * Judges whether a stored rule can still run, and prepares rule texts, combo boxes and row sizes
 * for display. The verdict on a rule is built bottom-up: each action and event record is checked
 * on its own, and GetDispStatus counts the broken ones and merges the two counts into one status.
 * The records are read with defaults, so a missing member falls on a chosen side instead of
 * failing. The layout helpers all derive from one usable row width, taken from the skin. Nothing
 * is kept between calls.
 */
#include "apps/actionrule/ActRuleUtils.h"

#include <QFont>
#include <QFontMetrics>
#include <QTextDocument>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace ActRuleUtilsFile {

// The action "status" bits of an entry the server cannot run.
constexpr int kActStatusBroken = 0x020 | 0x040 | 0x080 | 0x200;

// Event sources bound to a device (camera, door, access controller, I/O module, transaction
// device, speaker, analytics and 10).
bool IsDeviceEventSource(int source)
{
    switch (source) {
        case 0:
        case 2:
        case 3:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
            return true;
        default:
            return false;
    }
}

// Source 4 is not in this set, so a notification passes the device test of IsActFldSetValid; its
// snapshot camera is judged separately by IsSendNotiAttachSnapshotCamDeleted.
bool IsDeviceActionSource(int source)
{
    return source == 0 || source == 2 || source == 7 || source == 9 || source == 10;
}

// The entity at text[at] ('&'), decoded into out; false for one the descriptions do not use.
bool DecodeEntity(const QString &text, int &at, QString &out)
{
    // The decoded character goes straight to the output and is not scanned again, so "&amp;lt;"
    // becomes the text "&lt;" and not "<".
    static const QPair<QLatin1String, QChar> kEntities[] = {
        {QLatin1String("&lt;"), QLatin1Char('<')},   {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&amp;"), QLatin1Char('&')},  {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&#39;"), QLatin1Char('\'')},
    };
    for (const auto &entity : kEntities) {
        if (text.midRef(at, entity.first.size()) == entity.first) {
            out += entity.second;
            // Stops on the entity's last character, because the caller's loop steps past it with
            // its own increment.
            at += entity.first.size() - 1;
            return true;
        }
    }
    return false;
}

int ListGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

}  // namespace ActRuleUtilsFile

QString ActRuleUtils::GetRuleTypeDesc(ACTRULE_RULE_TYPE type)
{
    switch (type) {
        case ACTRULE_RULE_TYPE_TRIGGERED:
            return StrTable::LoadStr(StrTable::action_rule_triggered);
        case ACTRULE_RULE_TYPE_SCHEDULED:
            return StrTable::LoadStr(StrTable::action_rule_scheduled);
        default:
            return QString();
    }
}

// Precedence runs from malformed record to disabled, then events, then actions, and last a lost
// snapshot camera. With relaxed set, a rule with some broken actions still counts as normal if at
// least one action names a device; a rule whose actions are all broken stays invalid.
ACTRULE_DISP_STATUS ActRuleUtils::GetDispStatus(const Json::Value &rule, bool relaxed)
{
    const Json::Value &actions = VTRYJson::MemberOrNull(rule, "actions");
    const Json::Value &events = VTRYJson::MemberOrNull(rule, "events");
    if (!actions.isArray() || !events.isArray()) {
        return ACTRULE_DISP_STATUS_INVALID;
    }
    int invalidActions = 0;
    bool deviceAction = false;
    bool snapshotCamGone = false;
    for (const Json::Value &action : actions) {
        // The first action that is not enabled settles the whole rule, before any event is looked
        // at. A missing "enabled" counts as enabled.
        if (!JsonIn(action, "enabled", true)) {
            return ACTRULE_DISP_STATUS_DISABLED;
        }
        if (!IsActFldSetValid(action)) {
            ++invalidActions;
        }
        if (relaxed && JsonIn(action, "actDevId", 0) != 0) {
            deviceAction = true;
        }
        if (IsSendNotiAttachSnapshotCamDeleted(action)) {
            snapshotCamGone = true;
        }
    }
    const int actionCount = static_cast<int>(actions.size());
    ACTRULE_DISP_STATUS actionVerdict = ACTRULE_DISP_STATUS_NORMAL;
    // An empty action list also lands here, since 0 equals 0: a rule that does nothing is invalid.
    if (invalidActions == actionCount) {
        actionVerdict = ACTRULE_DISP_STATUS_INVALID;
    } else if (invalidActions > 0) {
        actionVerdict = relaxed && deviceAction ? ACTRULE_DISP_STATUS_NORMAL : ACTRULE_DISP_STATUS_PARTIAL;
    }

    int invalidEvents = 0;
    // The events of a scheduled rule are not checked, so its count of broken events stays 0.
    if (JsonIn(rule, "ruleType", 0) != ACTRULE_RULE_TYPE_SCHEDULED) {
        for (const Json::Value &event : events) {
            if (!IsEvtFldSetValid(event)) {
                ++invalidEvents;
            }
        }
    }
    const int eventCount = static_cast<int>(events.size());
    if (invalidEvents == eventCount) {
        return ACTRULE_DISP_STATUS_INVALID;
    }
    if (invalidEvents > 0) {
        // Without "multiEvtSetting" being true, one broken event invalidates the rule. With it, or
        // when the member is missing, 1 broken event of 3 gives partial, unless the actions are
        // already invalid.
        if (!JsonIn(rule, "multiEvtSetting", true)) {
            return ACTRULE_DISP_STATUS_INVALID;
        }
        return actionVerdict == ACTRULE_DISP_STATUS_INVALID ? ACTRULE_DISP_STATUS_INVALID
                                                            : ACTRULE_DISP_STATUS_PARTIAL;
    }
    if (actionVerdict != ACTRULE_DISP_STATUS_NORMAL) {
        return actionVerdict;
    }
    // The lost camera only lowers an otherwise normal rule to partial, because the notification
    // itself is still a valid action.
    return snapshotCamGone ? ACTRULE_DISP_STATUS_PARTIAL : ACTRULE_DISP_STATUS_NORMAL;
}

// An event of a device source needs status 1, and a missing status counts as 0. If its device is
// not enabled, it still passes for ids 1 and 2 as long as the device name is known.
bool ActRuleUtils::IsEvtFldSetValid(const Json::Value &event)
{
    if (!ActRuleUtilsFile::IsDeviceEventSource(JsonIn(event, "evtSrc", 0))) {
        return true;
    }
    if (JsonIn(event, "evtStatus", 0) != 1) {
        return false;
    }
    if (JsonIn(event, "evtDevEnable", false)) {
        return true;
    }
    const int id = JsonIn(event, "evtId", 0);
    return (id == 1 || id == 2) && !JsonIn(event, "evtDevName", "").empty();
}

bool ActRuleUtils::IsActFldSetValid(const Json::Value &action)
{
    // The bits are tested before the source, so they also break actions that use no device. For
    // example 0x041 is broken through its 0x040 bit, while 0x001 passes.
    if (JsonIn(action, "status", 0) & ActRuleUtilsFile::kActStatusBroken) {
        return false;
    }
    if (!ActRuleUtilsFile::IsDeviceActionSource(JsonIn(action, "actSrc", 0))) {
        return true;
    }
    if (JsonIn(action, "actDevEnable", false)) {
        return true;
    }
    const int id = JsonIn(action, "actId", 0);
    return (id == 1 || id == 2) && !JsonIn(action, "actDevName", "").empty();
}

// The camera counts as deleted when the action holds a device id but the record has neither an
// enabled device nor a name for it. An id of 0 means no camera was chosen and is not reported.
bool ActRuleUtils::IsSendNotiAttachSnapshotCamDeleted(const Json::Value &action)
{
    return JsonIn(action, "actSrc", 0) == 4 && JsonIn(action, "actId", 0) == 22 &&
           JsonIn(action, "actDevId", 0) != 0 && !JsonIn(action, "actDevEnable", false) &&
           JsonIn(action, "actDevName", "").empty();
}

QString ActRuleUtils::ComposeHyperLinkText(const QString &text)
{
    const QString colour =
        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    return FillHyperText(text, QStringLiteral("#ACTRULE"), colour, QStringLiteral("{0}"),
                         QStringLiteral("{1}"), 1);
}

// The earlier selection is not restored: the first item becomes current, or none (-1) for an empty
// list. As this happens under the signal blocker, a caller that depends on the new selection has
// to read it afterwards.
void ActRuleUtils::UpdateCmbItem(BorvComboBox *combo, const QList<QPair<QString, int>> &items)
{
    if (!combo) {
        return;
    }
    BorvSignalBlocker blocker(combo);
    combo->clear();
    for (const QPair<QString, int> &item : items) {
        combo->addItem(item.first, item.second);
    }
    if (combo->HasCustomEmptyText()) {
        combo->SetStatus(!items.isEmpty());
    }
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void ActRuleUtils::UpdateCmb(BorvComboBox *combo, const QList<QPair<QString, int>> &items, bool dependent,
                             bool dependsOnLegal)
{
    if (!combo) {
        return;
    }
    BorvSignalBlocker blocker(combo);
    UpdateCmbItem(combo, items);
    // An illegal parent choice disables the box whatever it holds. Otherwise a box with its own
    // empty text stays enabled even without items, and a plain one is enabled only if it has some.
    if (dependent && !dependsOnLegal) {
        combo->setEnabled(false);
    } else if (combo->HasCustomEmptyText()) {
        combo->setEnabled(true);
    } else {
        combo->setEnabled(!items.isEmpty());
    }
}

int ActRuleUtils::GetExpListWidth(int rowWidth)
{
    using namespace ActRuleUtilsFile;
    return rowWidth - ListGeo(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT) -
           ListGeo(SKIN_BORV_LIST::ITEM_PADDING_RIGHT);
}

int ActRuleUtils::GetExpListTitleWidth(int rowWidth)
{
    return GetExpListWidth(rowWidth) / 3;
}

int ActRuleUtils::GetExpListContentWidth(int rowWidth)
{
    const int width = GetExpListWidth(rowWidth);
    // Subtracts the title's third instead of taking two thirds, so rounding loses no pixel: a
    // usable width of 500 splits into 166 and 334.
    return width - width / 3;
}

int ActRuleUtils::GetExpListContentHeight(const QStringList &texts, int width)
{
    using namespace ActRuleUtilsFile;
    // Measured in the font the row painter draws the texts in (its pixel size), so that the
    // stored height is what the painted lines take.
    QFont font;
    font.setWeight(50);
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    const QFontMetrics metrics(font);
    const int lineHeight = ListGeo(SKIN_BORV_LIST::EXP_LIST_LINE_HEIGHT);
    int height = 0;
    QTextDocument document;
    for (const QString &text : texts) {
        document.setHtml(text);
        // The height of 100000 is just room to wrap in, and the width is kept at 1 or more for
        // rows narrower than their padding. Each text is measured apart and the heights are added,
        // so no texts give 0.
        const QRect bound = metrics.boundingRect(
            QRect(0, 0, qMax(1, width), 100000),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextLongestVariant, document.toPlainText());
        height += GetTextHeight(lineHeight, bound.height(), metrics.height(), metrics.leading());
    }
    return height;
}

// Handles span tags and five entities in a single pass and leaves any other markup to
// QTextDocument, which then converts the whole input again while the partial result is dropped.
// Runs of white space shrink to one blank, leading ones vanish and a trailing one stays:
// "<span>A</span>  &lt; b " gives "A < b ".
QString ActRuleUtils::RichToPlain(const QString &html)
{
    QString out;
    out.reserve(html.size());
    bool blank = false;
    const int size = html.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const int end = html.indexOf(QLatin1Char('>'), i);
            const QStringRef tag = html.midRef(i, end < 0 ? -1 : end - i + 1);
            if (end < 0 || !(tag.startsWith(QLatin1String("<span")) || tag == QLatin1String("</span>"))) {
                QTextDocument document;
                document.setHtml(html);
                return document.toPlainText();
            }
            i = end;
            continue;
        }
        if (c.isSpace()) {
            // The blank is only noted here and written before the next visible character, so
            // spaces on both sides of a tag still merge into one.
            blank = !out.isEmpty();
            continue;
        }
        if (blank) {
            out += QLatin1Char(' ');
            blank = false;
        }
        if (c == QLatin1Char('&') && !ActRuleUtilsFile::DecodeEntity(html, i, out)) {
            QTextDocument document;
            document.setHtml(html);
            return document.toPlainText();
        }
        // After a decoded entity c still holds the '&', which must not be added as well.
        if (c != QLatin1Char('&')) {
            out += c;
        }
    }
    if (blank) {
        out += QLatin1Char(' ');
    }
    return out;
}
