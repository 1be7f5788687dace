#include "widget/itemview/BorvListDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QStaticText>
#include <QTextDocument>
#include <QToolTip>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/ItemViewUtils.h"
#include "widget/schedule/BorvScheduleDelegate.h"

namespace BorvListDelegateImpl {

constexpr int kLineHeight = 26;

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

QColor ListColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::BORV_LIST, key);
}

bool IsMouse(QEvent *event)
{
    switch (event->type()) {
        case QEvent::MouseMove:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        default:
            return false;
    }
}

}  // namespace BorvListDelegateImpl

using namespace BorvListDelegateImpl;

BorvListDelegate::BorvListDelegate(QObject *parent, int flags)
    : QStyledItemDelegate(parent), m_Flags(flags), m_pLoadingIndexes(std::make_unique<QSet<QModelIndex>>())
{
    qRegisterMetaType<PAGE_BAR_ELEMENT>("PAGE_BAR_ELEMENT");
    m_pLoadingMovie = new QMovie(
        GetSkinInstance()->GetPath(SKIN_MODULE::GENERAL, SKIN_GENERAL::LOADING_GIF_L), QByteArray(), this);
    connect(m_pLoadingMovie, &QMovie::updated, this, &BorvListDelegate::SlotMovieUpdated);
    connect(this, &BorvListDelegate::SigPageBarBtnClicked, this,
            [this](QModelIndex index, PAGE_BAR_ELEMENT element) {
                if (!m_pListView) {
                    return;
                }
                m_TableHelper.UpdateCurPage(m_pListView->model(), index, element);
                m_pListView->update(index);
            });
}

BorvListDelegate::~BorvListDelegate() = default;

BorvListView *BorvListDelegate::GetListView() const
{
    return m_pListView;
}

void BorvListDelegate::SetListView(BorvListView *view)
{
    m_pListView = view;
    WatchModel(view ? view->model() : nullptr);
}

void BorvListDelegate::WatchModel(QAbstractItemModel *model)
{
    RewatchRowsChanged(m_WatchedModel, model, this, [this]() { ClearTooltips(); });
}

void BorvListDelegate::ClearTooltips()
{
    for (TipMap &map : m_TipMaps) {
        map.clear();
    }
    m_IconTipMap.clear();
    m_TipRectMap.clear();
    m_pLoadingIndexes->clear();
}

int BorvListDelegate::GetTooltipEntryCount() const
{
    int count = m_IconTipMap.size() + m_TipRectMap.size();
    for (const TipMap &map : m_TipMaps) {
        count += map.size();
    }
    return count;
}

int BorvListDelegate::GetTrackedBtnState(LIST_DELEGATE_TRACKED_BUTTONS button) const
{
    return button >= 0 && button < LIST_BTN_COUNT ? m_TrackedBtn[button].state : int(QStyle::State_Off);
}

void BorvListDelegate::ClearTrackedBtnStatus()
{
    for (TrackedBtn &button : m_TrackedBtn) {
        button.state = QStyle::State_Off;
        button.pressIndex = QPersistentModelIndex();
    }
}

void BorvListDelegate::ClearTrackedBtnPressStatus()
{
    for (TrackedBtn &button : m_TrackedBtn) {
        button.pressIndex = QPersistentModelIndex();
    }
}

void BorvListDelegate::UpdateTimeFormateByEntry(BorvCategory *category)
{
    if (!category) {
        m_blSingleDayDisplay = false;
        return;
    }
    const std::string entry = JsonIn(category->GetCurrentEntry(), "entry", "-1");
    m_blSingleDayDisplay = category->GetCurrentCateg() == QLatin1String("date") && entry != "-1";
}

// ---- geometry ----

int BorvListDelegate::GetContentPaddingLeft() const
{
    return ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
}

int BorvListDelegate::GetItemHeight(const QModelIndex &index) const
{
    int height = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (m_Flags & LIST_STYLE_MULTI_LINE) {
        height += (GetContentTitleLine(index) + GetContentDescLine(index) - 2) * kLineHeight;
    }
    return height;
}

int BorvListDelegate::GetContentTitleTopPadding(const QModelIndex &) const
{
    return 10;
}

int BorvListDelegate::GetContentDescTopPadding(const QModelIndex &index) const
{
    return GetContentTitleLine(index) * kLineHeight + 10;
}

int BorvListDelegate::GetContentTitleLine(const QModelIndex &) const
{
    return 1;
}

int BorvListDelegate::GetContentDescLine(const QModelIndex &) const
{
    return 1;
}

QSize BorvListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), GetItemHeight(index));
}

QPair<double, double> BorvListDelegate::GetListContentPercent(unsigned flags)
{
    if (flags & LIST_STYLE_WIDE_RIGHT_COLUMN) {
        return {0.6, 0.4};
    }
    if (flags & LIST_STYLE_PADDING_RIGHT_NONE) {
        return {0.85, 0.15};
    }
    return {0.7, 0.3};
}

QPair<int, int> BorvListDelegate::GetListContentWidth(int rowWidth, bool full) const
{
    int right = ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT);
    if (m_Flags & LIST_STYLE_PADDING_RIGHT_SMALL) {
        right = ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT_SMALL);
    } else if (m_Flags & LIST_STYLE_PADDING_RIGHT_NONE) {
        right = ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT_NONE);
    }
    const int available = rowWidth - GetContentPaddingLeft() - right;
    if (full) {
        return {available, 0};
    }
    const QPair<double, double> shares = GetListContentPercent(m_Flags);
    return {int(available * shares.first - ListInt(SKIN_BORV_LIST::LEFT_RIGHT_MARGIN)),
            int(available * shares.second)};
}

QPair<int, int> BorvListDelegate::GetRowContentWidth(const QStyleOptionViewItem &option, const QModelIndex &index,
                                                     bool full) const
{
    const QPair<int, int> shares = GetListContentWidth(option.rect.width(), full);
    if (full) {
        return shares;
    }
    const int total = qMax(0, shares.first + shares.second);
    const int right = qBound(0, GetRightColumnWidth(option, index, shares.first, shares.second), total);
    return {total - right, right};
}

int BorvListDelegate::GetRightColumnWidth(const QStyleOptionViewItem &, const QModelIndex &, int, int right) const
{
    return right;
}

QRect BorvListDelegate::GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QRect(option.rect.left() + ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT),
                 option.rect.top() + ListInt(SKIN_BORV_LIST::ICON_PADDING_TOP),
                 ListInt(SKIN_BORV_LIST::ICON_WIDTH), ListInt(SKIN_BORV_LIST::ICON_HEIGHT));
}

QRect BorvListDelegate::GetIconStatusRect(const QRect &iconRect, const QModelIndex &, bool large) const
{
    const int size = ListInt(large ? SKIN_BORV_LIST::ICON_STATUS_L_SIZE : SKIN_BORV_LIST::ICON_STATUS_S_SIZE);
    const int padding =
        ListInt(large ? SKIN_BORV_LIST::ICON_STATUS_L_PADDING : SKIN_BORV_LIST::ICON_STATUS_S_PADDING);
    return QRect(iconRect.left() + padding, iconRect.bottom() - padding - size + 1, size, size);
}

QRect BorvListDelegate::GetTitleRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = GetRowContentWidth(option, index, m_Flags & LIST_STYLE_NO_RIGHT_COLUMN).first;
    return QRect(option.rect.left() + GetContentPaddingLeft(),
                 option.rect.top() + GetContentTitleTopPadding(index), width,
                 GetContentTitleLine(index) * kLineHeight - 4);
}

QRect BorvListDelegate::GetDescRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = GetRowContentWidth(option, index, m_Flags & LIST_STYLE_NO_RIGHT_COLUMN).first;
    return QRect(option.rect.left() + GetContentPaddingLeft(),
                 option.rect.top() + GetContentDescTopPadding(index), width,
                 GetContentDescLine(index) * kLineHeight - 4);
}

QRect BorvListDelegate::GetTitleRightRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPair<int, int> widths = GetRowContentWidth(option, index, false);
    return QRect(option.rect.left() + ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT) + widths.first,
                 option.rect.top() + 10, widths.second, 22);
}

QRect BorvListDelegate::GetDescRightRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return GetTitleRightRect(option, index).translated(0, 26);
}

QRect BorvListDelegate::GetExpBtnSenseRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = ListInt(SKIN_BORV_LIST::EXP_BTN_TRIGGER_WIDTH);
    const int height = ListInt(SKIN_BORV_LIST::EXP_BTN_TRIGGER_HEIGHT);
    return QRect(
        option.rect.left() + option.rect.width() - ListInt(SKIN_BORV_LIST::EXP_BTN_RIGHT_PADDING) - width,
        option.rect.top() + (GetItemHeight(index) - height) / 2, width, height);
}

QRect BorvListDelegate::GetDelItemBtnSenseRect(const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    const int width = ListInt(SKIN_BORV_LIST::DEL_ITEM_BTN_WIDTH);
    const int height = ListInt(SKIN_BORV_LIST::DEL_ITEM_BTN_HEIGHT);
    return QRect(option.rect.left() + option.rect.width() -
                     ListInt(SKIN_BORV_LIST::DEL_ITEM_BTN_RIGHT_PADDING) - width,
                 option.rect.top() + (GetItemHeight(index) - height) / 2, width, height);
}

std::vector<QRect> BorvListDelegate::GetTrackedBtnRects(const QStyleOptionViewItem &option,
                                                        const QModelIndex &index) const
{
    std::vector<QRect> rects{GetIconRect(option, index), GetExpBtnSenseRect(option, index),
                             GetDelItemBtnSenseRect(option, index)};
    for (PAGE_BAR_ELEMENT element : m_TableHelper.GetPageBarBtnElementList()) {
        rects.push_back(m_TableHelper.GetPageBarElementRect(index, element, option.rect));
    }
    return rects;
}

// ---- hooks ----

bool BorvListDelegate::IsShowPlayBtn(const QModelIndex &) const
{
    return false;
}
bool BorvListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return false;
}
bool BorvListDelegate::IsShowExpList(const QModelIndex &) const
{
    return false;
}
bool BorvListDelegate::IsShowDelItemBtn() const
{
    return false;
}
bool BorvListDelegate::IsShowLoadingIcon(const QModelIndex &) const
{
    return false;
}
bool BorvListDelegate::HasCustomBtn() const
{
    return false;
}
void BorvListDelegate::ClearCustomBtnStatus()
{
}
void BorvListDelegate::SavePrevCustomBtnStatus()
{
}
void BorvListDelegate::HandleCustomBtn(QEvent::Type, const QModelIndex &, const QPoint &)
{
}
bool BorvListDelegate::IsShowHandCursor() const
{
    return false;
}
bool BorvListDelegate::IsNeedUpdate() const
{
    return false;
}
bool BorvListDelegate::IsShowCustomTip(const QModelIndex &, const QPoint &)
{
    return false;
}
QString BorvListDelegate::GetCustomTip(const QModelIndex &, const QPoint &)
{
    return QString();
}
void BorvListDelegate::DrawIconStatus(QPainter *, const QRect &, const QModelIndex &) const
{
}

bool BorvListDelegate::IsShowButton(LIST_DELEGATE_TRACKED_BUTTONS button, const QModelIndex &index) const
{
    switch (button) {
        case LIST_BTN_PLAY:
            return IsShowPlayBtn(index);
        case LIST_BTN_EXPAND:
            return IsShowExpListBtn(index);
        case LIST_BTN_DELETE:
            return m_blDeleteItemEnable;
        case LIST_BTN_PAGE_FIRST:
        case LIST_BTN_PAGE_PREVIOUS:
        case LIST_BTN_PAGE_NEXT:
        case LIST_BTN_PAGE_LAST:
            return m_TableHelper.IsShowPageBar(index);
        default:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING,
                     "BorvListDelegate::IsTrackingButton: Invalid Argument %d", int(button));
            return false;
    }
}

bool BorvListDelegate::IsButtonDisabled(LIST_DELEGATE_TRACKED_BUTTONS button, const QModelIndex &index) const
{
    if (button >= LIST_BTN_PAGE_FIRST && button <= LIST_BTN_PAGE_LAST) {
        return m_TableHelper.IsPageBarElementDisabled(index, PAGE_BAR_ELEMENT(button - 2));
    }
    return false;
}

QStyle::StateFlag BorvListDelegate::GetPageBarStatus(PAGE_BAR_ELEMENT element, const QModelIndex &index) const
{
    if (element < PAGE_BAR_FIRST || element > PAGE_BAR_LAST) {
        return QStyle::State_Off;
    }
    const TrackedBtn &button = m_TrackedBtn[element + 2];
    if (button.state == QStyle::State_On && button.pressIndex == index) {
        return QStyle::State_On;
    }
    if (button.state == QStyle::State_MouseOver && m_HoverIndex == index) {
        return QStyle::State_MouseOver;
    }
    return QStyle::State_Off;
}

bool BorvListDelegate::NeedDrawPlayBtn(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!IsShowPlayBtn(index)) {
        return false;
    }
    const bool hovered = (option.state & QStyle::State_MouseOver) && m_blMouseIn;
    const bool multi =
        IsMultiPlayEnable() && m_blWithinMultiPlaySelArea && (option.state & QStyle::State_Selected);
    return hovered || multi;
}

// ---- painting ----

void BorvListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (!painter) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "%s: null painter", __FUNCTION__);
        return;
    }
    PainterSaver saver(painter);
    DrawBackground(painter, option, index);
    const QRect icon = GetIconRect(option, index);
    if (m_blIconBorderVisible) {
        painter->fillRect(icon, ListColor(SKIN_BORV_LIST::ICON_BACKGROUND_COLOR));
        DrawRectLine(painter, icon);
    }
    const int border = ListInt(SKIN_BORV_LIST::ICON_BORDER_WIDTH);
    const QRect inner = icon.adjusted(border, border, -border, -border);
    DrawIcon(painter, inner, index);
    DrawIconStatus(painter, inner, index);
    if (NeedDrawPlayBtn(option, index)) {
        DrawPlayBtn(painter, inner, index);
    }
    if (IsShowLoadingIcon(index)) {
        DrawLoadingIcon(painter, inner, index);
    }
    const bool full = m_Flags & LIST_STYLE_NO_RIGHT_COLUMN;
    SetPainterPenColor(painter, ListColor(SKIN_BORV_LIST::PRIMARY_TITLE_COLOR));
    DrawTitle(painter, GetTitleRect(option, index), index);
    SetPainterPenColor(painter, ListColor(SKIN_BORV_LIST::SECONDARY_TITLE_COLOR));
    DrawDesc(painter, GetDescRect(option, index), index);
    if (!full) {
        DrawTitleRight(painter, GetTitleRightRect(option, index), index);
        DrawDescRight(painter, GetDescRightRect(option, index), index);
    }
    if (IsShowExpListBtn(index)) {
        DrawExpListBtn(painter, option, index);
        if (IsShowExpList(index)) {
            DrawExpList(painter, option.rect, index);
        }
    }
    if (m_blDeleteItemEnable) {
        DrawDelItemBtn(painter, option, index);
    }
    DrawGridLine(painter, option.rect.bottomRight(), option.rect.bottomLeft());
}

void BorvListDelegate::DrawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &) const
{
    Skin *skin = GetSkinInstance();
    QColor color = ListColor(SKIN_BORV_LIST::NORMAL_COLOR);
    if (option.state & QStyle::State_Selected) {
        color = skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_SELECT_COLOR);
    } else if ((option.state & QStyle::State_MouseOver) && m_blMouseIn) {
        color = skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR);
    }
    painter->fillRect(option.rect, color);
}

QPixmap BorvListDelegate::LoadButtonPixmap(const QString &path) const
{
    return LoadSkinPixmap(path);
}

void BorvListDelegate::DrawPlayBtn(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    int key = SKIN_BORV_LIST::PLAY_BTN_NORMAL;
    if (m_TrackedBtn[LIST_BTN_PLAY].pressIndex == index && index.isValid()) {
        key = SKIN_BORV_LIST::PLAY_BTN_PRESSED;
    } else if (index.row() == m_HoverIconRow) {
        key = SKIN_BORV_LIST::PLAY_BTN_HOVER;
    }
    const QPixmap pixmap = LoadButtonPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, key));
    if (pixmap.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load play icon from file.");
        return;
    }
    painter->drawPixmap(GetRectCenterAlign(rect, LogicalSize(pixmap)), pixmap);
}

void BorvListDelegate::DrawLoadingIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Recorded first: starting the movie reports its first frame at once.
    m_pLoadingIndexes->insert(index);
    if (m_pLoadingMovie->state() == QMovie::Paused) {
        m_pLoadingMovie->setPaused(false);
    } else if (m_pLoadingMovie->state() == QMovie::NotRunning) {
        m_pLoadingMovie->start();
    }
    QPixmap frame = m_pLoadingMovie->currentPixmap();
    if (!frame.isNull()) {
        frame.setDevicePixelRatio(DpiUtils::GetImageDpr());
        painter->drawPixmap(GetRectCenterAlign(rect, LogicalSize(frame)), frame);
    }
}

void BorvListDelegate::SlotMovieUpdated()
{
    if (!qobject_cast<QMovie *>(sender())) {
        return;
    }
    if (m_pLoadingIndexes->isEmpty()) {
        m_pLoadingMovie->setPaused(true);
        return;
    }
    const QSet<QModelIndex> painted = *m_pLoadingIndexes;
    m_pLoadingIndexes->clear();
    if (!m_pListView || !m_pListView->model()) {
        return;
    }
    for (const QModelIndex &index : painted) {
        m_pListView->update(m_pListView->model()->index(index.row(), index.column()));
    }
}

void BorvListDelegate::DrawExpListBtn(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const TrackedBtn &button = m_TrackedBtn[LIST_BTN_EXPAND];
    const bool hovered = m_HoverIndex == index && index.isValid();
    const bool open = IsShowExpList(index);
    int key = open ? SKIN_BORV_LIST::EXP_UP_BTN_NORMAL : SKIN_BORV_LIST::EXP_DOWN_BTN_NORMAL;
    if ((button.pressIndex == index && index.isValid()) || (hovered && button.state == QStyle::State_On)) {
        key = open ? SKIN_BORV_LIST::EXP_UP_BTN_PRESSED : SKIN_BORV_LIST::EXP_DOWN_BTN_PRESSED;
    } else if (hovered && button.state == QStyle::State_MouseOver) {
        key = open ? SKIN_BORV_LIST::EXP_UP_BTN_HOVER : SKIN_BORV_LIST::EXP_DOWN_BTN_HOVER;
    }
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, key);
    const QPixmap pixmap = LoadButtonPixmap(path);
    if (pixmap.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load icon from file [%s].", qUtf8Printable(path));
        return;
    }
    const QSize size(ListInt(SKIN_BORV_LIST::EXP_BTN_WIDTH), ListInt(SKIN_BORV_LIST::EXP_BTN_HEIGHT));
    const QRect sense = GetExpBtnSenseRect(option, index);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(sense.center());
    painter->drawPixmap(target, pixmap);
}

void BorvListDelegate::DrawDelItemBtn(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const TrackedBtn &button = m_TrackedBtn[LIST_BTN_DELETE];
    const bool hovered = m_HoverIndex == index && index.isValid();
    int look = 1;
    if ((button.pressIndex == index && index.isValid()) || (hovered && button.state == QStyle::State_On)) {
        look = 3;
    } else if (hovered && button.state == QStyle::State_MouseOver) {
        look = 2;
    }
    const QPixmap pixmap = LoadButtonPixmap(
        GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_DELETE_ICON_PATH).arg(look));
    if (pixmap.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load delete item icon.");
        return;
    }
    painter->drawPixmap(GetDelItemBtnSenseRect(option, index), pixmap);
}

// ---- text helpers ----

QPair<int, QString> BorvListDelegate::DrawText(QPainter *painter, const QRect &rect, const QString &text,
                                               Qt::Alignment align) const
{
    const QString full = text.isEmpty() ? QStringLiteral("--") : text;
    const QString shown = painter->fontMetrics().elidedText(full, Qt::ElideRight, rect.width());
    painter->drawText(rect, int(align | Qt::AlignVCenter), shown);
    return {painter->fontMetrics().horizontalAdvance(shown), shown};
}

QPair<int, QString> BorvListDelegate::DrawTexts(QPainter *painter, const QRect &rect,
                                                const QStringList &texts, int gap, Qt::Alignment align) const
{
    QPair<int, QString> last{0, QString()};
    QRect line = rect;
    for (const QString &text : texts) {
        last = DrawText(painter, line, text, align);
        line.translate(0, line.height() + gap);
    }
    return last;
}

QString BorvListDelegate::DrawRichTextNoWrap(QPainter *painter, const QRect &rect, const QString &text,
                                             Qt::Alignment align) const
{
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::RichText);
    QTextOption option(align);
    option.setWrapMode(QTextOption::NoWrap);
    staticText.setTextOption(option);
    staticText.setTextWidth(rect.width());
    {
        // Rich text knows no eliding: keep it inside its cell.
        PainterSaver saver(painter);
        painter->setClipRect(rect, Qt::IntersectClip);
        painter->drawStaticText(QPoint(rect.left(), rect.top() + 5), staticText);
    }
    return painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
}

QString BorvListDelegate::DrawRichTexts(QPainter *painter, const QRect &rect, const QStringList &texts,
                                        int gap, Qt::Alignment align) const
{
    QString last;
    QRect line = rect;
    for (const QString &text : texts) {
        last = DrawRichTextNoWrap(painter, line, text, align);
        line.translate(0, line.height() + gap);
    }
    return last;
}

int BorvListDelegate::DrawRichTextWordWrap(QPainter *painter, const QPoint &point, int width,
                                           const QString &html) const
{
    const QString lineHeight =
        GetSkinInstance()->GetString(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXP_LIST_LINE_HEIGHT);
    QStaticText staticText(QStringLiteral("<div style=\"line-height:") + lineHeight +
                           QStringLiteral("px\">") + html + QStringLiteral("</div>"));
    staticText.setTextFormat(Qt::RichText);
    staticText.setTextWidth(width);
    painter->drawStaticText(QPoint(point.x(), point.y() + 2), staticText);
    QTextDocument document;
    document.setHtml(html);
    const QFontMetrics metrics = painter->fontMetrics();
    const QRect bound = metrics.boundingRect(
        QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextLongestVariant,
        document.toPlainText());
    return GetTextHeight(lineHeight.toInt(), bound.height(), metrics.height(), metrics.leading());
}

QPair<int, QString> BorvListDelegate::DrawDateTime(QPainter *painter, const QRect &rect, qint64 seconds,
                                                   Qt::Alignment align) const
{
    return DrawText(painter, rect, GetFormatedDateTime(seconds, m_blSingleDayDisplay, true, false, false),
                    align);
}

void BorvListDelegate::DrawSchedule(QPainter *painter, const QPoint &point, const QString &schedule,
                                    const QList<SCHEDULE_COLOR> &colors) const
{
    std::shared_ptr<BorvScheduleDelegate> &scheduler = m_ScheduleDelegates[colors];
    if (!scheduler) {
        scheduler = std::make_shared<BorvScheduleDelegate>(colors);
    }
    scheduler->DrawSchedule(painter, point, schedule);
}

void BorvListDelegate::DrawRectLine(QPainter *painter, const QRect &rect) const
{
    const int width = ListInt(SKIN_BORV_LIST::ICON_BORDER_WIDTH);
    const QPen old = painter->pen();
    QPen pen(ListColor(SKIN_BORV_LIST::ICON_BORDER_COLOR));
    pen.setWidth(width);
    painter->setPen(pen);
    painter->drawRect(rect.adjusted(0, 0, -width, -width));
    painter->setPen(old);
}

void BorvListDelegate::DrawGridLine(QPainter *painter, const QPoint &from, const QPoint &to) const
{
    const QPen old = painter->pen();
    painter->setPen(QPen(ListColor(SKIN_BORV_LIST::GRID_COLOR), 1));
    painter->drawLine(from, to);
    painter->setPen(old);
}

void BorvListDelegate::SetElideToolTip(ELIDE_TOOLTIP_COLUMN column, const QRect &rect,
                                       const QModelIndex &index, QString text, QString shown,
                                       bool force) const
{
    if (column < ELIDE_TOOLTIP_TITLE || column > ELIDE_TOOLTIP_TITLE_RIGHT) {
        return;
    }
    if (shown != text || force) {
        m_TipMaps[column].insert(index, {rect, text});
    } else {
        m_TipMaps[column].remove(index);
    }
}

void BorvListDelegate::SetIconTooltip(const QModelIndex &index, const QRect &rect, const QString &tip) const
{
    if (tip.isEmpty()) {
        m_IconTipMap.remove(index);
    } else {
        m_IconTipMap.insert(index, {rect, tip});
    }
}

// ---- pointer ----

void BorvListDelegate::UpdateButtonState(int button, QEvent::Type type, bool inside, const QModelIndex &index,
                                         const QRect &rect)
{
    TrackedBtn &tracked = m_TrackedBtn[button];
    const int old = tracked.state;
    const auto id = LIST_DELEGATE_TRACKED_BUTTONS(button);
    int state = QStyle::State_Off;
    if (!IsShowButton(id, index) || IsButtonDisabled(id, index)) {
        state = QStyle::State_Off;
    } else if (inside) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            state = QStyle::State_On;
            tracked.pressIndex = index;
        } else if (type == QEvent::MouseButtonRelease) {
            state = QStyle::State_MouseOver;
            if (tracked.pressIndex == index) {
                if (button == LIST_BTN_EXPAND) {
                    emit SigToggleExpList(index);
                } else if (button == LIST_BTN_DELETE) {
                    state = QStyle::State_Off;
                    emit SigDelItemClicked(index);
                } else if (button >= LIST_BTN_PAGE_FIRST) {
                    emit SigPageBarBtnClicked(index, PAGE_BAR_ELEMENT(button - 2));
                }
            }
        } else {
            state = old == QStyle::State_On ? QStyle::State_On : QStyle::State_MouseOver;
        }
    } else if (type != QEvent::MouseButtonRelease && old == QStyle::State_On) {
        state = QStyle::State_On;
    }
    tracked.state = state;
    if (state != old && m_pListView) {
        m_pListView->viewport()->update(rect);
    }
}

bool BorvListDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (!event || !IsMouse(event)) {
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (QPersistentModelIndex(index) != m_HoverIndex) {
        for (TrackedBtn &button : m_TrackedBtn) {
            button.state = QStyle::State_Off;
        }
        if (HasCustomBtn()) {
            ClearCustomBtnStatus();
        }
        m_HoverIndex = index;
    }
    const std::vector<QRect> rects = GetTrackedBtnRects(option, index);
    bool onButton = false;
    for (int button = 0; button < LIST_BTN_COUNT; ++button) {
        const bool inside = rects[button].contains(mouse->pos());
        const auto id = LIST_DELEGATE_TRACKED_BUTTONS(button);
        if (inside && IsShowButton(id, index) && !IsButtonDisabled(id, index)) {
            onButton = true;
        }
        UpdateButtonState(button, event->type(), inside, index, rects[button]);
    }
    if (HasCustomBtn()) {
        SavePrevCustomBtnStatus();
        HandleCustomBtn(event->type(), index, mouse->pos());
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && !onButton) {
        emit SigDoubleClicked(index);
    }
    bool hand = HasCustomBtn() && IsShowHandCursor();
    for (const TrackedBtn &button : m_TrackedBtn) {
        hand = hand || button.state == QStyle::State_On || button.state == QStyle::State_MouseOver;
    }
    emit SigCursorStyle(hand ? CURSOR_POINTING_HAND : CURSOR_ARROW);
    return false;
}

bool BorvListDelegate::helpEvent(QHelpEvent *pEvent, QAbstractItemView *pView,
                                 const QStyleOptionViewItem &Option, const QModelIndex &Index)
{
    if (!pEvent || pEvent->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(pEvent, pView, Option, Index);
    }
    const QPoint point = pEvent->pos();
    const std::vector<QRect> rects = GetTrackedBtnRects(Option, Index);
    const auto show = [pEvent, pView](const QString &text) {
        QToolTip::showText(pEvent->globalPos(), text, pView);
    };
    if (m_blDeleteItemEnable && rects[LIST_BTN_DELETE].contains(point)) {
        show(StrTable::LoadStr(StrTable::vtry_common_common_delete));
        return true;
    }
    if (IsShowCustomTip(Index, point)) {
        show(GetCustomTip(Index, point));
        return true;
    }
    if (m_TableHelper.IsShowPageBar(Index)) {
        const int ids[] = {StrTable::extlang_firstpage, StrTable::extlang_prevpage,
                           StrTable::extlang_nextpage, StrTable::extlang_lastpage};
        for (int i = 0; i < 4; ++i) {
            if (rects[LIST_BTN_PAGE_FIRST + i].contains(point)) {
                show(StrTable::LoadStr(ids[i]));
                return true;
            }
        }
    }
    const auto found = [&Index, &point](const TipMap &map) {
        const auto it = map.constFind(Index);
        return it != map.constEnd() && it->first.contains(point) ? it->second : QString();
    };
    QString text = found(m_TipMaps[ELIDE_TOOLTIP_DESC_RIGHT]);
    if (!text.isEmpty()) {
        show(text.replace(QLatin1String("\n"), QLatin1String(", ")));
        return true;
    }
    for (const TipMap *map : {&m_TipMaps[ELIDE_TOOLTIP_TITLE], &m_TipMaps[ELIDE_TOOLTIP_DESC],
                              &m_TipMaps[ELIDE_TOOLTIP_TITLE_RIGHT], &m_IconTipMap}) {
        text = found(*map);
        if (!text.isEmpty()) {
            show(text);
            return true;
        }
    }
    for (const QPair<QRect, QString> &tip : m_TipRectMap.value(Index)) {
        if (tip.first.contains(point)) {
            show(tip.second);
            return true;
        }
    }
    QToolTip::hideText();
    return true;
}
