#include "apps/recording/RecThumbnailDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

#include "apps/recording/RecUtils.h"
#include "apps/recording/Bookmark.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvThumbnailView.h"

namespace RecThumbnailDelegateFile {

constexpr int kStateNormal = QStyle::State_Off;         // 8
constexpr int kStateHover = QStyle::State_MouseOver;    // 8192
constexpr int kStatePressed = QStyle::State_On;         // 32
constexpr int kChipPadding = 12;
constexpr int kChipGap = 6;
constexpr int kChipHeight = 22;
constexpr int kIconGap = 4;

int Geo(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QColor Colour(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key);
}

int RowHeight()
{
    return Geo(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
}

// The bookmark of a list element: one held as it is, else converted (an empty one when it
// cannot be).
Bookmark BookmarkAt(const QVariantList &list, int i)
{
    const QVariant &value = list.at(i);
    return value.canConvert<Bookmark>() ? value.value<Bookmark>() : Bookmark();
}

// Draws a skin image into rect; false when it cannot be loaded.
bool DrawImage(QPainter *painter, const QRect &rect, const QString &path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    if (pixmap.isNull()) {
        return false;
    }
    painter->drawPixmap(rect, pixmap);
    return true;
}

}  // namespace RecThumbnailDelegateFile

RecThumbnailDelegate::RecThumbnailDelegate(QObject *parent) : BorvThumbnailDelegate(parent)
{
    using namespace RecThumbnailDelegateFile;
    for (int &state : m_linkStates) {
        state = kStateNormal;
    }
    BorvDelegateTableHelper &table = GetTableHelper();
    table.SetColumn(3);
    table.SetCurPageIndexRole(REC_ROLE_BKM_PAGE);
    table.SetTotalCntIndexRole(REC_ROLE_BKM_COUNT);
    table.SetMaxRow(kLinkRows);
    const int padding = Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_LEFT_RIGHT);
    table.SetTabelPadding({padding, padding});
    table.SetTopOffsetFun([this](const QModelIndex &index) { return GetTableTopOffset(index); });
}

const BorvDelegateTableHelper &RecThumbnailDelegate::TableHelper() const
{
    // The base hands out its helper only for changes; reading it changes nothing.
    return const_cast<RecThumbnailDelegate *>(this)->GetTableHelper();
}

void RecThumbnailDelegate::SetThumbnailView(BorvThumbnailView *view)
{
    BorvThumbnailDelegate::SetThumbnailView(view);
    m_view = view;
}

// ---- Labels -----------------------------------------------------------------------------------

void RecThumbnailDelegate::SlotLabelChanged(const QList<RecLabel> &LabelData)
{
    if (LabelData != m_labels) {
        m_labels = LabelData;
        m_labelWidths.clear();
    }
    MeasureLabels();
}

QFont RecThumbnailDelegate::LabelFont() const
{
    // A painter on the viewport fills in what a font leaves open from the viewport's font, so
    // the chips are measured from that font, not from the application's.
    QFont font = m_view ? m_view->viewport()->font() : QApplication::font();
    font.setPixelSize(RecThumbnailDelegateFile::Geo(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    font.setWeight(QFont::Normal);
    return font;
}

void RecThumbnailDelegate::MeasureLabels() const
{
    const QFont font = LabelFont();
    if (m_labelWidths.size() == m_labels.size() && font == m_labelFont && font.families() == m_labelFont.families()) {
        return;
    }
    m_labelFont = font;
    m_labelWidths.clear();
    const QFontMetricsF metrics(font);
    for (const RecLabel &label : qAsConst(m_labels)) {
        m_labelWidths.append(static_cast<int>(metrics.boundingRect(label.text).width() + 1));
    }
}

QList<int> RecThumbnailDelegate::GetCheckedLabelList(const QModelIndex &index) const
{
    QList<int> checked;
    const int customBits = index.data(REC_ROLE_CUSTOM_LABEL).toInt();
    const int systemBits = index.data(REC_ROLE_SYSTEM_LABEL).toInt();
    for (int i = 0; i < m_labels.size(); ++i) {
        const RecLabel &label = m_labels.at(i);
        const int mask = label.categ == RecLabel::LABEL_CATEG_SYSTEM ? systemBits : customBits;
        if (label.enabled && (mask & label.type) != 0) {
            checked.append(i);
        }
    }
    return checked;
}

int RecThumbnailDelegate::GetLabelExplistHeight(const QModelIndex &index) const
{
    MeasureLabels();
    m_lineStarts.clear();
    m_checkedLabels = GetCheckedLabelList(index);
    if (m_checkedLabels.isEmpty()) {
        return 0;
    }
    const int limit = RecThumbnailDelegateFile::Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TABLE_COL_CONTENT_WIDTH);
    int running = -RecThumbnailDelegateFile::kChipGap;
    for (int n = 0; n < m_checkedLabels.size(); ++n) {
        const int i = m_checkedLabels.at(n);
        const int width = m_labelWidths.value(i);
        running += width + 18;
        if (n > 0 && running > limit) {
            m_lineStarts.append(i);
            running = width + RecThumbnailDelegateFile::kChipPadding;
        }
    }
    m_lineStarts.append(m_labels.size());
    return m_lineStarts.size() * RecThumbnailDelegateFile::RowHeight();
}

void RecThumbnailDelegate::UpdateExplistHight(const QModelIndex &index)
{
    if (!m_view) {
        return;
    }
    const int h = RecThumbnailDelegateFile::RowHeight();
    const int labels = index.isValid() ? GetLabelExplistHeight(index) : 0;
    const int table = index.isValid() ? GetTableHelper().GetTableHeight(index) : 0;
    // The view adds a height when the item's role under that key is set: a card whose labels are
    // all system labels (no custom bit) gets its label rows through the system-label key.
    const bool custom = index.isValid() && index.data(REC_ROLE_CUSTOM_LABEL).toInt() != 0;
    m_view->SetExpListExtraHeight(REC_ROLE_CUSTOM_LABEL, custom ? labels : 0);
    m_view->SetExpListExtraHeight(REC_ROLE_SYSTEM_LABEL, custom ? 0 : labels);
    m_view->SetExpListExtraHeight(REC_ROLE_BKM_COUNT, table > 0 ? table + h + 4 : 0);
}

int RecThumbnailDelegate::GetTableTopOffset(const QModelIndex &) const
{
    const int h = RecThumbnailDelegateFile::RowHeight();
    using RecThumbnailDelegateFile::Geo;
    return Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_TOP) +
           Geo(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + 4 + h * (m_lineStarts.size() + 4);
}

// ---- Simple answers ---------------------------------------------------------------------------

QString RecThumbnailDelegate::GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const
{
    return pos == MOUSEOVER_TITLE ? index.data(REC_ROLE_DISP_CAM_NAME).toString() : QString();
}

bool RecThumbnailDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return index.data(REC_ROLE_PLAYABLE).toBool();
}

bool RecThumbnailDelegate::IsShowLoadingIcon(const QModelIndex &index) const
{
    return index.data(REC_ROLE_FLUSHING).toBool();
}

bool RecThumbnailDelegate::HasCustomBtn() const
{
    return true;
}

bool RecThumbnailDelegate::IsShowHandCursor() const
{
    for (int state : m_linkStates) {
        if (state == RecThumbnailDelegateFile::kStateHover || state == RecThumbnailDelegateFile::kStatePressed) {
            return true;
        }
    }
    return false;
}

QString RecThumbnailDelegate::RecModeIconPath(int reason)
{
    int key = -1;
    switch (reason) {
        case 1:
            key = SKIN_RECORDING::ICON_CONTINUE_PATH;
            break;
        case 2:
            key = SKIN_RECORDING::ICON_MOTION_PATH;
            break;
        case 3:
            key = SKIN_RECORDING::ICON_CUSTOM1_PATH;
            break;
        case 4:
            key = SKIN_RECORDING::ICON_CUSTOM2_PATH;
            break;
        case 5:
        case 6:
            key = SKIN_RECORDING::ICON_MANUAL_PATH;
            break;
        case 8:
            key = SKIN_RECORDING::ICON_EDGE_PATH;
            break;
        case 9:
            key = SKIN_RECORDING::ICON_ACTIONRULE_PATH;
            break;
        case 10:
            key = SKIN_RECORDING::ICON_ADV_CONT_PATH;
            break;
        default:
            return QString();
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, key);
}

// ---- Painting the card ------------------------------------------------------------------------

void RecThumbnailDelegate::DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace RecThumbnailDelegateFile;
    const QVariant decoration = index.data(Qt::DecorationRole);
    QPixmap pixmap = decoration.canConvert<QPixmap>() ? decoration.value<QPixmap>() : QPixmap();
    if (pixmap.isNull()) {
        pixmap = LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH));
    }
    if (!pixmap.isNull()) {
        painter->drawPixmap(rect, pixmap);
    }
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, 11, QStringLiteral("Arial"));
    const QString duration = index.data(REC_ROLE_DURATION_TEXT).toString();
    const int width = painter->fontMetrics().horizontalAdvance(duration) + 2;
    const int height = Geo(SKIN_MODULE::RECORDING, SKIN_RECORDING::PLAYLIST_DUR_TEXT_HEIGHT);
    const QRect box(rect.right() - 1 - width + 1, rect.bottom() - 1 - height + 1, width, height);
    painter->fillRect(box, Colour(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_BG_COLOR));
    DrawText(painter, box, duration, Qt::AlignHCenter, Colour(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_TEXT_COLOR),
             11, false, true);
}

void RecThumbnailDelegate::DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const
{
    using namespace RecThumbnailDelegateFile;
    const Skin *skin = GetSkinInstance();
    QRect position = GetIconStatusRect(cell, true);
    const auto next = [&position] { position.translate(position.width() + kIconGap, 0); };
    if (IsShowLoadingIcon(index)) {
        DrawLoadingFrame(painter, GetIconStatusRect(cell, false).translated(3, -3), index);
        next();
    } else {
        if (index.data(REC_ROLE_BKM_COUNT).toInt() > 0) {
            QString path = skin->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::THUMB_ICON_BOOKMARK);
            DrawImage(painter, position, path.replace(QLatin1String("%1"), QLatin1String("normal")));
            next();
        }
        if (!DrawImage(painter, position, RecModeIconPath(index.data(REC_ROLE_REC_MODE).toInt()))) {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG3, "Failed to load rec mode icon from file.");
        }
        next();
    }
    if (index.data(REC_ROLE_RECORDING).toBool()) {
        DrawImage(painter, position, skin->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_RECORDING_PATH));
    } else if (index.data(REC_ROLE_LOCKED).toBool()) {
        DrawImage(painter, position, skin->GetPath(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ICON_ON_SCREEN_LOCK));
    }
}

void RecThumbnailDelegate::DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index,
                                     const QColor &color) const
{
    using namespace RecThumbnailDelegateFile;
    const QRect thumb = GetThumbnailRect(cell);
    const QRect rect(thumb.left() + Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_PADDING_LEFT),
                     thumb.bottom() + 1 + Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM),
                     Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_WIDTH),
                     Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TEXT_HEIGHT));
    DrawText(painter, rect, index.data(REC_ROLE_DISP_CAM_NAME).toString(), Qt::AlignHCenter, color,
             Geo(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), true, true);
}

void RecThumbnailDelegate::DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const
{
    using namespace RecThumbnailDelegateFile;
    DrawText(painter, GetSubTitleRect(cell), index.data(REC_ROLE_START_TEXT).toString(), Qt::AlignHCenter,
             Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR),
             Geo(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_SMALL), false, true);
}

// ---- The strip of the expanded card ------------------------------------------------------------

void RecThumbnailDelegate::DrawExpListBasic(QPainter *painter, const QRect &panel, const QModelIndex &index) const
{
    using namespace RecThumbnailDelegateFile;
    PainterSaver saver(painter);
    const int fontSize = Geo(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    SetPainterFont(painter, QFont::Normal, fontSize);
    const QColor text = Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    const int h = RowHeight();
    const int p = Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_LEFT_RIGHT);
    const int w = (panel.width() - 2 * p) / 3;
    const int c = Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TABLE_COL_CONTENT_WIDTH);
    int y = panel.top() + Geo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_TOP);
    const auto label = [&](int row, StrTable::StringID id) {
        DrawText(painter, QRect(p, row, w, h), StrTable::LoadStr(id), Qt::AlignLeft, text, fontSize, true, true);
    };
    const auto value = [&](int row, const QString &value) {
        DrawText(painter, QRect(p + w, row, c, h), value, Qt::AlignLeft, text, fontSize, false, true);
    };

    const BorvServerList *servers = GlobalStore::GetServerList();
    label(y, StrTable::vtry_common_wardex_server);
    value(y, servers ? servers->GetServName(index.data(REC_ROLE_PLAY_CRV_ID).toInt(), false, false) : QString());
    label(y + h, StrTable::vtry_common_common_filesize);
    value(y + h, QStringLiteral("%1 %2")
                     .arg(static_cast<long long>(std::llround(index.data(REC_ROLE_SIZE).toDouble())))
                     .arg(StrTable::LoadStr(StrTable::vtry_common_size_mb)));
    label(y + 2 * h, StrTable::camera_camera_record_codec);
    value(y + 2 * h, VdoType2Str(index.data(REC_ROLE_VIDEO_TYPE).toInt()));
    y += 3 * h;

    if (!m_checkedLabels.isEmpty()) {
        label(y, StrTable::video_analytics_event_label);
        int x = p + w - kChipGap;
        int line = 0;
        for (int i : qAsConst(m_checkedLabels)) {
            if (i < 0 || i >= m_labels.size()) {
                continue;
            }
            if (i == m_lineStarts.value(line, -1)) {
                ++line;
                x = p + w;
                y += h;
            } else {
                x += kChipGap;
            }
            const RecLabel &chip = m_labels.at(i);
            const int width = m_labelWidths.value(i);
            QPainterPath path;
            path.addRoundedRect(QRectF(x, y + (h - kChipHeight) / 2, width + kChipPadding, kChipHeight), 3, 3);
            painter->setPen(QColor(QStringLiteral("#00000000")));
            painter->fillPath(path, chip.background);
            DrawText(painter, QRect(x + kChipGap, y, p + w + c - (x + kChipGap), h), chip.text, Qt::AlignLeft,
                     chip.textColor, fontSize, false, false);
            x += width + kChipPadding;
        }
        y += h;
    }

    if (TableHelper().IsShowTable(index)) {
        label(y, StrTable::event_bookmarks_list);
        const BorvDelegateTableHelper::TableInfo info = GetTableInfo(index);
        const QList<QList<QRect>> cells = TableHelper().DrawTable(painter, panel, index, info);
        m_linkIndex = index;
        m_linkRects = cells.value(1);
        QList<QPair<QRect, QString>> tips;
        const QList<QRect> comments = cells.value(2);
        for (int i = 0; i < comments.size() && i < info.columns.value(2).texts.size(); ++i) {
            tips.append({comments.at(i), info.columns.at(2).texts.at(i)});
        }
        m_TipRectMap[index] = tips;
    }
}

BorvDelegateTableHelper::TableInfo RecThumbnailDelegate::GetTableInfo(const QModelIndex &index) const
{
    BorvDelegateTableHelper::TableInfo info;
    const QPair<int, int> range = TableHelper().GetDisplayItemIdxRange(index);
    const int total = TableHelper().GetTotalCnt(index);
    if (!(range.first < total && total > 0)) {
        return info;
    }
    BorvDelegateTableHelper::TableCol time;
    time.title = StrTable::LoadStr(StrTable::event_datetime);
    BorvDelegateTableHelper::TableCol name;
    name.title = StrTable::LoadStr(StrTable::event_bookmark);
    name.link = true;
    BorvDelegateTableHelper::TableCol comment;
    comment.title = StrTable::LoadStr(StrTable::vtry_common_common_description);
    const QVariantList bookmarks = index.data(REC_ROLE_BKM_LIST).toList();
    // The count and the list come separately: a bookmark the list does not hold is left out.
    for (int i = range.first; i <= range.second && i < bookmarks.size(); ++i) {
        const Bookmark bookmark = RecThumbnailDelegateFile::BookmarkAt(bookmarks, i);
        time.texts.append(GetFormatedDateTime(bookmark.timestamp, false, true, true, true));
        name.texts.append(bookmark.name);
        comment.texts.append(bookmark.comment);
    }
    info.columns = {time, name, comment};
    for (PAGE_BAR_ELEMENT element : {PAGE_BAR_FIRST, PAGE_BAR_PREVIOUS, PAGE_BAR_NEXT, PAGE_BAR_LAST}) {
        info.btnStates.insert(element, static_cast<QStyle::StateFlag>(GetPageBarState(element)));
    }
    return info;
}

// ---- Links ------------------------------------------------------------------------------------

QList<QRect> RecThumbnailDelegate::GetLinkRects(const QModelIndex &index) const
{
    return index.isValid() && QPersistentModelIndex(index) == m_linkIndex ? m_linkRects : QList<QRect>();
}

void RecThumbnailDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    using namespace RecThumbnailDelegateFile;
    const QList<QRect> rects = GetLinkRects(index);
    for (int row = 0; row < kLinkRows; ++row) {
        int &state = m_linkStates[row];
        if (row >= rects.size()) {
            state = kStateNormal;
            continue;
        }
        if (!rects.at(row).contains(pos)) {
            if (type == QEvent::MouseButtonRelease || state != kStatePressed) {
                state = kStateNormal;
            }
            continue;
        }
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                state = kStatePressed;
                break;
            case QEvent::MouseButtonRelease: {
                const bool pressed = state == kStatePressed;
                state = kStateHover;
                if (pressed) {
                    emit SigBkmLinkClicked(index, GetTableHelper().GetDisplayItemIdxRange(index).first + row);
                }
                break;
            }
            case QEvent::MouseMove:
                if (state != kStatePressed) {
                    state = kStateHover;
                }
                break;
            default:
                break;
        }
    }
}
