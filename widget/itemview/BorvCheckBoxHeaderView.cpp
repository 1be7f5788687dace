/*
 * Keeps two flags per check-box column in the model's header data, checked and enabled, and both
 * painting and clicking read them from there. Model signals lead to UpdateColumns, which walks the
 * rows through EveryCell and stores the result; data changes take a detour through a zero timer,
 * row changes and resets do not. A click is recorded on press, confirmed on release and carried
 * out by ToggleHeader, which writes the rows through CheckAll. m_updateEnabled gates the automatic
 * path, and CheckAll switches it off while it writes.
 */
#include "widget/itemview/BorvCheckBoxHeaderView.h"

#include <QFontMetricsF>
#include <QtMath>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvCheckBoxHeaderViewImpl {

// A cell that holds no value at this role counts as enabled.
bool IsCellDisabled(const QModelIndex &cell)
{
    const QVariant value = cell.data(BORV_ROLE_CELL_DISABLED);
    return value.isValid() && value.toBool();
}

}  // namespace BorvCheckBoxHeaderViewImpl

using namespace BorvCheckBoxHeaderViewImpl;

BorvCheckBoxHeaderView::BorvCheckBoxHeaderView(Qt::Orientation orientation, QWidget *parent)
    : BorvHeaderView(orientation, parent)
{
    // The checked image gives the size for all four looks of the box, so title width and click
    // layout do not depend on the state shown.
    const QSize size = LogicalSize(LoadSkinPixmap(CheckBoxSkinPath(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED)));
    m_boxWidth = size.width();
    m_boxHeight = size.height();
    // A plain QHeaderView starts with sections that are not clickable and then reports no section
    // clicks.
    setSectionsClickable(true);
}

// The old model's connections go first, so its later signals cannot reach this header. Passing the
// current model again changes nothing, which keeps each signal connected once.
void BorvCheckBoxHeaderView::setModel(QAbstractItemModel *newModel)
{
    if (newModel == model()) {
        return;
    }
    disconnect(m_dataChanged);
    for (const QMetaObject::Connection &connection : m_rowConnections) {
        disconnect(connection);
    }
    m_rowConnections.clear();
    if (newModel) {
        if (m_updateEnabled) {
            ConnectDataChanged(newModel);
        }
        m_rowConnections << connect(newModel, &QAbstractItemModel::rowsInserted, this,
                                    &BorvCheckBoxHeaderView::SlotRowsChanged)
                         << connect(newModel, &QAbstractItemModel::rowsRemoved, this,
                                    &BorvCheckBoxHeaderView::SlotRowsChanged)
                         // A reset takes every row away too.
                         << connect(newModel, &QAbstractItemModel::modelReset, this, [this]() {
                                // The row and reset connections stay in place while updates are
                                // switched off, so the flag is tested when the signal arrives.
                                if (m_updateEnabled) {
                                    UpdateAllColumns();
                                }
                            });
    }
    BorvHeaderView::setModel(newModel);
    // A model that arrives with rows gets its boxes at once, not at its first change.
    if (newModel && m_updateEnabled) {
        // Must follow the base call, because the pass reads model() and count().
        UpdateAllColumns();
    }
}

// Drops the earlier connection first, so repeated calls never make OnDataChanged run twice for one
// change. A null model just leaves it disconnected.
void BorvCheckBoxHeaderView::ConnectDataChanged(QAbstractItemModel *rows)
{
    disconnect(m_dataChanged);
    if (rows) {
        m_dataChanged =
            connect(rows, &QAbstractItemModel::dataChanged, this, &BorvCheckBoxHeaderView::OnDataChanged);
    }
}

// Widens the pending column range and starts a timer only if none is pending. An empty role list
// means in Qt that any role may have changed, so it is never filtered out. An edit-role change
// counts when the operate role is the display role, since models such as QStandardItemModel keep
// one value for both.
void BorvCheckBoxHeaderView::OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                           const QVector<int> &roles)
{
    // Repaint triggers, elided texts and link rectangles change on every hover and paint; only
    // check states and disabled marks move the check-all box.
    if (!roles.isEmpty() && !roles.contains(m_operateRole) && !roles.contains(BORV_ROLE_CELL_DISABLED) &&
        !(m_operateRole == Qt::DisplayRole && roles.contains(Qt::EditRole))) {
        return;
    }
    // An invalid corner opens the range to the first or last column.
    const int first = topLeft.isValid() ? topLeft.column() : 0;
    const int last = bottomRight.isValid() ? bottomRight.column() : count() - 1;
    // The ranges are merged into one span: with 2 to 3 pending, a change in column 5 gives 2 to 5,
    // and column 4 is recomputed along with them.
    m_pendingFirst = m_pendingPass ? qMin(m_pendingFirst, first) : first;
    m_pendingLast = m_pendingPass ? qMax(m_pendingLast, last) : last;
    if (m_pendingPass) {
        return;
    }
    // Deferred: a burst of cell changes is folded into one pass once the changing code has
    // returned to the event loop.
    m_pendingPass = true;
    QTimer::singleShot(0, this, [this]() {
        // The pass may have been cancelled by SetUpdateCheckStatEnabled, or already done by an
        // earlier timer that was still queued.
        if (!m_pendingPass) {
            return;
        }
        // Cleared before the work, so that a change arriving during UpdateColumns starts a new
        // pass instead of being merged into the one that is ending.
        m_pendingPass = false;
        if (m_updateEnabled) {
            UpdateColumns(m_pendingFirst, m_pendingLast);
        }
    });
}

// Only stores the role; the boxes are not recomputed until the next update, so set it before the
// model or follow it with SlotUpdateCheckStat.
void BorvCheckBoxHeaderView::SetOperateRole(int role)
{
    m_operateRole = role;
}

// Switching on recomputes all columns, because changes made in the meantime were not followed.
// Switching off also cancels a pass that is still waiting.
void BorvCheckBoxHeaderView::SetUpdateCheckStatEnabled(bool enabled)
{
    if (enabled == m_updateEnabled) {
        return;
    }
    m_updateEnabled = enabled;
    if (!model()) {
        return;
    }
    if (enabled) {
        UpdateAllColumns();
        ConnectDataChanged(model());
    } else {
        disconnect(m_dataChanged);
        m_pendingPass = false;
    }
}

void BorvCheckBoxHeaderView::SlotToggleEdit(bool blEdit)
{
    m_preview = !blEdit;
}

void BorvCheckBoxHeaderView::SlotToEditMode()
{
    m_preview = false;
}

void BorvCheckBoxHeaderView::SlotToPreviewMode()
{
    m_preview = true;
}

bool BorvCheckBoxHeaderView::IsCheckable(int column) const
{
    return IsColumnCheckable(column, model());
}

// Needs both an enabled widget and the stored flag. A section whose flag was never written counts
// as disabled and ignores clicks.
bool BorvCheckBoxHeaderView::IsSectionEnabled(int column) const
{
    if (!isEnabled() || !model()) {
        return false;
    }
    return model()->headerData(column, Qt::Horizontal, BORV_ROLE_CHECK_ALL_ENABLED).toBool();
}

bool BorvCheckBoxHeaderView::IsChkBoxHidden(int column) const
{
    return model() && model()->headerData(column, Qt::Horizontal, BORV_ROLE_CHECK_ALL_HIDDEN).toBool();
}

bool BorvCheckBoxHeaderView::IsSectionChecked(int column) const
{
    return model() && model()->headerData(column, Qt::Horizontal, BORV_ROLE_CHECK_ALL).toBool();
}

// Holds only until the next UpdateColumns over this column, which writes the flag again from the
// rows.
void BorvCheckBoxHeaderView::SetSectionEnabled(int column, bool enabled)
{
    if (model()) {
        model()->setHeaderData(column, Qt::Horizontal, enabled, BORV_ROLE_CHECK_ALL_ENABLED);
    }
}

// For each row, visits the hidden members of its collapsed group and then the row itself, unless
// it is a group title. No model or no cells gives true, so callers must handle an empty column
// themselves. The row count is read once, so visit must not add or remove rows.
template <typename Visit>
bool BorvCheckBoxHeaderView::EveryCell(int column, Visit visit)
{
    QAbstractItemModel *rows = model();
    if (!rows) {
        return true;
    }
    auto *groups = qobject_cast<BorvGroupFilterModel *>(rows);
    const int count = rows->rowCount();
    for (int i = 0; i < count; ++i) {
        if (groups) {
            for (const QModelIndex &member : groups->GetShrinkedGrpMember(i, column)) {
                if (!visit(member)) {
                    return false;
                }
            }
        }
        if (!IsGroupItem(rows->index(i, 0)) && !visit(rows->index(i, column))) {
            return false;
        }
    }
    return true;
}

// Disabled cells count here too: one disabled, unchecked cell makes the result false.
bool BorvCheckBoxHeaderView::IsAllChecked(int column)
{
    const int role = m_operateRole;
    return EveryCell(column, [role](const QModelIndex &cell) { return cell.data(role).toBool(); });
}

// Disabled cells are passed over: checked, disabled and unchecked, checked gives true here but
// false in IsAllChecked.
bool BorvCheckBoxHeaderView::IsEnabledAllChecked(int column)
{
    const int role = m_operateRole;
    return EveryCell(
        column, [role](const QModelIndex &cell) { return IsCellDisabled(cell) || cell.data(role).toBool(); });
}

// Some cell is enabled exactly when not every cell is disabled; a column without cells therefore
// gives false.
bool BorvCheckBoxHeaderView::IsAnyEnabled(int column)
{
    return !EveryCell(column, [](const QModelIndex &cell) { return IsCellDisabled(cell); });
}

// The group variants look only at the members hidden under one row. With no such members the two
// checked tests give true and IsGrpAnyEnabled gives false.
bool BorvCheckBoxHeaderView::IsGrpAllChecked(int row, int column, BorvGroupFilterModel *groups)
{
    for (const QModelIndex &member : groups->GetShrinkedGrpMember(row, column)) {
        if (!member.data(m_operateRole).toBool()) {
            return false;
        }
    }
    return true;
}

bool BorvCheckBoxHeaderView::IsGrpEnabledAllChecked(int row, int column, BorvGroupFilterModel *groups)
{
    for (const QModelIndex &member : groups->GetShrinkedGrpMember(row, column)) {
        if (!IsCellDisabled(member) && !member.data(m_operateRole).toBool()) {
            return false;
        }
    }
    return true;
}

bool BorvCheckBoxHeaderView::IsGrpAnyEnabled(int row, int column, BorvGroupFilterModel *groups)
{
    for (const QModelIndex &member : groups->GetShrinkedGrpMember(row, column)) {
        if (!IsCellDisabled(member)) {
            return true;
        }
    }
    return false;
}

// The members are indexes of the source model, so they are written there and not through the
// filter. Disabled members keep their state.
void BorvCheckBoxHeaderView::GrpCheckAll(int row, int column, BorvGroupFilterModel *groups, bool checked)
{
    QAbstractItemModel *source = groups->sourceModel();
    if (!source) {
        return;
    }
    for (const QModelIndex &member : groups->GetShrinkedGrpMember(row, column)) {
        if (!IsCellDisabled(member)) {
            source->setData(member, checked, m_operateRole);
        }
    }
}

void BorvCheckBoxHeaderView::CheckAll(QAbstractItemModel *rows, int column, bool checked)
{
    if (!rows) {
        return;
    }
    auto *groups = qobject_cast<BorvGroupFilterModel *>(rows);
    const bool wasOn = m_updateEnabled;
    if (wasOn) {
        // Otherwise every write would queue a pass, and every row filtered away would recompute
        // all columns at once.
        SetUpdateCheckStatEnabled(false);
    }
    int count = rows->rowCount();
    int i = 0;
    while (i < count) {
        if (groups) {
            GrpCheckAll(i, column, groups, checked);
        }
        const QModelIndex cell = rows->index(i, column);
        if (!IsGroupItem(rows->index(i, 0)) && !IsCellDisabled(cell)) {
            rows->setData(cell, checked, m_operateRole);
        }
        // A filter of checked rows may take the row just written away: the next row then
        // takes its place.
        const int now = rows->rowCount();
        // Example with three rows and a filter that keeps checked rows: unchecking row 0 leaves
        // two, so i stays 0 and the former row 1 is written next. Each round either advances i or
        // lowers count, so the loop ends.
        if (now >= count) {
            ++i;
        }
        count = now;
    }
    // Emitted while updates are still off, so whatever the receivers change is covered by the
    // single recomputation below.
    emit SigToggled(column);
    if (wasOn) {
        SetUpdateCheckStatEnabled(true);
    }
}

// A partly checked column shows an unchecked box, so a click on it checks the remaining rows.
void BorvCheckBoxHeaderView::ToggleHeader(int section)
{
    const bool checked = !IsSectionChecked(section);
    CheckAll(model(), section, checked);
    if (model()) {
        // With updates switched off CheckAll does not recompute the header, and this write alone
        // stores the new state.
        model()->setHeaderData(section, Qt::Horizontal, checked, BORV_ROLE_CHECK_ALL);
    }
}

void BorvCheckBoxHeaderView::UpdateColumns(int first, int last)
{
    QAbstractItemModel *rows = model();
    if (!rows) {
        return;
    }
    const bool hasRows = rows->rowCount() > 0;
    // A negative first is raised to 0, and a last of -1, as from a header without sections, leaves
    // nothing to do.
    for (int column = qMax(0, first); column <= last; ++column) {
        if (!IsCheckable(column)) {
            continue;
        }
        bool checked = false;
        bool enabled = false;
        // A column without rows has nothing to check: its box shows unchecked and disabled.
        if (hasRows) {
            enabled = IsAnyEnabled(column);
            // When all cells are disabled, IsEnabledAllChecked would be true whatever they hold.
            // IsAllChecked then shows their real state: two disabled cells with one unchecked give
            // an unchecked box.
            checked = enabled ? IsEnabledAllChecked(column) : IsAllChecked(column);
        }
        SetHeaderDataIfChanged(rows, column, checked, BORV_ROLE_CHECK_ALL);
        SetHeaderDataIfChanged(rows, column, enabled, BORV_ROLE_CHECK_ALL_ENABLED);
    }
}

void BorvCheckBoxHeaderView::UpdateAllColumns()
{
    UpdateColumns(0, count() - 1);
}

// One invalid corner is enough to recompute every column. Runs at once, even when automatic
// updates are off.
void BorvCheckBoxHeaderView::SlotUpdateCheckStat(const QModelIndex &TopLeft, const QModelIndex &BottomRight)
{
    if (!TopLeft.isValid() || !BottomRight.isValid()) {
        UpdateAllColumns();
        return;
    }
    UpdateColumns(TopLeft.column(), BottomRight.column());
}

void BorvCheckBoxHeaderView::SlotRowsChanged(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    if (!m_updateEnabled || parent.isValid()) {
        return;
    }
    UpdateAllColumns();
}

// Must add up the same parts as paintSection takes off the section width before eliding, or a
// section of this width would still cut its title.
int BorvCheckBoxHeaderView::TitleWidth(const QString &title) const
{
    const Skin *skin = GetSkinInstance();
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::CHECKBOX_RIGHT_SPACING);
    const int padding = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::CHECKBOX_HEADER_PADDING);
    QFont titleFont = font();
    titleFont.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    // Eliding measures the text unrounded: a title a fraction wider than its rounded width is cut.
    return qCeil(QFontMetricsF(titleFont, this).horizontalAdvance(title)) + m_boxWidth + spacing + 2 * padding;
}

// Box and title are centred together as one block, and the title is elided to what the box, the
// spacing and both paddings leave over.
void BorvCheckBoxHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!painter || !IsCheckable(logicalIndex) || IsChkBoxHidden(logicalIndex) || m_preview) {
        BorvHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const Skin *skin = GetSkinInstance();
    PaintBorders(painter, rect, logicalIndex == 0);

    const int spacing = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::CHECKBOX_RIGHT_SPACING);
    const int padding = skin->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::CHECKBOX_HEADER_PADDING);
    QFont font = painter->font();
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    const QString title = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetrics metrics = painter->fontMetrics();
    const QString shown =
        metrics.elidedText(title, Qt::ElideRight, rect.width() - m_boxWidth - spacing - 2 * padding);
    UpdateTitleToolTip(logicalIndex, title, shown);

    const bool checked = IsSectionChecked(logicalIndex);
    const bool enabled = IsSectionEnabled(logicalIndex);
    const int key = checked ? (enabled ? SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED
                                       : SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_DISABLED)
                            : (enabled ? SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL
                                       : SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_DISABLED);
    const QPixmap image = LoadSkinPixmap(CheckBoxSkinPath(key));
    const int textWidth = metrics.horizontalAdvance(shown);
    const QRect content = GetRectCenterAlign(rect, QSize(textWidth + m_boxWidth + spacing, m_boxHeight));
    painter->drawPixmap(content.topLeft(), image);
    // With a box of 16, spacing 4 and text 40 wide, the block spans 60 pixels and the text gets
    // the last 40. Its height is the whole section, so it centres vertically on its own.
    QRect textRect(content.left() + m_boxWidth + spacing, rect.top(), 0, rect.height());
    textRect.setRight(content.right());
    if (!enabled) {
        painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR));
    }
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// Remembers the section only if a click there may toggle it. A press on a boundary belongs to
// resizing.
void BorvCheckBoxHeaderView::RecordPress(QMouseEvent *event)
{
    const int section = SectionAt(event->pos());
    if (IsCheckable(section) && IsSectionEnabled(section) && !IsChkBoxHidden(section) && !m_preview &&
        !IsOnBoundary()) {
        m_pressedSection = section;
    }
}

void BorvCheckBoxHeaderView::mousePressEvent(QMouseEvent *event)
{
    RecordPress(event);
    BorvHeaderView::mousePressEvent(event);
}

// Qt delivers the second press of a quick pair as a double click, so it is recorded here as well;
// otherwise two fast clicks would toggle only once.
void BorvCheckBoxHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    RecordPress(event);
    QHeaderView::mouseDoubleClickEvent(event);
}

void BorvCheckBoxHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    const int section = SectionAt(event->pos());
    const int y = event->pos().y();
    // Moving to another section or above or below the header before release cancels the toggle.
    if (m_pressedSection >= 0 && section == m_pressedSection && y >= 0 && y <= height()) {
        ToggleHeader(m_pressedSection);
    }
    BorvHeaderView::mouseReleaseEvent(event);
    // Reset after every release, so an old press cannot pair with a later release.
    m_pressedSection = -1;
}

void BorvCheckBoxHeaderView::enterEvent(QEvent *event)
{
    BorvHeaderView::enterEvent(event);
    // A pointing hand left by a link of a cell must not stay on the header.
    if (QWidget *table = parentWidget()) {
        table->unsetCursor();
    }
}
