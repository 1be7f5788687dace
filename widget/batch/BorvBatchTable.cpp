/*
 * Builds the tick icons of the batch tables and sizes their two columns. The four public icon
 * functions differ only in the skin keys they pass to one shared builder. Widths are recomputed
 * from the table's current width by one virtual method, reached from the show and resize handlers,
 * which both let the base class handle the event first.
 */
#include "widget/batch/BorvBatchTable.h"

#include <QResizeEvent>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvBatchTableFile {

// An icon of one family: unticked normal (also selected), hovered, disabled; ticked the same.
QIcon CheckIcon(int off, int offActive, int offDisabled, int on, int onActive, int onDisabled)
{
    QIcon icon;
    const auto add = [&icon](int key, QIcon::Mode mode, QIcon::State state) {
        icon.addPixmap(LoadSkinPixmap(CheckBoxSkinPath(key)), mode, state);
    };
    // Selected gets the same pixmap as Normal, because QIcon derives a pixmap for a missing mode
    // itself and the tick would then change its look in a selected row.
    add(off, QIcon::Normal, QIcon::Off);
    add(off, QIcon::Selected, QIcon::Off);
    add(offActive, QIcon::Active, QIcon::Off);
    add(offDisabled, QIcon::Disabled, QIcon::Off);
    add(on, QIcon::Normal, QIcon::On);
    add(on, QIcon::Selected, QIcon::On);
    add(onActive, QIcon::Active, QIcon::On);
    add(onDisabled, QIcon::Disabled, QIcon::On);
    return icon;
}

}  // namespace BorvBatchTableFile

QIcon BorvBatchTable::EditCheckIcon()
{
    using namespace SKIN_BORV_CHECK_BOX;
    // The six keys are plain ints told apart by position only: unticked normal, hovered, disabled,
    // then ticked in the same order. A swapped pair would still compile.
    return BorvBatchTableFile::CheckIcon(CHECKBOX_NORMAL, CHECKBOX_NORMAL_HOVERED, CHECKBOX_NORMAL_DISABLED,
                                         CHECKBOX_CHECKED, CHECKBOX_CHECKED_HOVERED, CHECKBOX_CHECKED_DISABLED);
}

QIcon BorvBatchTable::PreviewCheckIcon()
{
    using namespace SKIN_BORV_CHECK_BOX;
    return BorvBatchTableFile::CheckIcon(CHECK_NORMAL, CHECK_NORMAL_HOVERED, CHECK_NORMAL_DISABLED, CHECK_CHECKED,
                                         CHECK_CHECKED_HOVERED, CHECK_CHECKED_DISABLED);
}

QIcon BorvBatchTable::PartialEditCheckIcon()
{
    using namespace SKIN_BORV_CHECK_BOX;
    return BorvBatchTableFile::CheckIcon(TICKBOX_NORMAL, TICKBOX_NORMAL_HOVERED, TICKBOX_NORMAL_DISABLED,
                                         TICKBOX_TICKED, TICKBOX_TICKED_HOVERED, TICKBOX_TICKED_DISABLED);
}

QIcon BorvBatchTable::PartialPreviewCheckIcon()
{
    using namespace SKIN_BORV_CHECK_BOX;
    return BorvBatchTableFile::CheckIcon(TICK_NORMAL, TICK_NORMAL_HOVERED, TICK_NORMAL_DISABLED, TICK_TICKED,
                                         TICK_TICKED_HOVERED, TICK_TICKED_DISABLED);
}

BorvBatchTable::BorvBatchTable(QWidget *parent, TABLE_MODE mode, bool widthsOnFirstShow)
    : BorvGroupTable(parent, mode), m_widthsOnFirstShow(widthsOnFirstShow)
{
}

void BorvBatchTable::ApplyColumnWidths()
{
    // The casts drop fractions, so the two columns never add up to more than 0.99 of the width: a
    // table 505 wide gets 404 and 95, and 6 pixels stay free.
    setColumnWidth(0, int(float(width()) * 0.8f));
    setColumnWidth(kApplyColumn, int(float(width()) * 0.19f));
}

void BorvBatchTable::showEvent(QShowEvent *event)
{
    BorvGroupTable::showEvent(event);
    // Runs once per table, so a later show leaves the sorting the user has chosen since then
    // alone.
    if (m_firstShow && m_widthsOnFirstShow) {
        m_firstShow = false;
        ApplyColumnWidths();
        // Section -1 means that no column carries the sort arrow.
        GetHeaderView()->setSortIndicator(-1, Qt::AscendingOrder);
    }
}

void BorvBatchTable::resizeEvent(QResizeEvent *event)
{
    BorvGroupTable::resizeEvent(event);
    // Not tied to m_widthsOnFirstShow: each resize replaces column widths dragged by the user. A
    // subclass wanting other widths overrides ApplyColumnWidths.
    ApplyColumnWidths();
}
