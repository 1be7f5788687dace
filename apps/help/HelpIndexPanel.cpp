/*
 * Builds a header, an index tree and a resize handle, and passes tree calls and clicks straight
 * through. The panel's width is steered by its maximum width alone: dragging sets it within fixed
 * bounds, and collapsing animates it between the open width and a narrow strip. m_collapsed holds
 * the target state, not the momentary look; SlotUpdateVisible derives from it what is shown,
 * before an opening animation and after either one ends.
 */
#include "apps/help/HelpIndexPanel.h"

#include <QHBoxLayout>
#include <QTimeLine>
#include <QVBoxLayout>

#include "apps/help/HelpIndexTreeWidget.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvResizeRegion.h"

namespace HelpIndexPanelFile {

QString Image(int key)
{
    return DpiUtils::GetImageDprReplacedPath(GetSkinInstance()->GetPath(SKIN_MODULE::HELP, key), 0);
}

QString StyleSheet()
{
    Skin *skin = GetSkinInstance();
    const QString button = QStringLiteral("BorvBaseButton#IndexPanelHeaderCollapseButton");
    QString sheet = QStringLiteral("QWidget#IndexPanelHeaderUnderLine{background: %1; margin-right: 8px;}")
                        .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEPERATOR_COLOR).name());
    sheet += button + QStringLiteral("{border: none; background: none;}");
    // Checked means collapsed, so the unchecked states show the hide images and the checked ones
    // the show images. Hover excludes pressed, so the hover and pressed rules never match
    // together.
    const struct
    {
        const char *state;
        int key;
    } kStates[] = {{":!checked", SKIN_HELP::CATEGORY_HIDE_NORMAL},
                   {":!checked:hover:!pressed", SKIN_HELP::CATEGORY_HIDE_HOVER},
                   {":!checked:pressed", SKIN_HELP::CATEGORY_HIDE_PRESSED},
                   {":checked", SKIN_HELP::CATEGORY_SHOW_NORMAL},
                   {":checked:hover:!pressed", SKIN_HELP::CATEGORY_SHOW_HOVER},
                   {":checked:pressed", SKIN_HELP::CATEGORY_SHOW_PRESSED}};
    for (const auto &state : kStates) {
        sheet += button + QLatin1String(state.state) +
                 QStringLiteral("{background: url(%1) no-repeat center;}").arg(Image(state.key));
    }
    sheet += QStringLiteral("QWidget#IndexPanelShadow{background-color: transparent; border-image: url(%1);}")
                 .arg(DpiUtils::GetImageDprReplacedPath(
                     skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_LEFT), 0));
    sheet += QStringLiteral("BorvElideLabel {font-weight: bold;}");
    return sheet;
}

}  // namespace HelpIndexPanelFile

HelpIndexPanel::HelpIndexPanel(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(HelpIndexPanelFile::StyleSheet());
    setMaximumWidth(240);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *body = new QWidget(this);
    auto *shadow = new QWidget(this);
    shadow->setObjectName(QStringLiteral("IndexPanelShadow"));
    shadow->setFixedWidth(4);
    outer->addWidget(body);
    outer->addWidget(shadow);

    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(body);
    header->setFixedHeight(32);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(4, 0, 8, 0);
    m_title = new BorvElideLabel(StrTable::LoadStr(StrTable::helpbrowser_hbtoc), header);
    m_collapse = new BorvBaseButton(header);
    m_collapse->setObjectName(QStringLiteral("IndexPanelHeaderCollapseButton"));
    m_collapse->setFixedHeight(32);
    m_collapse->setMaximumWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::HELP, SKIN_HELP::NAVIGATE_BUTTON_WIDTH));
    m_collapse->setCheckable(true);
    headerRow->addWidget(m_title, 1);
    headerRow->addWidget(m_collapse);
    // The signal carries the new checked state, which becomes blCollapse. It fires for presses and
    // not for setChecked, so the correction in SlotCollapsePanel does not call back into it.
    connect(m_collapse, &QPushButton::clicked, this, &HelpIndexPanel::SlotCollapsePanel);

    m_underline = new QWidget(body);
    m_underline->setObjectName(QStringLiteral("IndexPanelHeaderUnderLine"));
    m_underline->setFixedHeight(1);
    m_tree = new HelpIndexTreeWidget(body);
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Takes over the tree's stretch while the tree is hidden, so the header stays at the top of
    // the column.
    m_filler = new QWidget(body);
    m_filler->hide();
    column->addWidget(header);
    column->addWidget(m_underline);
    column->addSpacing(8);
    column->addWidget(m_tree, 1);
    column->addWidget(m_filler, 1);
    connect(m_tree, &HelpIndexTreeWidget::SigItemClicked, this, &HelpIndexPanel::SigItemClicked);

    m_resize = new BorvResizeRegion(this, BorvResizeRegion::RESIZE_RIGHT);
    connect(m_resize, &BorvResizeRegion::SigDragForResize, this, &HelpIndexPanel::SlotSetGeometry);
}

void HelpIndexPanel::SetMode(HELP_VIEW_MODE mode)
{
    m_mode = mode;
    // The tree needs the mode for its icons: in how-to mode its top entries have none.
    m_tree->SetMode(mode);
}

void HelpIndexPanel::SetupIndexTree(const QList<QVariant> &nodes)
{
    m_tree->SetupIndexTree(nodes);
}

QString HelpIndexPanel::GetSelectedId() const
{
    // The tree allows a single selection, so the first item is the only one.
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    if (selected.isEmpty()) {
        return QString();
    }
    return selected.constFirst()->data(0, HelpIndexTreeWidget::kNodeRole).toMap().value(QStringLiteral("id")).toString();
}

void HelpIndexPanel::SetSelectedById(const QString &id)
{
    m_tree->SetSelectedById(id);
}

QString HelpIndexPanel::GetTextFromId(const QString &id) const
{
    return m_tree->GetTextFromId(id);
}

QVariantMap HelpIndexPanel::GetDataFromId(const QString &id) const
{
    return m_tree->GetDataFromId(id);
}

void HelpIndexPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The handle is in no layout, so it has to be fitted to the panel again after each resize.
    m_resize->AdjustGeomToParentWin();
}

void HelpIndexPanel::SlotSetGeometry(QRect rect)
{
    // A drag to 150 gives 200, one to 300 stays 300 and one to 500 gives 360.
    setMaximumWidth(qBound(kMinDragWidth, rect.width(), kMaxDragWidth));
}

void HelpIndexPanel::SlotCollapsePanel(bool blCollapse)
{
    if (!m_collapsed) {
        m_expandedWidth = width();
    }
    if (blCollapse == m_collapsed) {
        return;
    }
    m_collapsed = blCollapse;
    // A call that did not come from the button leaves its checked state behind, and with it the
    // image; a click has already set it.
    if (m_collapse->isChecked() != blCollapse) {
        m_collapse->setChecked(blCollapse);
    }
    // When opening, the contents are shown first so that they grow with the panel; when collapsing
    // they stay until the animation has finished.
    if (!blCollapse) {
        SlotUpdateVisible();
    }
    if (!m_animation) {
        m_animation = new QTimeLine(200, this);
        m_animation->setUpdateInterval(20);
        connect(m_animation, &QTimeLine::valueChanged, this, &HelpIndexPanel::SlotSetWidth);
        connect(m_animation, &QTimeLine::finished, this, &HelpIndexPanel::SlotUpdateVisible);
    }
    // A reversal during the animation runs back from where it is.
    if (m_animation->state() != QTimeLine::Running) {
        m_startWidth = qMin(m_expandedWidth, kMaxDragWidth);
    }
    // Backward runs the value from 1 to 0, so SlotSetWidth serves both ways. The direction is set
    // before start(), which picks its first frame by it.
    m_animation->setDirection(blCollapse ? QTimeLine::Forward : QTimeLine::Backward);
    if (m_animation->state() != QTimeLine::Running) {
        m_animation->start();
    }
}

void HelpIndexPanel::SlotSetWidth(qreal value)
{
    // From 240 px, value 0 gives 240, 0.5 gives 139 (139.5 cut down) and 1 gives 39.
    setMaximumWidth(int(m_startWidth * (1 - value) + kCollapsedWidth * value));
}

void HelpIndexPanel::SlotUpdateVisible()
{
    m_title->setVisible(!m_collapsed);
    m_underline->setVisible(!m_collapsed);
    m_resize->setVisible(!m_collapsed);
    m_tree->setVisible(!m_collapsed);
    m_filler->setVisible(m_collapsed);
}
