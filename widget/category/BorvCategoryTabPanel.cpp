/*
 * Shows a tab panel that shrinks to its tab bar and grows back; the checkable corner button alone
 * holds that state, checked meaning collapsed. SetTabCollapse, RestoreTabCollapsed and a left
 * click on a tab only set this button; its toggled signal then leads to SlotSetTabPanelHidden,
 * which resizes the panel and stores the state. Each tab made by CreateTab is a stack whose page 0
 * is the hint, and m_titleIds lists the string ids in tab order, so that a string id leads to its
 * tab.
 */
#include "widget/category/BorvCategoryTabPanel.h"

#include <QStackedWidget>
#include <QTabBar>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/interface/UserSettingMgrIf.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/WindowLookups.h"

namespace BorvCategoryTabPanelFile {

QString TabImage(const char *name)
{
    // arg() fills in %1 only; %x stays in the path for GetImageDprReplacedPath.
    return QStringLiteral("url(") +
           DpiUtils::GetImageDprReplacedPath(
               QStringLiteral(":/ux/images/%x/categorypage/%1.png").arg(QLatin1String(name)), 0) +
           QStringLiteral(")");
}

int ImageSize()
{
    return GetSkinInstance()
        ->GetSize(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_TAB_PANEL_EXPAND_IMG_SIZE)
        .width();
}

}  // namespace BorvCategoryTabPanelFile

BorvCategoryTabPanel::BorvCategoryTabPanel(QWidget *parent)
    : BorvTabWidget(parent), m_collapseBtn(new BorvFlatButton(this))
{
    using namespace BorvCategoryTabPanelFile;
    m_collapseBtn->setCheckable(true);
    m_collapseBtn->setFixedSize(ImageSize(), ImageSize());
    // The unchecked button belongs to an expanded panel and so shows the collapse pictures (%1 to
    // %4); the checked one shows the expand pictures (%5 to %8).
    m_collapseBtn->setStyleSheet(
        QStringLiteral(
            "QPushButton{border-image: %1;}QPushButton:hover{border-image: %2;}"
            "QPushButton:pressed{border-image: %3;}QPushButton:disabled{border-image: %4;}"
            "QPushButton:checked{border-image: %5;}QPushButton:checked:hover{border-image: %6;}"
            "QPushButton:checked:pressed{border-image: %7;}QPushButton:checked:disabled{border-image: %8;}")
            .arg(TabImage("tab_collapse_normal"), TabImage("tab_collapse_hover"),
                 TabImage("tab_collapse_pressed"), TabImage("tab_collapse_disabled"),
                 TabImage("tab_expand_normal"), TabImage("tab_expand_hover"), TabImage("tab_expand_pressed"),
                 TabImage("tab_expand_disabled")));
    SetTabHeight(0);
    connect(m_collapseBtn, &QPushButton::toggled, this, &BorvCategoryTabPanel::SlotSetTabPanelHidden);
    connect(this, &BorvTabWidget::SigClickTabButton, this, &BorvCategoryTabPanel::SlotClickTabButton);
}

QWidget *BorvCategoryTabPanel::CreateTab(int stringId)
{
    auto *stack = new QStackedWidget(GetTabWidgetContent());
    auto *hint = new BorvHintPanel(stack);
    hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    hint->SetIcon(ICON_TYPE_NONE);
    // The hint must go in first: ShowEmptyStyle and RetranslateUi take page 0 to be the hint.
    stack->addWidget(hint);
    m_titleIds << stringId;
    // The tab widget keeps a stand-in revertable for a page that is none (the stack).
    AddTab(stack, StrTable::LoadStr(stringId));
    return stack;
}

void BorvCategoryTabPanel::AddContentToTab(QWidget *widget, int stringId)
{
    // The position in m_titleIds is used as the tab index, so both must keep the same order. With
    // two tabs of one string id the first is found; an unknown id gives -1, for which there is no
    // page.
    const int index = m_titleIds.indexOf(stringId);
    auto *stack = qobject_cast<QStackedWidget *>(this->widget(index));
    if (index < 0 || !stack || !widget) {
        return;
    }
    stack->addWidget(widget);
    stack->setCurrentWidget(widget);
}

void BorvCategoryTabPanel::ShowEmptyStyle(bool empty)
{
    auto *stack = qobject_cast<QStackedWidget *>(currentWidget());
    if (!stack || stack->count() == 0) {
        return;
    }
    // Page 1 is the first content added. While a tab holds only its hint, index 1 is out of range
    // and Qt leaves the hint showing.
    stack->setCurrentIndex(empty ? 0 : 1);
}

int BorvCategoryTabPanel::GetTaskBarHeight() const
{
    return tabBar() ? tabBar()->sizeHint().height() + 6 : 0;
}

void BorvCategoryTabPanel::SetTabHeight(int height)
{
    // With a tab bar hint of 30, the collapsed height is 36 and SetTabHeight(200) gives an
    // expanded height of 236.
    m_expandedHeight = height + GetTaskBarHeight();
    RepaintSize(m_collapseBtn->isChecked());
}

void BorvCategoryTabPanel::SetTabCollapse(bool collapse)
{
    m_collapseBtn->setChecked(collapse);
}

bool BorvCategoryTabPanel::IsCollapsed() const
{
    return m_collapseBtn->isChecked();
}

void BorvCategoryTabPanel::RestoreTabCollapsed()
{
    // A stored state that differs from the button's fires toggled, so it is applied and written
    // back; an equal one changes nothing.
    m_collapseBtn->setChecked(UserSettingMgrIf::GetInstance()->GetAppTabCollapse(GetAppWindow(this)));
}

void BorvCategoryTabPanel::RepaintSize(bool collapsed)
{
    if (collapsed) {
        setFixedHeight(GetTaskBarHeight());
    } else if (currentIndex() >= 0) {
        // The resize re-places the arrow under the current tab.
        setFixedHeight(m_expandedHeight);
    }
    setProperty("ShowPane", !collapsed);
}

void BorvCategoryTabPanel::SlotSetTabPanelHidden(bool collapsed)
{
    RepaintSize(collapsed);
    UserSettingMgrIf::GetInstance()->UpdateAppTabCollapse(GetAppWindow(this), collapsed);
}

void BorvCategoryTabPanel::SlotClickTabButton(int ButtonType, int TabIndex)
{
    Q_UNUSED(TabIndex)
    if (ButtonType == Qt::LeftButton && m_collapseBtn->isChecked()) {
        // Unchecking is enough: the toggled signal brings the resize and the saving.
        m_collapseBtn->setChecked(false);
    }
}

void BorvCategoryTabPanel::RetranslateUi()
{
    for (int index = 0; index < count(); ++index) {
        if (auto *stack = qobject_cast<QStackedWidget *>(widget(index))) {
            if (auto *hint = qobject_cast<BorvHintPanel *>(stack->widget(0))) {
                hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
            }
        }
        if (index < m_titleIds.size()) {
            setTabText(index, StrTable::LoadStr(m_titleIds.at(index)));
        }
    }
}

void BorvCategoryTabPanel::moveEvent(QMoveEvent *event)
{
    BorvTabWidget::moveEvent(event);
    emit SigExpandPanel();
}

void BorvCategoryTabPanel::resizeEvent(QResizeEvent *event)
{
    // At a width of 300 and a picture of 24 the button starts at x 276. It is raised so that it
    // stays above the tab bar it overlaps.
    m_collapseBtn->move(width() - BorvCategoryTabPanelFile::ImageSize(), 0);
    m_collapseBtn->raise();
    BorvTabWidget::resizeEvent(event);
}

void BorvCategoryTabPanel::showEvent(QShowEvent *event)
{
    if (!m_collapseBtn->isChecked()) {
        BorvTabWidget::showEvent(event);
    } else {
        // While collapsed, the tab widget's own show handling is bypassed and only the plain
        // QWidget one runs. The current page is shown below in both cases, because hideEvent hid
        // it explicitly.
        QWidget::showEvent(event);
    }
    if (QWidget *page = currentWidget()) {
        page->show();
    }
}

void BorvCategoryTabPanel::hideEvent(QHideEvent *event)
{
    if (QWidget *page = currentWidget()) {
        page->hide();
    }
    BorvTabWidget::hideEvent(event);
}
