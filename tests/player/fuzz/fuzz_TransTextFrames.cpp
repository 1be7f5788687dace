// The live transaction text as a device's websocket delivers it, and the parsing rule a device
// record carries. The input is one frame of the websocket, its lines after the first blank line
// (if any) also the text a rule is tried on. The frame: the channel's reader, then three overlays
// of one and two columns fed the message twice (text kept to what two columns show, drawn lines
// within the height, a clear trigger clearing). The rule: the frame read as a rule, its preview
// operations on the frame's text (every bracket and ampersand escaped, pieces that each start at
// a begin marker) and its round trip through the text-filter table.
#include <json/json.h>

#include <QFontMetrics>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/transactions/TransWebSocketHandler.h"
#include "storeutil/TransParsingRule.h"

namespace {

using FuzzSupport::Require;

int LineHeight(const TransOsdMsgWidget &overlay)
{
    QFont f = overlay.font();
    f.setPixelSize(overlay.GetOsdInfo().fontSize);
    f.setWeight(overlay.GetOsdInfo().IsBold() ? QFont::Bold : QFont::Normal);
    return QFontMetrics(f).height() + 4;
}

void Overlay(const Json::Value &message, int width, int height, bool twoColumns, bool fromLast)
{
    TransOsdMsgWidget overlay;
    overlay.resize(width, height);
    overlay.SetAutoChangeRow(twoColumns);
    overlay.SetPopOverflowLinesFromLast(fromLast);
    // The message may carry a style too, as a record would.
    overlay.SlotSetOsdInfo(TransOsdMsgInfo(message));
    overlay.SlotWebSocketUpdate(message);
    overlay.SlotWebSocketUpdate(message);
    const int fit = qMax(1, (height - 8) / LineHeight(overlay));
    const QString content = overlay.GetContentString();
    Require(content.count(QLatin1Char('\n')) + 1 <= 2 * fit);
    const int drawn = overlay.GetDrawnLines().size();
    Require(drawn <= (twoColumns ? 2 : 1) * qMax(0, (height - 8) / LineHeight(overlay)));
    if (JsonIn(message, "clearTrigger", false))
        Require(content.isEmpty());
    overlay.SetPosStatus(1);
    Require(overlay.GetDrawnLines().size() <= 1);
}

void Rule(const Json::Value &value, const QString &text)
{
    const TransParsingRule rule(value);
    QString html = text;
    rule.Replace(html);
    Require(!html.remove(QLatin1String("<br>")).contains(QLatin1Char('<')));
    Require(!html.contains(QLatin1Char('>')));
    const TransParsingRule::SearchRule begin = rule.GetBegin();
    const QStringList pieces = rule.SplitBegin(text.left(4096));
    if (!begin.isRegExp) {
        for (const QString &piece : pieces)
            Require(piece.startsWith(begin.pattern));
    }
    int pos = 0;
    int len = 0;
    const int end = TransParsingRule::Match(text.left(4096), begin, pos, len, 2);
    Require(end == (pos < 0 ? (begin.pattern.isEmpty() ? 0 : -1) : pos + len));

    QStandardItemModel model;
    for (const QList<QStandardItem *> &row : rule.GetRowItems())
        model.appendRow(row);
    const TransParsingRule back(&model);
    QStandardItemModel again;
    for (const QList<QStandardItem *> &row : back.GetRowItems())
        again.appendRow(row);
    // Once through the table, a rule is in the table's own form: a second trip changes nothing.
    Require(TransParsingRule::GetJsonRule(&again) == back.GetJson());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    const QString frame = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const int blank = frame.indexOf(QLatin1String("\n\n"));
    const QString message = blank >= 0 ? frame.left(blank) : frame;
    const QString text = blank >= 0 ? frame.mid(blank + 2) : frame;

    Json::Value value;
    if (!TransWebSocketHandler::ParseMessage(message, value)) {
        Require(value.isNull());
        return 0;
    }
    Require(value.isObject());
    Overlay(value, 640, 360, false, false);
    Overlay(value, 212, 60, true, true);
    Overlay(value, 8, 8, false, false);
    Rule(VTRYJson::MemberOrNull(value, "pos_parsing_rule").isObject() ? value["pos_parsing_rule"] : value, text);
    return 0;
}
