/*
 * Measures and paints the rows of the rule list from item roles alone. sizeHint fixes the height
 * of a row; for an expanded one it adds the text height that the list widget has measured with
 * CalcContentTextHeight and stored in the item. DrawExpList then fills that room, so both must add
 * up the same paddings and gaps, and the measured texts must be the painted ones. TitleWidth
 * repeats the measuring of DrawTitle, which lets the list find out whether a name fits.
 */
#include "apps/actionrule/ActRuleListDelegate.h"

#include <QImage>
#include <QPainter>
#include <QStandardItem>

#include <cmath>

#include "apps/actionrule/ActRuleUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/schedule/BorvScheduleDefs.h"

namespace ActRuleListDelegateFile {

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// The gap above the "Schedule" title, and the room below it for the gap and the strip.
constexpr int kScheduleGap = 4;
// DrawExpList starts the schedule kScheduleGap below its title, so 196 of these 200 pixels are
// left for the strip before the bottom padding begins.
constexpr int kScheduleRoom = 200;

}  // namespace ActRuleListDelegateFile

ActRuleListDelegate::ActRuleListDelegate(QObject *parent)
    : BorvListDelegate(parent, LIST_STYLE_NO_RIGHT_COLUMN)
{
    SetIconBorderVisible(false);
}

bool ActRuleListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(ACTRULE_ROLE_EXPANDED).toBool();
}

// The width comes from QStyledItemDelegate directly, past BorvListDelegate. An expanded row needs
// its text height in the item beforehand: an absent value counts as 0 and the schedule would run
// past the row's end. A text height of 60 adds 60 + 4 + 200 = 264 pixels, besides the skin's
// paddings and title height.
QSize ActRuleListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace ActRuleListDelegateFile;
    int height = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (IsShowExpList(index)) {
        height += ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + kScheduleGap +
                  ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + kScheduleRoom +
                  ListInt(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING) +
                  index.data(ACTRULE_ROLE_TEXT_HEIGHT).toInt();
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

QString ActRuleListDelegate::StatusLabel(int dispStatus)
{
    switch (dispStatus) {
        case ACTRULE_DISP_STATUS_INVALID:
            return StrTable::LoadStr(StrTable::action_rule_invalid);
        case ACTRULE_DISP_STATUS_PARTIAL:
            return StrTable::LoadStr(StrTable::action_rule_partial_invalid);
        case ACTRULE_DISP_STATUS_DISABLED:
            return StrTable::LoadStr(StrTable::vtry_common_common_disabled);
        default:
            // DrawTitle and TitleWidth take the empty string as the sign to leave out the dash as
            // well.
            return QString();
    }
}

// Red is the answer for each status but disabled, the normal one included; DrawTitle asks for a
// colour after it has found a label, so a normal rule never shows it.
QString ActRuleListDelegate::StatusLabelColor(int dispStatus)
{
    const int key = dispStatus == ACTRULE_DISP_STATUS_DISABLED ? SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR
                                                               : SKIN_GENERAL::STATUS_TEXT_RED_COLOR;
    return GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key);
}

QString ActRuleListDelegate::IconPath(int dispStatus)
{
    int key = SKIN_ACT_RULE::LIST_NORMAL_ICON_PATH;
    if (dispStatus == ACTRULE_DISP_STATUS_DISABLED) {
        key = SKIN_ACT_RULE::LIST_DISABLE_ICON_PATH;
    } else if (dispStatus == ACTRULE_DISP_STATUS_INVALID || dispStatus == ACTRULE_DISP_STATUS_PARTIAL) {
        key = SKIN_ACT_RULE::LIST_ERROR_ICON_PATH;
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::ACT_RULE, key);
}

// Collects the same texts as DrawExpList in the same order; a text added to one must be added to
// the other, or expanded rows get the wrong height. The width is that of the content column, not
// of the row. A null item needs no height.
int ActRuleListDelegate::CalcContentTextHeight(int width, const QStandardItem *item)
{
    if (!item) {
        return 0;
    }
    QStringList texts;
    if (item->data(ACTRULE_ROLE_RULE_TYPE).toInt() == ACTRULE_RULE_TYPE_TRIGGERED) {
        texts << item->data(ACTRULE_ROLE_EVT_DESC).toString();
    }
    texts << item->data(ACTRULE_ROLE_ACT_DESC).toString()
          << item->data(ACTRULE_ROLE_ACT_TYPE_DESC).toString();
    return ActRuleUtils::GetExpListContentHeight(texts, width);
}

int ActRuleListDelegate::TitleWidth(const QModelIndex &index, const QFont &font)
{
    using namespace ActRuleListDelegateFile;
    // Font metrics for painting need a painter on a device; an image of one pixel serves, so no
    // widget is involved.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font);
    int width = 0;
    const QString label = StatusLabel(index.data(ACTRULE_ROLE_DISP_STATUS).toInt());
    if (!label.isEmpty()) {
        // Label and name are measured in the weights DrawTitle uses: a dash and label of 60 pixels
        // and a name of 100 give 161.
        SetPainterFont(&painter, QFont::Normal, FontSize());
        width += painter.fontMetrics().horizontalAdvance(QStringLiteral(" - ") + label);
    }
    SetPainterFont(&painter, QFont::Bold, FontSize());
    // A pixel of slack: the name's rectangle ends on its last pixel.
    return width + painter.fontMetrics().horizontalAdvance(index.data(ACTRULE_ROLE_NAME).toString()) + 1;
}

void ActRuleListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const QPixmap image = LoadSkinPixmap(IconPath(index.data(ACTRULE_ROLE_DISP_STATUS).toInt()));
    if (image.isNull()) {
        return;
    }
    // A pixmap for a dense screen holds more pixels than it should cover: 48 pixels at ratio 2 are
    // drawn 24 wide. A ratio of 0 would mean a division by zero and is replaced by 1.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const QSize size(static_cast<int>(std::lround(image.width() / ratio)),
                     static_cast<int>(std::lround(image.height() / ratio)));
    const QPoint centre((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(centre);
    painter->drawPixmap(target, image);
}

// The label has priority: its width is set aside first and the name gets what remains. The label
// then follows the name as drawn rather than standing at the right edge. In a rectangle from 0 to
// 199 with a label part of 60 pixels the name may reach 139; if it is drawn 80 wide, the dash
// starts at 80.
void ActRuleListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace ActRuleListDelegateFile;
    PainterSaver saver(painter);
    const int status = index.data(ACTRULE_ROLE_DISP_STATUS).toInt();
    const QString label = StatusLabel(status);
    const QString dash = QStringLiteral(" - ");
    int labelWidth = 0;
    if (!label.isEmpty()) {
        SetPainterFont(painter, QFont::Normal, FontSize());
        labelWidth = painter->fontMetrics().horizontalAdvance(dash + label);
    }
    QRect nameRect = rect;
    nameRect.setRight(rect.right() - labelWidth);
    SetPainterFont(painter, QFont::Bold, FontSize());
    const QString name = index.data(ACTRULE_ROLE_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, drawn.second);
    if (label.isEmpty()) {
        return;
    }
    SetPainterFont(painter, QFont::Normal, FontSize());
    const int dashX = rect.left() + drawn.first;
    // QRect::right() is the last pixel inside, hence the + 1: from 80 to 199 there are 120 pixels.
    // qMax keeps the width from going negative in a narrow rectangle.
    const QPair<int, QString> dashDrawn =
        DrawText(painter, QRect(dashX, rect.top(), qMax(0, rect.right() - dashX + 1), rect.height()), dash);
    // Set after the dash, so that the label alone takes the status colour.
    painter->setPen(QColor(StatusLabelColor(status)));
    const int labelX = dashX + dashDrawn.first;
    DrawText(painter, QRect(labelX, rect.top(), qMax(0, rect.right() - labelX + 1), rect.height()), label);
}

void ActRuleListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, ActRuleListDelegateFile::FontSize());
    painter->setPen(QColor(index.data(ACTRULE_ROLE_DESC_COLOR).toString()));
    DrawText(painter, rect, index.data(ACTRULE_ROLE_RULE_TYPE_TEXT).toString());
}

// The contents are painted first, since their wrapped heights decide where the next pair begins;
// the titles then go to the recorded starts. From y 100, contents 20 and 40 high start at 100 and
// 120, and 160 is returned.
int ActRuleListDelegate::DrawTexts(QPainter *painter, const QPoint &origin,
                                   const std::vector<QString> &titles, int titleWidth,
                                   const std::vector<QString> &contents, int contentWidth) const
{
    using namespace ActRuleListDelegateFile;
    if (titles.size() != contents.size()) {
        return 0;
    }
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    int y = origin.y();
    std::vector<int> starts;
    starts.reserve(contents.size());
    for (const QString &content : contents) {
        starts.push_back(y);
        y += DrawRichTextWordWrap(painter, QPoint(origin.x() + titleWidth, y), contentWidth, content);
    }
    SetPainterFont(painter, QFont::Bold, FontSize());
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    for (size_t i = 0; i < titles.size(); ++i) {
        // The titles are plain text but pass through the rich-text painter, which would read a "<"
        // or "&" in them as markup.
        DrawRichTextWordWrap(painter, QPoint(origin.x(), starts[i]), titleWidth, titles[i].toHtmlEscaped());
    }
    return y;
}

// Paints below the normal row height in the order sizeHint adds up: top padding, texts, gap,
// schedule title and schedule. The y that DrawTexts returns places the schedule, which so moves
// down with longer texts.
void ActRuleListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace ActRuleListDelegateFile;
    PainterSaver saver(painter);
    const int width = rect.width();
    const int titleWidth = ActRuleUtils::GetExpListTitleWidth(width);
    const int contentWidth = ActRuleUtils::GetExpListContentWidth(width);
    const int x = rect.left() + ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    const int top =
        rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    std::vector<QString> titles;
    std::vector<QString> contents;
    if (index.data(ACTRULE_ROLE_RULE_TYPE).toInt() == ACTRULE_RULE_TYPE_TRIGGERED) {
        titles.push_back(StrTable::LoadStr(StrTable::action_rule_event));
        contents.push_back(index.data(ACTRULE_ROLE_EVT_DESC).toString());
    }
    titles.push_back(StrTable::LoadStr(StrTable::action_rule_action));
    contents.push_back(index.data(ACTRULE_ROLE_ACT_DESC).toString());
    titles.push_back(StrTable::LoadStr(StrTable::action_rule_action_type));
    contents.push_back(index.data(ACTRULE_ROLE_ACT_TYPE_DESC).toString());
    const int y = DrawTexts(painter, QPoint(x, top), titles, titleWidth, contents, contentWidth);
    const int textHeight = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    SetPainterFont(painter, QFont::Bold, FontSize());
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::PRIMARY_TITLE_COLOR));
    DrawText(painter, QRect(x, y + kScheduleGap, titleWidth, textHeight),
             StrTable::LoadStr(StrTable::vtry_common_schedule));
    DrawSchedule(painter, QPoint(x, y + kScheduleGap + textHeight + kScheduleGap),
                 index.data(ACTRULE_ROLE_SCHEDULE).toString(), ScheduleDefs::EdgeColorList());
}
