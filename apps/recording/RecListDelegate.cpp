/*
 * Lays out recording rows once and paints them from the result. sizeHint measures the label chips,
 * wraps title and remark, and stores the breaks per row; the line counts and the two Draw methods
 * for title and description read that entry, or compute an unsaved one on a miss. Measuring and
 * drawing therefore have to use the same fonts, gaps and 70% name limit. Painting an expanded row
 * also records where its bookmark names landed, and HandleCustomBtn tests the mouse against those
 * rectangles, so links respond only after a paint. The caches are mutable because the const paint
 * path fills them.
 */
#include "apps/recording/RecListDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include "apps/recording/RecUtils.h"
#include "apps/recording/Bookmark.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace RecListDelegateFile {

constexpr int kTitleGap = 6;
// Added to a chip's text width; kChipTextInset is half of it, which leaves the same room on both
// sides of the text.
constexpr int kChipPadding = 12;
constexpr int kChipTextInset = 6;
// Equals kTitleGap + kChipPadding (6 + 12), so the wrap test in ProcessTitle compares the chip's
// whole advance with the width. Change the three together.
constexpr int kLabelBreakExtra = 18;
constexpr int kLoadingFrames = 8;
constexpr int kStateNormal = QStyle::State_Off;         // 8
constexpr int kStatePressed = QStyle::State_On;         // 32
constexpr int kStateHover = QStyle::State_MouseOver;    // 8192

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

}  // namespace RecListDelegateFile

RecListDelegate::RecListDelegate(QObject *parent, int mode) : BorvListDelegate(parent, mode), m_mode(mode)
{
    using namespace RecListDelegateFile;
    // The two state arrays have no initialisers in the class, so they hold indeterminate values
    // until this loop has run.
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        m_linkStates[slot] = kStateNormal;
        m_prevLinkStates[slot] = kStateNormal;
    }
    BorvDelegateTableHelper &table = GetTableHelper();
    // Has to match the number of columns GetTableInfo puts into its result: time, name, comment.
    table.SetColumn(3);
    table.SetCurPageIndexRole(REC_ROLE_BKM_PAGE);
    table.SetTotalCntIndexRole(REC_ROLE_BKM_COUNT);
    // Uses the constant that also sizes the link arrays. HandleCustomBtn goes no further than
    // kLinkSlots, so a table row beyond that would have a name that never reacts to the mouse.
    table.SetMaxRow(kLinkSlots);
    table.SetTabelPadding({SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT),
                           SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_PADDING_RIGHT)});
    // The table starts below the normal row, the top padding, the heading and 4 pixels. sizeHint
    // adds the same terms to the row's height; if only one of them changes, the table no longer
    // fits the space reserved for it.
    table.SetTopOffsetFun([this](const QModelIndex &index) {
        return GetItemHeight(index) + SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING) +
               SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + 4;
    });
}

QFont RecListDelegate::ListFont(bool bold) const
{
    using namespace RecListDelegateFile;
    // The font of the viewport the rows are painted on. A painter there fills in what the font
    // leaves open from the viewport's own: the style sheet's families come before the
    // application font's family, so a missing application family falls back to them when drawn
    // but to its substitutes when measured. Starting from the viewport's font, layout and
    // painting use one font.
    const BorvListView *view = GetListView();
    // Before the delegate has a view the application font stands in. MeasureLabels notices when
    // the font later differs and measures again.
    QFont font = view ? view->viewport()->font() : QApplication::font();
    font.setPixelSize(SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void RecListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Dropped before the base paints, because DrawExpList stores new rectangles only when the
    // table is shown. Without this a collapsed row would keep the links of its last expanded
    // paint.
    m_linkRects.remove(index);
    BorvListDelegate::paint(painter, option, index);
}

// ---- Size and render cache ----------------------------------------------------------------

QSize RecListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace RecListDelegateFile;
    const int width = GetListContentWidth(option.rect.width(), m_mode & LIST_STYLE_NO_RIGHT_COLUMN).first;
    // The slots only raise the flag, and the clearing happens here, so a burst of model changes
    // costs one rebuild at the next size request instead of one per change.
    if (m_rebuildCache) {
        m_renderCache.clear();
        m_rebuildCache = false;
    }
    // Comes before the cache lookup: a changed font empties the cache here, and the row is then
    // laid out again below with the new widths.
    MeasureLabels();
    // A width of zero or less is not laid out. The remark would be cut into single characters, and
    // that result would stay cached until the next rebuild.
    if (width > 0 && !CachedInfo(index)) {
        CacheEntry entry;
        entry.index = index;
        entry.model = index.model();
        entry.column = index.column();
        entry.internalId = index.internalId();
        ProcessTitle(index, width, entry.info);
        ProcessDesc(index, width, entry.info);
        // Keyed by row number alone, so a row of the same number under another parent or model
        // replaces this entry. CachedInfo compares the other stored fields to tell them apart.
        m_renderCache.insert(index.row(), entry);
    }
    // Asked after the cache is filled, since GetContentTitleLine and GetContentDescLine only read
    // the cache in multi-line mode and answer 1 when the row has no entry.
    QSize size = BorvListDelegate::sizeHint(option, index);
    if (IsShowExpList(index)) {
        const int table = GetTableHelper().GetTableHeight(index);
        // With paddings of 8 and 8, a heading of 20 and a table of 100, extra is 16 + 100 + 20 + 4
        // = 140. The table starts 8 + 20 + 4 = 32 below the normal row and ends at 132, which
        // leaves the bottom padding of 8.
        int extra = SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING) +
                    SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING);
        if (table > 0) {
            extra += table + SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + 4;
        }
        size.setHeight(size.height() + extra);
    }
    return size;
}

// Returns a pointer into the cache, valid until the cache is cleared or the row's entry is
// replaced. Don't hold it across MeasureLabels, which may clear the cache.
const RecListDelegate::RenderInfo *RecListDelegate::CachedInfo(const QModelIndex &index) const
{
    const auto found = m_renderCache.constFind(index.row());
    if (found == m_renderCache.constEnd()) {
        return nullptr;
    }
    const CacheEntry &entry = found.value();
    // The persistent index follows its row when rows are inserted or removed. If the row cached as
    // 3 has become row 4, entry.index.row() is 4 while the lookup asks for 3, so the entry counts
    // as missing. A removed row leaves an invalid index.
    if (!entry.index.isValid() || entry.index.row() != index.row() || entry.column != index.column() ||
        entry.internalId != index.internalId() || entry.model != index.model()) {
        return nullptr;
    }
    return &entry.info;
}

// Returns a copy, so callers may keep it while the cache changes. A result computed here is not
// stored; only sizeHint inserts entries, and until it does, each call for the row repeats the
// layout.
RecListDelegate::RenderInfo RecListDelegate::GetRenderInfo(const QModelIndex &index, int width) const
{
    if (const RenderInfo *cached = CachedInfo(index)) {
        return *cached;
    }
    // ProcessTitle reads m_labelWidths by label index, and a missing width would count as 0, so
    // the widths must be current first.
    MeasureLabels();
    RenderInfo info;
    ProcessTitle(index, width, info);
    ProcessDesc(index, width, info);
    return info;
}

int RecListDelegate::GetContentTitleLine(const QModelIndex &index) const
{
    if (!(m_mode & LIST_STYLE_MULTI_LINE)) {
        return BorvListDelegate::GetContentTitleLine(index);
    }
    const RenderInfo *info = CachedInfo(index);
    // The list has one entry per wrap plus the closing label count, so its size is the number of
    // lines: {5} is one line, {-1, 3, 5} is three.
    return info ? qMax(1, info->titleBreaks.size()) : 1;
}

int RecListDelegate::GetContentDescLine(const QModelIndex &index) const
{
    if (!(m_mode & LIST_STYLE_MULTI_LINE)) {
        return BorvListDelegate::GetContentDescLine(index);
    }
    const RenderInfo *info = CachedInfo(index);
    // Counted like the title: a closing entry is present even without a remark, where the list is
    // {0} and the row has one line.
    return info ? qMax(1, info->descBreaks.size()) : 1;
}

void RecListDelegate::SloForceUpdateRenderMap(const QModelIndex &, const QModelIndex &)
{
    // The changed range is ignored: all rows are laid out again, each when its size is next asked
    // for.
    m_rebuildCache = true;
}

// ---- Labels --------------------------------------------------------------------------------

void RecListDelegate::SlotLabelChanged(const QList<RecLabel> &labels)
{
    m_labels = labels;
    // MeasureLabels compares only the number of widths and the font. A new list of the same length
    // would pass as already measured if the old widths were left in place.
    m_labelWidths.clear();
    MeasureLabels();
    // Needed besides MeasureLabels: when the new list is empty and the font unchanged, 0 widths
    // match 0 labels and it returns before clearing the cache.
    m_rebuildCache = true;
}

void RecListDelegate::MeasureLabels() const
{
    // The labels may come before the view, or before its style sheet gave it its font: measured
    // again whenever the chips' font is another than the one they were measured in.
    const QFont font = ListFont(false);
    if (m_labelWidths.size() == m_labels.size() && font == m_labelFont && font.families() == m_labelFont.families()) {
        return;
    }
    m_labelFont = font;
    m_labelWidths.clear();
    const QFontMetricsF metrics(font);
    for (const RecLabel &label : m_labels) {
        // The conversion to int drops the fraction, and the added 1 makes up for it: a text 41.3
        // wide is stored as 42, not 41.
        m_labelWidths.append(int(metrics.boundingRect(label.text).width() + 1));
    }
    // The title breaks were found with the old widths.
    m_renderCache.clear();
}

// Returns positions in m_labels, in ascending order, not label types. ProcessTitle uses them as
// break markers and DrawTitle to look up colours and text, so they lose their meaning when the
// label list is replaced.
QList<int> RecListDelegate::GetCheckedLabelList(const QModelIndex &index) const
{
    QList<int> checked;
    const int systemBits = index.data(REC_ROLE_SYSTEM_LABEL).toInt();
    const int customBits = index.data(REC_ROLE_CUSTOM_LABEL).toInt();
    for (int i = 0; i < m_labels.size(); ++i) {
        const RecLabel &label = m_labels.at(i);
        // System and custom labels have separate bit sets, so the same type value can occur in
        // both. A custom label of type 4 is shown when bit 4 is set in the custom set, whatever
        // the system set holds.
        const int bits = label.categ == RecLabel::LABEL_CATEG_SYSTEM ? systemBits : customBits;
        if (label.enabled && (bits & label.type) != 0) {
            checked.append(i);
        }
    }
    return checked;
}

// ---- Texts ---------------------------------------------------------------------------------

QString RecListDelegate::GetItemName(const QModelIndex &index) const
{
    return index.data((m_mode & kModeDispName) ? REC_ROLE_DISP_CAM_NAME : REC_ROLE_CAM_NAME).toString();
}

QString RecListDelegate::GetStatusString(const QModelIndex &index) const
{
    // Running operations hide the lasting states, and the first matching test wins: flags of 0x6
    // give the locking text, not the unlocking one.
    const int flags = index.data(REC_ROLE_STATUS_FLAGS).toInt();
    if (flags & 0x1) {
        return StrTable::LoadStr(StrTable::event_event_status_truncating);
    }
    if (flags & 0x2) {
        return StrTable::LoadStr(StrTable::event_event_status_locking);
    }
    if (flags & 0x4) {
        return StrTable::LoadStr(StrTable::event_event_status_unlocking);
    }
    if (flags & 0x8) {
        return StrTable::LoadStr(StrTable::event_event_status_deleting);
    }
    // A flag outside the four above still suppresses the locked and recording texts, so the row
    // shows no state.
    if (flags != 0) {
        return QString();
    }
    if (index.data(REC_ROLE_LOCKED).toBool()) {
        return StrTable::LoadStr(StrTable::event_event_status_locked);
    }
    if (index.data(REC_ROLE_RECORDING).toBool()) {
        return index.data(REC_ROLE_SRC_KIND).toInt() == REC_SRC_IOMODULE
                   ? StrTable::LoadStr(StrTable::iomodule_iomodule_triggering)
                   : StrTable::LoadStr(StrTable::event_event_status_recording);
    }
    return QString();
}

QColor RecListDelegate::GetPenColor(const QModelIndex &index) const
{
    Skin *skin = GetSkinInstance();
    // Playing is tested first, so a row that is both playing and viewed gets the playing colour.
    if (index.data(REC_ROLE_PLAYING).toBool()) {
        return skin->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::PLAYING_TEXT_COLOR);
    }
    if (index.data(REC_ROLE_VIEWED).toBool()) {
        return skin->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::VIEWED_TEXT_COLOR);
    }
    return skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
}

QString RecListDelegate::GetBookmarkString(const QModelIndex &index) const
{
    const int count = index.data(REC_ROLE_BKM_COUNT).toInt();
    // The empty string tells ProcessTitle and DrawTitle to leave out the icon, the text and the
    // gap before them.
    if (count <= 0) {
        return QString();
    }
    // One bookmark is "1 Bookmark", not "1 Bookmarks".
    return QStringLiteral("%1 %2").arg(count).arg(
        StrTable::LoadStr(count == 1 ? StrTable::event_bookmark : StrTable::event_bookmarks));
}

QString RecListDelegate::GetDescRightText(const QModelIndex &index)
{
    const QString server = index.data(REC_ROLE_SERVER_NAME).toString();
    return server.isEmpty() ? QString() : index.data(REC_ROLE_DESC_RIGHT_FORMAT).toString().arg(server);
}

QString RecListDelegate::GetTitleRightText(const QModelIndex &index) const
{
    const qint64 megabytes = qRound64(index.data(REC_ROLE_SIZE).toDouble());
    QString size;
    QString unit;
    // Exactly 1024 stays in the smaller unit and is shown as "1024"; 1536 becomes 1536 / 1024 =
    // "1.50" in the larger one.
    if (megabytes > 1024) {
        size = QString::number(double(megabytes) / 1024.0, 'f', 2);
        unit = StrTable::LoadStr(StrTable::vtry_common_size_gb);
    } else {
        size = QString::number(megabytes);
        unit = StrTable::LoadStr(StrTable::vtry_common_size_mb);
    }
    // The three values go into one arg call, which replaces the markers in a single pass; a "%1"
    // inside one of the texts is not filled in by the next.
    return index.data(REC_ROLE_TITLE_RIGHT_FORMAT)
        .toString()
        .arg(index.data(REC_ROLE_DURATION_TEXT).toString(), size, unit);
}

// ProcessDesc reserves room on the first line by this text, while DrawDesc places the words after
// what DrawDateTime drew. The two texts have to agree, or the first line overruns or breaks too
// early.
QString RecListDelegate::StartTimeText(const QModelIndex &index) const
{
    return GetFormatedDateTime(index.data(REC_ROLE_START_TIME).toLongLong(), IsSingleDayDisplay(), true, false, false);
}

QStringList RecListDelegate::SplitRemark(const QString &remark)
{
    QString cleaned = remark;
    for (QChar &c : cleaned) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\v') || c == QLatin1Char('\r')) {
            c = QLatin1Char(' ');
        }
    }
    static const QRegularExpression kSpaces(QStringLiteral(" {2,}"));
    cleaned.replace(kSpaces, QStringLiteral(" "));
    // A remark of nothing but blanks is kept as one word of a single space, so it is not treated
    // as empty and DrawDesc still draws the separator. An empty remark gives an empty list.
    if (cleaned == QLatin1String(" ")) {
        return {cleaned};
    }
    // Skipping empty parts drops the blanks at either end: "\na\t\tb " becomes " a b " and then
    // "a", "b".
    return cleaned.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// ---- Layout --------------------------------------------------------------------------------

void RecListDelegate::ProcessTitle(const QModelIndex &index, int width, RenderInfo &info) const
{
    using namespace RecListDelegateFile;
    const QFontMetrics bold(ListFont(true));
    const QFontMetrics normal(ListFont(false));
    info.titleBreaks.clear();
    info.checkedLabels = GetCheckedLabelList(index);

    // The name takes its own width, but at most 70% of the line: at width 300 a name of 250 counts
    // as 210. DrawTitle applies the same limit to find where the next text begins.
    int running = qMin(bold.horizontalAdvance(GetItemName(index)), int(width * 0.7));
    const QString status = GetStatusString(index);
    if (!status.isEmpty()) {
        running += normal.horizontalAdvance(QStringLiteral(" - ") + status);
    }
    const QString bookmark = GetBookmarkString(index);
    if (!bookmark.isEmpty()) {
        const int linkWidth =
            normal.horizontalAdvance(bookmark) + SkinInt(SKIN_MODULE::BOOKMARK, SKIN_BOOKMARK::BKM_ICON_SIZE);
        // The link's own width counts too: a link that would run past the line starts the next one.
        if (running + kTitleGap + linkWidth > width) {
            // Label indexes start at 0, so -1 cannot be mistaken for one of them. The link then
            // starts the second line, without a gap before it.
            info.titleBreaks.append(-1);
            running = linkWidth;
        } else {
            running += kTitleGap + linkWidth;
        }
    }
    for (int labelIndex : qAsConst(info.checkedLabels)) {
        const int labelWidth = m_labelWidths.value(labelIndex);
        const int chipWidth = labelWidth + kChipPadding;
        // At width 300 with 206 used, a label 70 wide gives 206 + 18 + 70 = 294 and stays; running
        // becomes 206 + 6 + 82 = 294. A next label of 40 gives 352 and starts a new line, where
        // running is 52.
        if (running + kLabelBreakExtra + labelWidth > width) {
            info.titleBreaks.append(labelIndex);
            running = chipWidth;
        } else {
            running += kTitleGap + chipWidth;
        }
    }
    // Closes the last line, so the list is never empty. The label count is one past the highest
    // index and so matches no label.
    info.titleBreaks.append(m_labels.size());
}

void RecListDelegate::ProcessDesc(const QModelIndex &index, int width, RenderInfo &info) const
{
    const QFontMetrics metrics(ListFont(false));
    info.descBreaks.clear();
    info.descWords.clear();
    const QStringList words = SplitRemark(index.data(REC_ROLE_REMARK).toString());
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    // Only the first line gives up room to the start time and separator; later lines begin at 0,
    // as DrawDesc draws them at the left edge.
    int x = metrics.horizontalAdvance(StartTimeText(index) + QStringLiteral(" | "));
    bool lineEmpty = false;  // the start time holds the first line
    for (QString word : words) {
        while (!word.isEmpty()) {
            // At width 100 with 60 used and a space of 4, a word of 50 needs 54 and does not fit.
            // A break is recorded at word 0, and the second pass needs only 50 on the empty line.
            // The result is {0, 1}: no words on the first line, one on the second.
            const int needed = (lineEmpty ? 0 : space) + metrics.horizontalAdvance(word);
            if (x + needed <= width) {
                info.descWords.append(word);
                x += needed;
                lineEmpty = false;
                break;
            }
            if (!lineEmpty) {
                // The break is recorded before the word is added, so the number of words so far is
                // the index of the one that starts the new line. The loop then tries the same word
                // again.
                info.descBreaks.append(info.descWords.size());
                x = 0;
                lineEmpty = true;
                continue;
            }
            // First on its line and still too long: keep what fits, carry the rest on.
            const QString elided = metrics.elidedText(word, Qt::ElideRight, width - x);
            // A trailing ellipsis is not part of the word, so it is not counted among the
            // characters kept.
            int keep = elided.endsWith(QChar(0x2026)) ? elided.size() - 1 : elided.size();
            // At least one character is taken even when the width holds none. With 0 the word
            // would never get shorter and the loop would not end.
            keep = qBound(1, keep, word.size());
            info.descWords.append(word.left(keep));
            word = word.mid(keep);
            x += metrics.horizontalAdvance(info.descWords.last());
            lineEmpty = false;
        }
    }
    // Gives DrawDesc the end of the last line, and makes the list's size the number of lines.
    info.descBreaks.append(info.descWords.size());
}

// ---- Painting ------------------------------------------------------------------------------

void RecListDelegate::DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPixmap thumbnail = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!thumbnail.isNull()) {
        // Scaled to fill the rectangle; the image's own proportions are not kept.
        painter->drawPixmap(rect, thumbnail);
        return;
    }
    Skin *skin = GetSkinInstance();
    painter->fillRect(rect, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
    QString path;
    switch (index.data(REC_ROLE_SRC_KIND).toInt()) {
        case REC_SRC_IOMODULE:
            path = skin->GetPath(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::ALERT_HISTORY_IO_MODULE_THUMB);
            break;
        case REC_SRC_TRANSACTION:
            path = skin->GetPath(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::THUMB_NORMAL);
            break;
        case REC_SRC_RECORDING:
            path = skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH);
            break;
        // Other source kinds get only the background filled above.
        default:
            return;
    }
    const QPixmap placeholder = LoadSkinPixmap(path);
    if (!placeholder.isNull()) {
        painter->drawPixmap(GetRectCenterAlign(rect, LogicalSize(placeholder)), placeholder);
    }
}

void RecListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    DrawThumbnail(painter, rect, index);
    // A playable row passes an empty text, and other rows the notice that there is nothing to
    // play.
    SetIconTooltip(index, rect,
                   IsShowPlayBtn(index) ? QString() : StrTable::LoadStr(StrTable::event_no_event_to_play));
}

QString RecListDelegate::ModeBadgePath(int mode, int loadingFrame)
{
    int key = -1;
    switch (mode) {
        case -1: {
            // A skin with animation frames names them with "%d"; a single image stands for all frames.
            return GetSkinInstance()
                ->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::LOADING_PATH)
                .replace(QLatin1String("%d"), QString::number(loadingFrame));
        }
        case 1: key = SKIN_RECORDING::ICON_CONTINUE_PATH; break;
        case 2: key = SKIN_RECORDING::ICON_MOTION_PATH; break;
        case 3: key = SKIN_RECORDING::ICON_CUSTOM1_PATH; break;
        case 4: key = SKIN_RECORDING::ICON_CUSTOM2_PATH; break;
        case 5:
        case 6: key = SKIN_RECORDING::ICON_MANUAL_PATH; break;
        case 8: key = SKIN_RECORDING::ICON_EDGE_PATH; break;
        case 9: key = SKIN_RECORDING::ICON_ACTIONRULE_PATH; break;
        case 10: key = SKIN_RECORDING::ICON_ADV_CONT_PATH; break;
        // An empty path means no badge, and DrawIconStatus returns on it before loading, so such
        // modes don't log an error.
        default: return QString();
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, key);
}

void RecListDelegate::DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace RecListDelegateFile;
    const int mode = index.data(REC_ROLE_REC_MODE).toInt();
    const QString path = ModeBadgePath(mode, m_loadingFrame);
    if (path.isEmpty()) {
        return;
    }
    const QPixmap icon = LoadSkinPixmap(path);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load rec mode icon from file.");
        return;
    }
    QRect target = GetIconStatusRect(rect, index, true);
    if (mode == -1) {
        const int size = SkinInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::LIST_ITEM_ICON_LOADING_SIZE);
        const int padding = SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_STATUS_L_PADDING);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With top 0, height
        // 54, size 16 and padding 2 the image starts at 54 - 19 = 35 and covers rows 35 to 50,
        // leaving padding + 1 = 3 below it.
        target = QRect(rect.left() + padding + 3, rect.bottom() + 1 - (size + padding + 1), size, size);
    }
    painter->drawPixmap(target, icon);
}

void RecListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace RecListDelegateFile;
    // The breaks decide the line of each element and only x is worked out again here. Each step of
    // x must match what ProcessTitle added to running, or chips run past the edge or wrap with
    // room to spare.
    const RenderInfo info = GetRenderInfo(index, rect.width());
    PainterSaver saver(painter);
    const QColor pen = GetPenColor(index);
    auto lineRect = [&](int line, int x, int w) {
        return QRect(x, rect.top() + kLineStep * line, w, kLineHeight);
    };
    // Name, bold, elided into 70% of the width.
    painter->setFont(ListFont(true));
    SetPainterPenColor(painter, pen);
    const QString name = GetItemName(index);
    const int nameMax = int(rect.width() * 0.7);
    const QPair<int, QString> drawn = DrawText(painter, lineRect(0, rect.left(), nameMax), name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, lineRect(0, rect.left(), nameMax), index, name, drawn.second);
    const QFontMetrics bold(ListFont(true));
    // Advances by the name's limited width, not by the width of the elided text, since that is
    // what the layout counted.
    int x = rect.left() + qMin(bold.horizontalAdvance(name), nameMax);

    painter->setFont(ListFont(false));
    const QFontMetrics normal(ListFont(false));
    const QString status = GetStatusString(index);
    if (!status.isEmpty()) {
        const QString text = QStringLiteral(" - ") + status;
        painter->drawText(lineRect(0, x, normal.horizontalAdvance(text) + 1), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += normal.horizontalAdvance(text);
    }
    int line = 0;
    const QString bookmark = GetBookmarkString(index);
    if (!bookmark.isEmpty()) {
        const int iconSize = SkinInt(SKIN_MODULE::BOOKMARK, SKIN_BOOKMARK::BKM_ICON_SIZE);
        if (info.titleBreaks.contains(-1)) {
            line = 1;
            x = rect.left();
        } else {
            x += kTitleGap;
        }
        const QPixmap icon = LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_BOOKMARK));
        const QRect iconRect(x, rect.top() + kLineStep * line + (kLineHeight - iconSize) / 2, iconSize, iconSize);
        if (!icon.isNull()) {
            // Scaled into its square: the image may be larger than the skin's icon size.
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(iconRect, icon);
            painter->restore();
        }
        x += iconSize;
        const int textWidth = normal.horizontalAdvance(bookmark);
        painter->drawText(lineRect(line, x, textWidth + 1), Qt::AlignLeft | Qt::AlignVCenter, bookmark);
        x += textWidth;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    for (int labelIndex : info.checkedLabels) {
        // Cached indexes may be older than the label list: after the list is replaced by an empty
        // one, the cache stays until the next size request, and a paint before that would read
        // outside the list.
        if (labelIndex < 0 || labelIndex >= m_labels.size()) {
            continue;
        }
        const RecLabel &label = m_labels.at(labelIndex);
        const int chipWidth = m_labelWidths.value(labelIndex) + kChipPadding;
        // A chip that starts a line sits at the left edge without a gap; the others keep kTitleGap
        // to what is before them.
        if (info.titleBreaks.contains(labelIndex) && labelIndex != info.titleBreaks.last()) {
            ++line;
            x = rect.left();
        } else {
            x += kTitleGap;
        }
        const QRect chip = lineRect(line, x, chipWidth);
        QPainterPath path;
        path.addRoundedRect(chip, 3, 3);
        painter->setPen(QColor(0, 0, 0, 0));
        painter->fillPath(path, label.background);
        SetPainterPenColor(painter, label.textColor);
        painter->drawText(chip.adjusted(kChipTextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label.text);
        x += chipWidth;
    }
}

void RecListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const RenderInfo info = GetRenderInfo(index, rect.width());
    PainterSaver saver(painter);
    painter->setFont(ListFont(false));
    SetPainterPenColor(painter, GetPenColor(index));
    const QFontMetrics metrics(ListFont(false));
    const QRect first(rect.left(), rect.top(), rect.width(), kLineHeight);
    const QPair<int, QString> time = DrawDateTime(painter, first, index.data(REC_ROLE_START_TIME).toLongLong());
    // Without a remark the time stands alone, with no separator after it.
    if (info.descWords.isEmpty()) {
        return;
    }
    const int separatorX = rect.left() + metrics.horizontalAdvance(time.second);
    painter->drawText(QRect(separatorX, first.top(), metrics.horizontalAdvance(QStringLiteral(" |")) + 1, kLineHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" |"));
    // Each break is the end of one line and the start of the next. With {2, 5} the first line
    // holds words 0 and 1, the second words 2 to 4.
    int start = 0;
    for (int line = 0; line < info.descBreaks.size(); ++line) {
        const int end = qMin(info.descBreaks.at(line), info.descWords.size());
        const QString text = info.descWords.mid(start, end - start).join(QLatin1Char(' '));
        int x = rect.left();
        if (line == 0) {
            // Only the first line is moved right, past the time and the separator. If the first
            // word did not fit there, the line's text is empty and the words begin at the left
            // edge below.
            x += metrics.horizontalAdvance(time.second + QStringLiteral(" | "));
        }
        painter->drawText(QRect(x, rect.top() + kLineStep * line, rect.right() - x + 1, kLineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        start = end;
    }
}

void RecListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal);
    SetPainterPenColor(painter, GetPenColor(index));
    DrawText(painter, QRect(rect.left(), rect.top(), rect.width(), kLineHeight), GetTitleRightText(index),
             Qt::AlignRight);
}

void RecListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal);
    const QString text = GetDescRightText(index);
    if (text.isEmpty()) {
        return;
    }
    const QRect line(rect.left(), rect.top(), rect.width(), kLineHeight);
    const QPair<int, QString> drawn = DrawText(painter, line, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, line, index, text, drawn.second);
}

BorvDelegateTableHelper::TableInfo RecListDelegate::GetTableInfo(const QModelIndex &index) const
{
    BorvDelegateTableHelper::TableInfo info;
    BorvDelegateTableHelper::TableCol time;
    time.title = StrTable::LoadStr(StrTable::event_datetime);
    BorvDelegateTableHelper::TableCol name;
    name.title = StrTable::LoadStr(StrTable::event_bookmark);
    name.link = true;
    BorvDelegateTableHelper::TableCol comment;
    comment.title = StrTable::LoadStr(StrTable::vtry_common_common_description);
    const QVariantList bookmarks = index.data(REC_ROLE_BKM_LIST).toList();
    const QPair<int, int> range = GetTableHelper().GetDisplayItemIdxRange(index);
    const int total = GetTableHelper().GetTotalCnt(index);
    // The page range is used only if it starts within the total. Its second value is inclusive,
    // hence the <= in the loop.
    if (range.first < total) {
        // The count and the list come from the server separately; only listed bookmarks are shown.
        for (int i = range.first; i <= range.second && i < bookmarks.size(); ++i) {
            const Bookmark bookmark = bookmarks.at(i).value<Bookmark>();
            time.texts.append(GetFormatedDateTime(bookmark.timestamp, false, true, false, true));
            name.texts.append(bookmark.name);
            comment.texts.append(bookmark.comment);
        }
    }
    // The columns are copied into the list, so their texts have to be complete by now. The order
    // matters to DrawExpList, which takes the links from column 1 and the comments from column 2.
    info.columns = {time, name, comment};
    for (PAGE_BAR_ELEMENT element : GetTableHelper().GetPageBarBtnElementList()) {
        info.btnStates.insert(element, GetPageBarStatus(element, index));
    }
    return info;
}

void RecListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace RecListDelegateFile;
    // Returning here leaves the row without link rectangles, as paint has already removed the old
    // ones.
    if (!GetTableHelper().IsShowTable(index)) {
        return;
    }
    PainterSaver saver(painter);
    painter->setFont(ListFont(true));
    SetPainterPenColor(painter, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const int left = SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    const QRect heading(left, rect.top() + GetItemHeight(index), rect.width() - left,
                        SkinInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT));
    painter->drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, StrTable::LoadStr(StrTable::event_bookmarks_list));
    painter->setFont(ListFont(false));
    const BorvDelegateTableHelper::TableInfo info = GetTableInfo(index);
    const QList<QList<QRect>> cells = GetTableHelper().DrawTable(painter, rect, index, info);
    // Rectangle i belongs to entry i of the shown page, not of the whole bookmark list;
    // HandleCustomBtn adds the page's start. The stored index lets GetLinkRects notice that the
    // row has moved since.
    m_linkRects[index] = LinkEntry{index, cells.value(1)};
    QList<QPair<QRect, QString>> tips;
    // Pairs each comment cell with its full text for the tooltips, stopping at the shorter of the
    // two lists.
    const QList<QRect> comments = cells.value(2);
    for (int i = 0; i < comments.size() && i < info.columns.value(2).texts.size(); ++i) {
        tips.append({comments.at(i), info.columns.at(2).texts.at(i)});
    }
    m_TipRectMap[index] = tips;
}

// ---- Links ---------------------------------------------------------------------------------

bool RecListDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return index.data(REC_ROLE_PLAYABLE).toBool();
}

bool RecListDelegate::IsShowExpListBtn(const QModelIndex &index) const
{
    return index.data(REC_ROLE_BKM_COUNT).toInt() > 0;
}

bool RecListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(kExpandedRole).toBool();
}

bool RecListDelegate::HasCustomBtn() const
{
    return true;
}

void RecListDelegate::ClearCustomBtnStatus()
{
    using namespace RecListDelegateFile;
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        m_linkStates[slot] = kStateNormal;
        m_linkPressIndex[slot] = QPersistentModelIndex();
    }
}

void RecListDelegate::SavePrevCustomBtnStatus()
{
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        m_prevLinkStates[slot] = m_linkStates[slot];
    }
}

int RecListDelegate::GetLinkState(int slot) const
{
    using namespace RecListDelegateFile;
    return slot >= 0 && slot < kLinkSlots ? m_linkStates[slot] : kStateNormal;
}

QList<QRect> RecListDelegate::GetLinkRects(const QModelIndex &index) const
{
    // The map's key is the place at paint time, while the stored index follows the row. If a row
    // was inserted above, the two differ and no rectangles are returned until the next paint.
    const auto found = m_linkRects.constFind(index);
    // Rows inserted or removed since the paint moved the row painted away from this place.
    if (found == m_linkRects.constEnd() || found->index != index)
        return {};
    return found->rects;
}

void RecListDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    using namespace RecListDelegateFile;
    const QList<QRect> rects = GetLinkRects(index);
    // All slots are visited on each event, not just the one under the mouse, so a link the mouse
    // has left loses its hover state in the same call.
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        int &state = m_linkStates[slot];
        // Slots beyond the links painted for this row go back to normal, which also covers
        // collapsed rows, whose list is empty.
        if (slot >= rects.size()) {
            state = kStateNormal;
            continue;
        }
        if (!rects.at(slot).contains(pos)) {
            // Off the link, a release ends the pressed state, while other events leave it, so
            // dragging away with the button down keeps the link pressed. Hover ends either way.
            if (type == QEvent::MouseButtonRelease) {
                state = kStateNormal;
            } else if (state != kStatePressed) {
                state = kStateNormal;
            }
            continue;
        }
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                state = kStatePressed;
                // Kept as a persistent index, so the comparison at release still finds the same
                // row if rows were inserted above it in between.
                m_linkPressIndex[slot] = index;
                break;
            case QEvent::MouseButtonRelease:
                state = kStateHover;
                if (m_linkPressIndex[slot] == index) {
                    // Turns the place on the page into the place in the row's whole list: slot 2
                    // on a page that starts at 6 is reported as 8.
                    emit SigBkmLinkClicked(index, slot + GetTableHelper().GetDisplayItemIdxRange(index).first);
                }
                m_linkPressIndex[slot] = QPersistentModelIndex();
                break;
            case QEvent::MouseMove:
                // A move within the link must not turn pressed into hover while the button is
                // held.
                if (state != kStatePressed) {
                    state = kStateHover;
                }
                break;
            default:
                break;
        }
    }
}

bool RecListDelegate::IsShowHandCursor() const
{
    using namespace RecListDelegateFile;
    for (int state : m_linkStates) {
        if (state == kStatePressed || state == kStateHover) {
            return true;
        }
    }
    return false;
}

void RecListDelegate::FlipLoadingImg()
{
    using namespace RecListDelegateFile;
    // Runs from 0 to 7 and back to 0. The number replaces "%d" in the loading image's path at the
    // next paint; this method does not ask for a repaint itself.
    m_loadingFrame = (m_loadingFrame + 1) % kLoadingFrames;
}
