/*
 * Paints a playlist row from its item roles and turns the painted "More" link into something that
 * can be pressed. DrawDescRight records where the link was drawn in a static map; HandleCustomBtn
 * looks mouse positions up there, sets the hand cursor and emits SigMoreClicked. WatchModel clears
 * a model's entries when its rows change, so a press cannot hit a link recorded for an earlier
 * arrangement. The text helpers are static and build the strings that the drawing methods use.
 */
#include "apps/transactions/Player/TransPlayListDelegate.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QSet>

#include <cmath>
#include <iterator>

#include "apps/transactions/TransItemRoles.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListTitleDelegateHelper.h"

namespace TransPlayListDelegateFile {

// Size and offset of the lock badge inside the thumbnail's rectangle, in pixels.
constexpr int kLockSize = 18;
constexpr int kLockLeft = 5;
constexpr int kLockTop = 25;
const char *const kMoreColor = "#0079BC";

QColor RedColor()
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
}

}  // namespace TransPlayListDelegateFile

TransPlayListDelegate::TransPlayListDelegate(QObject *parent) : TransPlayListDelegate(parent, kPlaylistFlags) {}

TransPlayListDelegate::TransPlayListDelegate(QObject *parent, int flags) : RecPlaylistDelegate(parent, flags) {}

QMap<TransPlayListDelegate::RowKey, QRect> &TransPlayListDelegate::MoreRects()
{
    // Made on first use and shared by all delegates, so the static MoreRectOf can answer without
    // an instance.
    static QMap<RowKey, QRect> rects;
    return rects;
}

// The parent index is not part of the key, so the rows are taken to be a flat list: the same row
// and column under two parents would share one entry.
TransPlayListDelegate::RowKey TransPlayListDelegate::KeyOf(const QModelIndex &index)
{
    return {index.model(), {index.row(), index.column()}};
}

// Runs on each paint of a link but connects only once per model; without the set, every repaint
// would add another round of connections.
void TransPlayListDelegate::WatchModel(const QAbstractItemModel *model)
{
    static QSet<const QAbstractItemModel *> watched;
    if (!model || watched.contains(model)) {
        return;
    }
    watched.insert(model);
    // Rows that moved, went or came, and a model that is reset or gone, drop the model's links
    // until its rows are painted again (a model made later at the same address starts without).
    auto drop = [model] {
        // Compares the model's address and never uses the model itself, so it can also run while
        // the model is being destroyed.
        auto &rects = MoreRects();
        for (auto it = rects.begin(); it != rects.end();) {
            // erase returns the entry after the removed one, so the iterator moves on exactly once
            // in both cases.
            it = it.key().first == model ? rects.erase(it) : std::next(it);
        }
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, drop);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, drop);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, drop);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, drop);
    // Sorting moves rows without inserting or removing any and is reported by this signal.
    QObject::connect(model, &QAbstractItemModel::layoutChanged, drop);
    QObject::connect(model, &QObject::destroyed, [model, drop] {
        drop();
        // Forgets the address, so that a later model allocated there is connected again instead of
        // being taken for one already watched.
        watched.remove(model);
    });
}

QRect TransPlayListDelegate::MoreRectOf(const QModelIndex &index)
{
    // A key that is not in the map gives the default value, a null rectangle.
    return index.isValid() ? MoreRects().value(KeyOf(index)) : QRect();
}

bool TransPlayListDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return !IsShowLoadingIcon(index);
}

bool TransPlayListDelegate::IsShowLoadingIcon(const QModelIndex &index) const
{
    return index.data(TRANS_ROLE_LOADING).toBool();
}

bool TransPlayListDelegate::HasCustomBtn() const
{
    return true;
}

void TransPlayListDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    // Cleared before any test, so leaving the link, reaching a row without an entry or getting
    // another kind of event all end the hand cursor.
    m_handCursor = false;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove) {
        return;
    }
    auto &rects = MoreRects();
    const auto found = rects.constFind(KeyOf(index));
    // The position must be in the coordinates the row was painted in, since the stored rectangle
    // is the painted one.
    if (found == rects.constEnd() || !found.value().contains(pos)) {
        return;
    }
    m_handCursor = true;
    if (type == QEvent::MouseButtonPress) {
        emit SigMoreClicked(index);
    }
}

bool TransPlayListDelegate::IsShowHandCursor() const
{
    return m_handCursor;
}

// Joins the lines without a separator, so "AB" and "CD" give "ABCD"; blanks come only from line
// breaks and tabs inside the content.
QString TransPlayListDelegate::OneLineText(const QModelIndex &index)
{
    const QVariant content = index.data(TRANS_ROLE_CONTENT);
    const Json::Value lines = content.canConvert<Json::Value>() ? content.value<Json::Value>() : Json::Value();
    QString text;
    if (lines.isArray()) {
        for (const Json::Value &line : lines) {
            text += QString::fromStdString(JsonIn(line, "content", ""));
        }
    }
    // The pair is replaced before the single characters, or each CR LF would leave two blanks.
    // "A\r\nB\tC" becomes "A B C".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // The other control characters (a till's STX and ETX framing, ESC codes) have no glyph and
    // drew as boxes: the row's one line leaves them out.
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : qAsConst(text)) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            shown.append(c);
    }
    // Tested after the filtering, so content made only of framing characters also shows "--".
    // Content holding just a line break has become a blank and is shown as that.
    return shown.isEmpty() ? QStringLiteral("--") : shown;
}

QString TransPlayListDelegate::DurationLabel(const QModelIndex &index)
{
    return ShortDuration(index.data(TRANS_ROLE_DURATION_TEXT).toString());
}

QString TransPlayListDelegate::TitleText(const QModelIndex &index)
{
    QString date = TransUtils::GetDateString(index);
    if (date.isEmpty()) {
        date = StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    }
    // arg applies to the bracketed part alone, before the date is put in front, so nothing in the
    // date can be taken for a placeholder.
    return date + QStringLiteral(" (%1)").arg(index.data(TRANS_ROLE_POS_NAME).toString());
}

// An empty result tells DrawDate to leave the status part out.
QString TransPlayListDelegate::TitleStatusText(const QModelIndex &index, bool withStatus)
{
    const int status = index.data(TRANS_ROLE_STATUS).toInt();
    return withStatus && status != 1 ? TransUtils::GetTransStatusString(status) : QString();
}

void TransPlayListDelegate::DrawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    // The playing row gets its own fill and skips the base class, whose background would otherwise
    // decide the colour.
    if (index.data(TRANS_ROLE_PLAYING).toBool()) {
        painter->fillRect(option.rect,
                          GetSkinInstance()->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::PLAYING_BG_COLOR));
        return;
    }
    RecListDelegate::DrawBackground(painter, option, index);
}

void TransPlayListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // The thumbnail goes first, because the duration label is painted over its bottom right
    // corner.
    DrawTransIcon(painter, rect, index);
    DrawDurationLabel(painter, rect, index);
}

void TransPlayListDelegate::DrawTransIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace TransPlayListDelegateFile;
    const QVariant decoration = index.data(Qt::DecorationRole);
    QPixmap thumbnail = decoration.value<QPixmap>();
    // Also true when the decoration is missing or holds something that is no pixmap; the skin
    // picture chosen by status then stands in.
    if (thumbnail.isNull()) {
        const int key = index.data(TRANS_ROLE_STATUS).toInt() == 1 ? SKIN_TRANSACTIONS::THUMB_NORMAL
                                                                    : SKIN_TRANSACTIONS::THUMB_DISCONNECT;
        thumbnail = LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::TRANSACTIONS, key));
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!thumbnail.isNull()) {
        painter->drawPixmap(rect, thumbnail);
    }
    if (index.data(TRANS_ROLE_LOCK).toBool()) {
        const QPixmap lock =
            LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::ICON_LOCK));
        if (!lock.isNull()) {
            // For a thumbnail whose top left is (10, 4), the badge is an 18 px square starting at
            // (15, 29).
            painter->drawPixmap(QRect(rect.left() + kLockLeft, rect.top() + kLockTop, kLockSize, kLockSize), lock);
        }
    }
}

void TransPlayListDelegate::DrawDurationLabel(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    font.setPixelSize(11);
    painter->setFont(font);
    const QString text = DurationLabel(index);
    // Rounded up, so a fractional text width does not lose its last pixel.
    const int width = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    const int height = GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::PLAYLIST_DUR_TEXT_HEIGHT);
    // Both corners belong to the rectangle. With a text 30 px wide and a right edge of 99, it runs
    // from 68 to 99, 32 px: the text and one pixel on each side, which the adjustment below takes
    // off again. A height of 14 with the bottom at 59 starts at 46.
    const QRect label(QPoint(rect.right() - width - 1, rect.bottom() - height + 1), rect.bottomRight());
    Skin *skin = GetSkinInstance();
    painter->fillRect(label, skin->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_BG_COLOR));
    SetPainterPenColor(painter, skin->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_TEXT_COLOR));
    DrawText(painter, label.adjusted(1, 0, -1, 0), text, Qt::AlignRight | Qt::AlignVCenter);
}

// Draws nothing unless the clip is still being recorded and the skin has the icon.
void TransPlayListDelegate::DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (!index.data(TRANS_ROLE_RECORDING).toBool()) {
        return;
    }
    const QPixmap icon =
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_RECORDING_PATH));
    if (icon.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(GetIconStatusRect(rect, index, true), icon);
}

void TransPlayListDelegate::DrawDate(QPainter *painter, const QRect &rect, const QModelIndex &index,
                                     bool withStatus) const
{
    using namespace TransPlayListDelegateFile;
    // A title without a date is drawn in red; otherwise it takes the row's normal pen colour.
    const bool known = !TransUtils::GetDateString(index).isEmpty();
    BorvListTitleDelegateHelper::TitleParts parts;
    parts.insert(BorvListTitleDelegateHelper::TITLE_MAIN, {TitleText(index), known ? GetPenColor(index) : RedColor()});
    const QString status = TitleStatusText(index, withStatus);
    if (!status.isEmpty()) {
        parts.insert(BorvListTitleDelegateHelper::TITLE_STATUS, {status, RedColor()});
    }
    BorvListTitleDelegateHelper::PaintTitle(painter, rect, parts, false, nullptr);
}

void TransPlayListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // The status text is left out here; withStatus lets a derived delegate draw the same title
    // with it.
    DrawDate(painter, rect, index, false);
}

void TransPlayListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    SetPainterPenColor(painter, GetPenColor(index));
    DrawText(painter, rect, OneLineText(index), Qt::AlignLeft | Qt::AlignVCenter);
}

// Overrides the base drawing with nothing, so the space right of the title stays blank.
void TransPlayListDelegate::DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const {}

void TransPlayListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    font.setUnderline(true);
    painter->setFont(font);
    SetPainterPenColor(painter, QColor(TransPlayListDelegateFile::kMoreColor));
    const int drawn = DrawText(painter, rect, StrTable::LoadStr(StrTable::transactions_more),
                               Qt::AlignRight | Qt::AlignVCenter)
                          .first;
    // Watched before the entry is stored, so no rectangle exists for a model whose changes are not
    // followed.
    WatchModel(index.model());
    // Covers the text's width and the full height of the rectangle, which makes the link easier to
    // hit. With a right edge of 199 and 30 px drawn, it spans 169 to 198. Repainting the row
    // overwrites the entry.
    MoreRects().insert(KeyOf(index),
                       QRect(QPoint(rect.right() - drawn, rect.top()), QPoint(rect.right() - 1, rect.bottom())));
}
