/*
 * Draws the cells of the alert settings table on top of the grid delegate. Event rows go through
 * PaintItem, which draws column 0 itself and leaves column 1 to the check-box helper; group rows
 * go through PaintGroup, which lets the base class draw a shortened title and adds the status
 * behind it. The helper also holds the edit or preview mode that the two mode slots switch, so
 * painting and clicking follow the same state.
 */
#include "apps/alert/LiveviewAlertSettingsDelegate.h"

#include <QPainter>

#include "apps/alert/AlertSettingChkboxDelegateHelper.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace LiveviewAlertSettingsDelegateFile {

// These have to equal the roles the settings widget writes into its model. A mismatch raises no
// error: the cell just yields an empty text or false.
constexpr int kRoleStatusText = 264;
constexpr int kRoleStatusColour = 265;
constexpr int kRoleEventText = 924;
constexpr int kRoleEventDisabled = 3141;

int Live(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LIVEVIEW, key);
}

// Used for measuring as well as for drawing the status in PaintGroup, so that the width kept free
// is that of the font really drawn.
QFont Bold(QFont font)
{
    font.setWeight(75);
    return font;
}

}  // namespace LiveviewAlertSettingsDelegateFile

LiveviewAlertSettingsDelegate::LiveviewAlertSettingsDelegate(QTableView *view, QObject *parent)
    : BorvGridDelegate(view, parent), m_checkBox(new AlertSettingChkboxDelegateHelper)
{
    // The parent set here owns the helper, which is why the destructor has nothing to delete.
    m_checkBox->setParent(this);
}

LiveviewAlertSettingsDelegate::~LiveviewAlertSettingsDelegate() = default;

QString LiveviewAlertSettingsDelegate::Suffix(const QString &text)
{
    return QStringLiteral(" - %1").arg(text);
}

void LiveviewAlertSettingsDelegate::SlotToEditMode()
{
    m_checkBox->SetPreviewMode(false);
}

void LiveviewAlertSettingsDelegate::SlotToPreviewMode()
{
    m_checkBox->SetPreviewMode(true);
}

bool LiveviewAlertSettingsDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                                const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The helper's result is not used: the base class sees the event in either case, and its
    // answer is the one the view gets.
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void LiveviewAlertSettingsDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    using namespace LiveviewAlertSettingsDelegateFile;
    if (index.column() == 1) {
        m_checkBox->PaintCheckBox(painter, rect, index);
        return;
    }
    if (index.column() != 0) {
        return;
    }
    // The flag is stored on the check-box cell of the row, not on the text cell being painted.
    const bool disabled = index.sibling(index.row(), 1).data(kRoleEventDisabled).toBool();
    rect.setLeft(rect.left() + Live(SKIN_LIVEVIEW::ALERT_SETTING_EVENT_LEFT_PADDING));
    painter->save();
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = painter->fontMetrics().elidedText(index.data(kRoleEventText).toString(), Qt::ElideRight,
                                                           rect.width());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (disabled) {
        QRect after = rect;
        // The suffix starts where the drawn, perhaps elided, text ends: a left edge of 10 and a
        // text 80 wide put it at 90.
        after.setLeft(rect.left() + painter->fontMetrics().horizontalAdvance(text));
        painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR));
        painter->drawText(after, Qt::AlignLeft | Qt::AlignVCenter,
                          Suffix(StrTable::LoadStr(StrTable::vtry_common_common_disable)));
    }
    painter->restore();
}

int LiveviewAlertSettingsDelegate::PaintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    using namespace LiveviewAlertSettingsDelegateFile;
    QStyleOptionViewItem shortened(option);
    const QVariant colourValue = index.data(kRoleStatusColour);
    const QColor colour = colourValue.canConvert<QColor>() ? colourValue.value<QColor>() : QColor();
    const QString status = index.data(kRoleStatusText).toString();
    const int padding = Live(SKIN_LIVEVIEW::ALERT_SETTING_ELIDE_TEXT_PADDING);
    shortened.rect.setRight(shortened.rect.right() - padding);
    if (!status.isEmpty()) {
        // Keeps room for the status by narrowing the rectangle the base class elides the title in.
        // With a padding of 10 and a suffix 90 wide, the title loses 100 on the right.
        shortened.rect.setRight(shortened.rect.right() -
                                QFontMetrics(Bold(painter->font())).horizontalAdvance(Suffix(status)));
    }
    const int titleEnd = BorvGridDelegate::PaintGroup(painter, shortened, index);
    if (status.isEmpty()) {
        return titleEnd;
    }
    // Starts again from the full option rectangle, since the shortened one ends before the room
    // kept for the status. The base class's result is taken as an offset from the left edge, not
    // as a coordinate.
    QRect rest(option.rect);
    rest.setLeft(option.rect.left() + titleEnd);
    rest.setRight(option.rect.right() - padding);
    const QString dash = QStringLiteral(" - ");
    painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, dash);
    rest.setLeft(rest.left() + painter->fontMetrics().horizontalAdvance(dash));
    painter->save();
    painter->setFont(Bold(painter->font()));
    painter->setPen(colour);
    painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, status);
    painter->restore();
    return titleEnd;
}
