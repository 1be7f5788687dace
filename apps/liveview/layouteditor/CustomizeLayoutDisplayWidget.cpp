#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimerEvent>

#include <json/json.h>

#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "storeutil/LayoutUtils.h"
#include "strings/StrTable.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/window/MainDialogBase.h"

namespace CustomizeLayoutDisplayWidgetFile {

const int kTipMs = 3000;

// A drag-selection in progress; one press-move-release at a time in the whole program.
bool g_Editing = false;

Skin *S()
{
    return GetSkinInstance();
}

int G(int module, int key)
{
    return S()->GetInt(module, key);
}

}  // namespace CustomizeLayoutDisplayWidgetFile

CustomizeLayoutDisplayWidget::CustomizeLayoutDisplayWidget(LayoutForm *form, QWidget *parent)
    : LayoutDisplayWidget(form, parent, false)
{
    for (bool &selected : m_Selected) {
        selected = false;
    }
    InitGrids();
    InitTip();
    InitContextMenu();
}

CustomizeLayoutDisplayWidget::~CustomizeLayoutDisplayWidget()
{
    CustomizeLayoutDisplayWidgetFile::g_Editing = false;
}

void CustomizeLayoutDisplayWidget::InitGrids()
{
    const QList<LayoutGridButton *> &made = GridButtons();
    for (int i = 0; i < made.size(); ++i) {
        if (made.at(i)) {
            GridButtonMade(i, made.at(i));
        }
    }
}

void CustomizeLayoutDisplayWidget::GridButtonMade(int index, LayoutGridButton *button)
{
    button->installEventFilter(this);
    m_BtnIndexMap.insert(button, index);
}

void CustomizeLayoutDisplayWidget::InitContextMenu()
{
    if (m_pContextMenu) {
        return;
    }
    m_pContextMenu = new BorvContextMenu(this);
    m_pContextMenu->AddAction(StrTable::liveview_layout_channel_split, SLOT(SlotSplit()),
                              static_cast<QWidget *>(nullptr), this);
}

void CustomizeLayoutDisplayWidget::InitTip()
{
    using namespace CustomizeLayoutDisplayWidgetFile;
    m_pTip = new QWidget(this);
    m_pTip->setObjectName(QStringLiteral("TipWidget"));
    m_pTip->setAttribute(Qt::WA_StyledBackground);
    m_pTip->setStyleSheet(
        QStringLiteral("#TipWidget{") + QStringLiteral("background-color: ") +
        S()->GetString(SKIN_MODULE::BORV_HINT_PANEL, SKIN_BORV_HINT_PANEL::GL14_BG_COLOR) + QStringLiteral("; ") +
        QStringLiteral("border: 1px solid ") +
        S()->GetString(SKIN_MODULE::BORV_HINT_PANEL, SKIN_BORV_HINT_PANEL::GL14_BORDER_COLOR) +
        QStringLiteral("; border-radius: ") + QString::number(G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_BORDER_RADIUS)) +
        QStringLiteral("px;}"));
    m_pTip->setGraphicsEffect(new BorvDropShadowEffect(m_pTip));
    m_pTip->hide();

    m_pTipIcon = new QWidget(m_pTip);
    m_pTipIcon->setAttribute(Qt::WA_StyledBackground);
    m_pTipIcon->setFixedSize(G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_ICON_WIDTH),
                             G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_ICON_HEIGHT));
    m_pTipIcon->setStyleSheet(DpiUtils::GetImageDprReplacedPath(
        QStringLiteral("QWidget{border-image:url(:Layout/images/%x/icon_customize_intro.png);}"), 0));

    m_pTipLabel = new QLabel(m_pTip);
    m_pTipLabel->setStyleSheet(QStringLiteral("QLabel{") + QStringLiteral("color: ") +
                               S()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR) +
                               QStringLiteral("; ") + QStringLiteral("font-size: ") +
                               QString::number(G(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
                               QStringLiteral("px; ") + QStringLiteral("}"));
    m_pTipLabel->move(G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_TEXT_X), G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_TEXT_Y));
}

void CustomizeLayoutDisplayWidget::ResizeTip()
{
    using namespace CustomizeLayoutDisplayWidgetFile;
    const int padding = G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_WIDGET_PADDING);
    const int textHeight = G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_TEXT_HEIGHT);
    m_pTipLabel->ensurePolished();
    const int w = QFontMetrics(m_pTipLabel->font()).horizontalAdvance(m_pTipLabel->text());
    const int needed = w + padding;
    const int pw = parentWidget() ? parentWidget()->width() : width();
    int tipWidth = needed;
    if (pw < needed) {
        m_pTipLabel->setFixedSize(qMax(0, pw - padding), 2 * textHeight);
        m_pTipLabel->setWordWrap(true);
        tipWidth = pw;
    } else {
        m_pTipLabel->setFixedSize(w, textHeight);
        m_pTipLabel->setWordWrap(false);
    }
    const int tipHeight = m_pTipLabel->height() + G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_WIDGET_PADDING_TOP);
    m_pTip->setFixedSize(tipWidth, tipHeight);
    m_pTip->move((width() - tipWidth) / 2, (height() - tipHeight) / 2);
    m_pTipIcon->move(G(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::TIP_ICON_X), (tipHeight - m_pTipIcon->height()) / 2);
}

void CustomizeLayoutDisplayWidget::ShowTip()
{
    m_pTip->raise();
    m_pTip->show();
    if (m_TipTimer != 0) {
        killTimer(m_TipTimer);
    }
    m_TipTimer = startTimer(CustomizeLayoutDisplayWidgetFile::kTipMs, Qt::CoarseTimer);
}

void CustomizeLayoutDisplayWidget::HideTip()
{
    if (m_TipTimer != 0) {
        killTimer(m_TipTimer);
        m_TipTimer = 0;
    }
    m_pTip->hide();
}

void CustomizeLayoutDisplayWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_TipTimer && m_TipTimer != 0) {
        HideTip();
        return;
    }
    LayoutDisplayWidget::timerEvent(event);
}

void CustomizeLayoutDisplayWidget::showEvent(QShowEvent *event)
{
    LayoutDisplayWidget::showEvent(event);
    m_pTipLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_custom_layout_desc));
    if (m_FirstShow) {
        ResizeTip();
        ShowTip();
        m_FirstShow = false;
    }
}

// ---- The layout and the form ----

void CustomizeLayoutDisplayWidget::SetLayout()
{
    UpdateLayoutAndText();
    InitMergeMap();
    m_ChannelCopy = m_pLayoutForm->GetChannelList();
    for (bool &selected : m_Selected) {
        selected = false;
    }
    m_Selection = QRect();
}

void CustomizeLayoutDisplayWidget::SlotCustomLayoutReset()
{
    SetLayout();
}

QList<QRect> CustomizeLayoutDisplayWidget::ShownPosList() const
{
    QList<QRect> positions;
    GenCustomPosList(positions, false, QSize());
    return positions;
}

bool CustomizeLayoutDisplayWidget::IsCustomLayoutChanged()
{
    return LayoutForm::IsLayoutDirty(m_ChannelCopy, m_pLayoutForm->GetChannelList(), ShownPosList(),
                                     m_pLayoutForm->GetCustomPosList());
}

void CustomizeLayoutDisplayWidget::SlotCustomLayoutOK()
{
    if (LayoutForm::IsLayoutDirty(m_ChannelCopy, m_pLayoutForm->GetChannelList(), QList<QRect>(), QList<QRect>())) {
        m_pLayoutForm->SetChannelList(m_ChannelCopy);
    }
    m_pLayoutForm->SetCustomPosList(ShownPosList());
    m_pLayoutForm->UpdateDisplayWidget();
    m_pLayoutForm->FilterSrcList();
}

void CustomizeLayoutDisplayWidget::RemoveFromChannelList(int index)
{
    for (int i = 0; i < m_ChannelCopy.size(); ++i) {
        if (m_ChannelCopy.at(i).location == index) {
            m_ChannelCopy.removeAt(i);
            return;
        }
    }
}

void CustomizeLayoutDisplayWidget::InitMergeMap()
{
    m_MergeMap.clear();
    QMap<QPair<int, int>, int> owners;
    const QList<QRect> custom = m_pLayoutForm->GetCustomPosList();
    for (int i = 0; i < custom.size(); ++i) {
        const QRect &r = custom.at(i);
        const auto owner = owners.constFind(qMakePair(r.left(), r.top()));
        if (owner != owners.constEnd()) {
            m_MergeMap[owner.value()].append(i);
        }
        if (r.width() > 0 && r.height() > 0 && (r.width() > 1 || r.height() > 1)) {
            // The list comes from the server: only cells inside the grid's reach are owned.
            const int right = int(qMin(qint64(r.left()) + r.width(), qint64(kMaxGrids)));
            const int bottom = int(qMin(qint64(r.top()) + r.height(), qint64(kMaxGrids)));
            for (int x = qMax(0, r.left()); x < right; ++x) {
                for (int y = qMax(0, r.top()); y < bottom; ++y) {
                    owners.insert(qMakePair(x, y), i);
                }
            }
        }
    }
}

bool CustomizeLayoutDisplayWidget::IsGridSelected(int index) const
{
    return index >= 0 && index < kMaxGrids && m_Selected[index];
}

// ---- Selection, merge and split ----

void CustomizeLayoutDisplayWidget::StartEdit(const QPoint &point, QWidget *widget)
{
    m_PressPoint = point;
    if (auto *button = qobject_cast<LayoutGridButton *>(widget)) {
        button->SetGridBtnStyle(2);
    }
    for (int i = 0; i < GetGridCount(); ++i) {
        m_Selected[i] = false;
    }
}

void CustomizeLayoutDisplayWidget::UpdateGrid(const QPoint &point)
{
    if (point.x() < 0 || point.x() > width() - 1 || point.y() < 0 || point.y() > height() - 1) {
        return;
    }
    m_Selection = QRect(qMin(m_PressPoint.x(), point.x()), qMin(m_PressPoint.y(), point.y()),
                        qAbs(m_PressPoint.x() - point.x()), qAbs(m_PressPoint.y() - point.y()));
    const int count = GetGridCount();
    // Grow the selection over every cell it touches until a full pass leaves it unchanged, on
    // the geometry alone; the styles follow once, so that no cell is re-polished twice.
    for (int i = 0; i < count; ++i) {
        LayoutGridButton *button = GridButton(i);
        if (button->isHidden()) {
            m_Selected[i] = false;
            continue;
        }
        const QRect geometry = button->geometry();
        m_Selected[i] = geometry.intersects(m_Selection);
        if (m_Selected[i]) {
            const QRect bounds = m_Selection.united(geometry);
            if (bounds != m_Selection) {
                m_Selection = bounds;
                i = -1;  // start again: the grown selection may touch cells passed already
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        LayoutGridButton *button = GridButton(i);
        if (!button->isHidden()) {
            button->SetGridBtnStyle(m_Selected[i] ? 2 : 0);
        }
    }
}

void CustomizeLayoutDisplayWidget::MergeGrid()
{
    const int count = GetGridCount();
    int first = -1;
    for (int i = 0; i < count; ++i) {
        if (!m_Selected[i]) {
            continue;
        }
        LayoutGridButton *button = GridButton(i);
        if (first < 0) {
            first = i;
            button->SetText(QString());
            button->UpdateDisplayText();
            button->setToolTip(QString());
            button->setFixedSize(m_Selection.size());
            button->SetGridBtnStyle(0);
        } else {
            QList<int> &members = m_MergeMap[first];
            members.append(m_MergeMap.value(i));
            members.append(i);
            m_MergeMap.remove(i);
            button->setFixedSize(0, 0);
            button->hide();
        }
        RemoveFromChannelList(i);
    }
}

void CustomizeLayoutDisplayWidget::SlotSplit()
{
    const int m = m_MenuCell;
    if (!m_MergeMap.contains(m)) {
        return;
    }
    const LAYOUT_TYPE type = m_pLayoutForm->GetLayoutType();
    Json::Value cells;
    if (m_pLayoutForm->IsLmxApp()) {
        LayoutUtils::GetLmxLayoutChnPosList(type, cells);
    } else {
        LayoutUtils::GetLayoutChnPosList(type, cells);
    }
    QList<QRect> base;
    LayoutUtils::ConvertChnPostListToRectList(cells, base);
    for (int k : m_MergeMap.value(m)) {
        SetChannelByPosList(type, base, k);
    }
    SetChannelByPosList(type, base, m);
    RemoveFromChannelList(m);
    m_MergeMap.remove(m);
}

// ---- Mouse ----

bool CustomizeLayoutDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    using CustomizeLayoutDisplayWidgetFile::g_Editing;
    auto *widget = qobject_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();
    if (!widget || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                    type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)) {
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!m_pTip->isHidden() && mouse->button() == Qt::LeftButton) {
        HideTip();
        return true;
    }
    const QPoint p = mouse->pos() + widget->pos();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        g_Editing = true;
        StartEdit(p, widget);
    } else if (type == QEvent::MouseMove && g_Editing) {
        UpdateGrid(p);
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && g_Editing) {
        g_Editing = false;
        if (GetGridIdxByPostion(m_PressPoint) == GetGridIdxByPostion(p)) {
            UpdateGrid(m_PressPoint);
        } else {
            UpdateGrid(p);
            MergeGrid();
        }
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton && m_pTip->isHidden()) {
        const auto index = m_BtnIndexMap.constFind(watched);
        if (index != m_BtnIndexMap.constEnd() && m_MergeMap.contains(index.value())) {
            m_MenuCell = index.value();
            m_pContextMenu->ShowByMouseEvent(mouse, GetMainDialog());
        }
    }
    return false;
}
