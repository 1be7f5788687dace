/*
 * Gathers pushed text in m_content, wraps it to a column, trims it and paints it in boxes.
 * SlotWebSocketUpdate stores the text already wrapped and starts the keep timer; paintEvent then
 * takes its lines from GetDrawnLines, where a status text goes before the content. Changes to
 * text, style or state end in Refresh, which derives visibility from m_enabled, m_content and
 * m_posStatus. The id pair is also the key of the registration with the notifier, so it changes
 * only in SetIdPair, which unregisters before the change and registers after it.
 */
#include "player/transactions/TransOsdMsgWidget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "core/VTRYJson.h"
#include "player/transactions/TransWebSocketNotifier.h"
#include "store/BorvPosInfo.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"

namespace TransOsdMsgWidgetFile {

constexpr int kMargin = 4;

// Empty parts count as lines: "a\n" gives "a" and "", and an empty text gives one empty line, so
// the result is never an empty list.
QStringList SplitLines(const QString &text)
{
    return text.split(QLatin1Char('\n'), QString::KeepEmptyParts);
}

}  // namespace TransOsdMsgWidgetFile

using namespace TransOsdMsgWidgetFile;

TransOsdMsgWidget::TransOsdMsgWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    m_keepTimer = new QTimer(this);
    m_keepTimer->setSingleShot(true);
    m_keepTimer->setInterval(m_osdInfo.keepMs);
    connect(m_keepTimer, &QTimer::timeout, this, &TransOsdMsgWidget::SlotClearText);
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &TransOsdMsgWidget::SlotUpdateOsdInfo,
                Qt::UniqueConnection);
    }
}

TransOsdMsgWidget::~TransOsdMsgWidget()
{
    // The notifier keeps a plain pointer to this widget, so the registration has to end before the
    // widget is gone.
    CloseTransMsg();
}

void TransOsdMsgWidget::SetBorvPosInfo(const BorvPosInfo &info)
{
    // The pair goes first because a new device clears the old text; the style is applied even when
    // the pair is unchanged.
    SetIdPair({info.crvId, info.idOnRec});
    SlotSetOsdInfo(TransOsdMsgInfo(info.osdMsgInfo));
}

void TransOsdMsgWidget::CloseTransMsg()
{
    // This pair fails IsBoundPair, so SetIdPair unregisters the old device and registers nothing.
    SetIdPair({-2, 0});
}

void TransOsdMsgWidget::SetIdPair(QPair<int, int> pair)
{
    if (pair == m_idPair)
        return;
    TransWebSocketNotifier *notifier = TransWebSocketNotifier::GetInstance();
    // UnregisterPosDevice looks the handler up by GetIdPair, so it must run while m_idPair still
    // holds the old pair.
    if (IsBound() && notifier)
        notifier->UnregisterPosDevice(this);
    m_posStatus = 0;
    m_idPair = pair;
    SlotClearText();
    UpdateStatusText();
    if (IsBound() && notifier)
        notifier->RegisterPosDevice(this);
}

void TransOsdMsgWidget::SetPosStatus(int status)
{
    if (status == m_posStatus)
        return;
    m_posStatus = status;
    UpdateStatusText();
}

void TransOsdMsgWidget::UpdateStatusText()
{
    m_statusText = m_posStatus != 0 ? StrTable::LoadStr(StrTable::vtry_common_status) + QStringLiteral(" : ") +
                                          TransUtils::GetPosStatusStr(m_posStatus)
                                    : QString();
    Refresh();
}

void TransOsdMsgWidget::SetPermanent(bool permanent)
{
    // Leaving the permanent state starts a full interval, however long the text has been shown.
    if (permanent)
        m_keepTimer->stop();
    else
        m_keepTimer->start();
}

void TransOsdMsgWidget::SetTransparentEnable(bool enable)
{
    m_transparentEnabled = enable;
    Refresh();
}

void TransOsdMsgWidget::SetAutoChangeRow(bool enable)
{
    m_autoChangeRow = enable;
    Refresh();
}

void TransOsdMsgWidget::SetPopOverflowLinesFromLast(bool enable)
{
    m_popFromLast = enable;
    Refresh();
}

int TransOsdMsgWidget::GetKeepIntervalMs() const
{
    return m_keepTimer->interval();
}

bool TransOsdMsgWidget::IsKeepTimerActive() const
{
    return m_keepTimer->isActive();
}

void TransOsdMsgWidget::SlotSetEnabled(bool enabled)
{
    m_enabled = enabled;
    Refresh();
}

void TransOsdMsgWidget::SlotSetOsdInfo(const TransOsdMsgInfo &info)
{
    m_osdInfo = info;
    // A running countdown starts over with the new duration; an idle timer stays idle, since there
    // may be no text to time out.
    const bool running = m_keepTimer->isActive();
    m_keepTimer->setInterval(info.keepMs);
    if (running)
        m_keepTimer->start();
    Refresh();
}

void TransOsdMsgWidget::SlotWebSocketUpdate(const Json::Value &message)
{
    if (JsonIn(message, "clearTrigger", false)) {
        SlotClearText();
        return;
    }
    QString content = QString::fromStdString(JsonIn(message, "content", ""));
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A till's STX and ETX framing and ESC codes have no glyph and drew as boxes: left out, as
    // the playlist's one line leaves them out. Line feeds break lines, tabs wrap as blanks.
    const auto drawable = std::remove_if(content.begin(), content.end(), [](QChar c) {
        const ushort u = c.unicode();
        return (u < 0x20 && u != '\n' && u != '\t' && u != '\r') || u == 0x7f;
    });
    // remove_if only moves the kept characters to the front; the leftover tail behind them is cut
    // off here.
    content.truncate(int(drawable - content.begin()));
    // New text continues the last stored line: "ab" followed by "cd\nef" becomes "abcd" and "ef".
    // The joined text is wrapped again, and breaks from earlier wrapping stay as ordinary line
    // feeds.
    QStringList lines = SplitLines(m_content + content);
    QStringList wrapped;
    for (const QString &line : qAsConst(lines))
        wrapped << AutoInsertLineBreak(line);
    m_content = wrapped.join(QLatin1Char('\n'));
    if (!JsonIn(message, "linebreak", "").empty())
        m_content += QLatin1Char('\n');
    // Only what two full columns show is kept; the overflow ones are dropped as drawing drops them.
    lines = SplitLines(m_content);
    // The empty line after a closing line feed counts too. With room for 10 lines and 12 present,
    // the first two go, or the last two when m_popFromLast is set.
    const int kept = KeptLineCount();
    if (lines.size() > kept) {
        if (m_popFromLast)
            lines = lines.mid(0, kept);
        else
            lines = lines.mid(lines.size() - kept);
        m_content = lines.join(QLatin1Char('\n'));
    }
    m_keepTimer->start();
    Refresh();
}

void TransOsdMsgWidget::SlotUpdateOsdInfo(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (cmd != WS_CMD_POS_UPDATE || !IsBound())
        return;
    const Json::Value *list = VTRYJson::FindMember(data, "POSStatus");
    if (!list || !list->isArray())
        return;
    for (const Json::Value &element : *list) {
        const Json::Value *record = VTRYJson::FindMember(element, "updateData");
        if (!record)
            continue;
        const BorvPosInfo info(*record);
        // A push may carry records of other devices; those are passed over, and if several match,
        // the last one decides the style.
        if (QPair<int, int>(info.crvId, info.idOnRec) != m_idPair)
            continue;
        const TransOsdMsgInfo style(info.osdMsgInfo);
        // An equal style is skipped because SlotSetOsdInfo would restart a running keep timer and
        // hold old text longer.
        if (style != m_osdInfo)
            SlotSetOsdInfo(style);
    }
}

void TransOsdMsgWidget::SlotClearText()
{
    // The status is left alone, so a widget showing a status text stays visible after the clear.
    m_content.clear();
    m_keepTimer->stop();
    Refresh();
}

QFont TransOsdMsgWidget::OsdFont() const
{
    QFont f = font();
    f.setPixelSize(m_osdInfo.fontSize);
    f.setWeight(m_osdInfo.IsBold() ? QFont::Bold : QFont::Normal);
    return f;
}

int TransOsdMsgWidget::LineHeight() const
{
    // Wrapping, trimming and painting must agree on this value; paintEvent computes the same sum
    // from its own metrics.
    return QFontMetrics(OsdFont()).height() + 4;
}

int TransOsdMsgWidget::ColumnWidth() const
{
    // A width of 212 gives columns of 100; GetXPosition uses the same formula, so wrapped lines
    // fit the boxes' columns.
    return (width() - 12) / 2;
}

// Breaks between characters, not words, by summing single advances. With a column of 30 and
// characters 10 wide, "abcdefg" becomes "abc\ndef\ng".
QString TransOsdMsgWidget::AutoInsertLineBreak(const QString &line) const
{
    const QFontMetrics metrics(OsdFont());
    const int columnWidth = ColumnWidth();
    QString result;
    result.reserve(line.size() + 8);
    // Index in result, inserted line feeds included, at which the current segment begins;
    // result.size() equal to it means the segment is still empty.
    int segmentStart = 0;
    int segmentWidth = 0;
    for (QChar c : line) {
        if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        const int advance = metrics.horizontalAdvance(c);
        // A character that does not fit starts a segment of its own (one wider than a column
        // stands alone), never an empty one.
        if (segmentWidth + advance > columnWidth && result.size() > segmentStart) {
            result += QLatin1Char('\n');
            segmentStart = result.size();
            segmentWidth = 0;
        }
        result += c;
        segmentWidth += advance;
    }
    return result;
}

int TransOsdMsgWidget::KeptLineCount() const
{
    // The lower bound of one line per column keeps two lines of text even while the widget is too
    // low to show them. A height of 108 with lines of 20 gives 2 * 5 = 10.
    return 2 * qMax(1, (height() - 8) / LineHeight());
}

// Cuts the list to what can be drawn. At height 108 and line height 20 that is 100 / 20 = 5 lines,
// or 10 with m_autoChangeRow; below one line's height the list ends up empty.
void TransOsdMsgWidget::PopOverflowStringLine(QStringList &lines) const
{
    int available = height() - 8;
    if (available <= 0) {
        lines.clear();
        return;
    }
    if (m_autoChangeRow)
        available *= 2;
    const int lineHeight = LineHeight();
    const int fit = available / lineHeight;
    if (lines.size() > fit) {
        if (m_popFromLast)
            lines = lines.mid(0, fit);
        else
            lines = lines.mid(lines.size() - fit);
    }
}

QStringList TransOsdMsgWidget::GetDrawnLines() const
{
    // The status only hides the content, which is stored on and appears again once the status
    // returns to 0.
    QStringList lines = SplitLines(m_posStatus != 0 ? m_statusText : m_content);
    PopOverflowStringLine(lines);
    return lines;
}

// At width 212 the columns start at 4 and 110 and are 100 wide; position 1 fills the right one
// first. A text 40 wide in the left column starts at 4, centred at 34, right-aligned at 64.
int TransOsdMsgWidget::GetXPosition(int textWidth, bool secondColumn) const
{
    const int w = width();
    const int half = w / 2 + kMargin;
    const int columnWidth = (w - 12) / 2;
    int start = kMargin;
    if (m_osdInfo.position == 0)
        start = secondColumn ? half : kMargin;
    else if (m_osdInfo.position == 1)
        start = secondColumn ? kMargin : half;
    if (m_osdInfo.textAlign == 1)
        return start + columnWidth / 2 - textWidth / 2;
    if (m_osdInfo.textAlign == 2)
        return start + columnWidth - textWidth;
    return start;
}

void TransOsdMsgWidget::Refresh()
{
    const bool show = m_enabled && (!m_content.isEmpty() || m_posStatus != 0);
    // isHidden tells the widget's own state, even under a hidden parent, so equality means the
    // state must flip. Without a parent, showing would open a separate window.
    if (show == isHidden() && parentWidget())
        setVisible(show);
    if (show)
        update();
}

int TransOsdMsgWidget::GetMinimumWordRectHeight() const
{
    // Inverse of the one-column fit: three lines of 20 need 68 pixels.
    return LineHeight() * SplitLines(m_content).size() + 8;
}

void TransOsdMsgWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_enabled)
        return;
    const QStringList lines = GetDrawnLines();
    if (lines.isEmpty())
        return;
    QPainter painter(this);
    const QFont f = OsdFont();
    painter.setFont(f);
    const QFontMetrics metrics(f);
    const int lineHeight = metrics.height() + 4;
    QColor textColour(m_osdInfo.fontColor);
    textColour.setAlpha(255);
    QColor boxColour(m_osdInfo.bgColor);
    // bgTransparency is a percentage: 30 gives an alpha of 0.7. With transparency disabled the box
    // is opaque.
    boxColour.setAlphaF(m_transparentEnabled ? (100 - m_osdInfo.bgTransparency) / 100.0 : 1.0);
    painter.setBrush(boxColour);
    int y = kMargin;
    bool second = false;
    for (const QString &line : lines) {
        const QSize size = metrics.size(Qt::TextSingleLine, line);
        const QRect box(GetXPosition(size.width(), second), y, size.width(), size.height());
        if (!line.isEmpty()) {
            painter.setPen(boxColour);
            painter.drawRect(box);
            painter.setPen(textColour);
            painter.drawText(box, Qt::TextSingleLine, line);
        }
        y += lineHeight;
        // At height 108 and line height 20, y reaches 104 after the fifth line, past the limit of
        // 101, and the sixth starts the second column. There is no third column; GetDrawnLines has
        // already limited the count.
        if (y >= height() - 7) {
            second = true;
            y = kMargin;
        }
    }
}
