/*
 * Hosts one fisheye cell and lays a border over the sub-view that has the focus. The sub-view
 * count and rectangles are asked of the player at each call, while the widget itself keeps just
 * the focus index and the aspect-ratio flag. A press is mapped to the player's coordinates, turned
 * into a sub-view index, stored as the focus and shown by moving the border. StartPlayer and
 * UpdateRegionInfo pass their input on to the view and the player, which the constructor obtains
 * once.
 */
#include "apps/fisheye/FisheyeDewarpPlayerWidget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"

FisheyeDewarpPlayerWidget::FisheyeDewarpPlayerWidget(QWidget *parent) : QWidget(parent), BorvViewContainer(nullptr)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_view = BorvBaseView::CreateView(VIEW_TYPE_FISHEYE_SETTING, this);
    layout->addWidget(m_view);
    m_player = m_view->GetPlayer();
    // The border is a child of the player, so the sub-view rectangles, which are in the player's
    // coordinates, serve as its geometry without mapping.
    m_focusBorder = new QWidget(m_player);
    // The border covers the whole sub-view, not just its outline; without this attribute it would
    // take the presses made on the picture below it.
    m_focusBorder->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_focusBorder->setAttribute(Qt::WA_StyledBackground, true);
    QString colour = QStringLiteral("#575D61");
    if (const Skin *skin = GetSkinInstance()) {
        colour = skin->GetColor(SKIN_MODULE::BORV_OSD_DEWARP_PANEL, SKIN_BORV_OSD_DEWARP_PANEL::FISHEYE_REGION_COLOR)
                     .name();
    }
    m_focusBorder->setStyleSheet(QStringLiteral("QWidget{background-color: transparent; border: 2px solid ") + colour +
                                 QStringLiteral(";}"));
    m_focusBorder->hide();
}

FisheyeDewarpPlayerWidget::~FisheyeDewarpPlayerWidget() = default;

bool FisheyeDewarpPlayerWidget::KeepsAspectRatio(int mountType, int dewarpType)
{
    return (mountType == 0 || mountType == 2) && dewarpType == 1;
}

void FisheyeDewarpPlayerWidget::StartPlayer(const sMediaInfo &info)
{
    m_view->PlayVideo(info);
    m_view->SetFocus(true, true);
}

void FisheyeDewarpPlayerWidget::UpdateRegionInfo(const FisheyeRegionInfo &region)
{
    m_player->UpdateRegionInfo(region);
    // Worked out anew for each region, so changing from a panorama to another type also switches
    // the fixed ratio off.
    m_fixedAspectRatio = KeepsAspectRatio(region.mountType, region.type);
    m_player->SlotSetFixedAspectRatio(m_fixedAspectRatio);
}

const FisheyeRegionInfo &FisheyeDewarpPlayerWidget::GetRegionInfo() const
{
    // While the player is stopped between two tries (a stream that failed) its picture has no
    // region; the region it plays with is still the one handed to it.
    const FisheyeRegionInfo &shown = m_player->GetRegionInfo();
    return shown.type != -1 ? shown : m_player->GetMediaInfo().fisheyeRegion;
}

bool FisheyeDewarpPlayerWidget::IsPlaying() const
{
    return m_player->GetPlayerStatus() == PLAYER_STATUS_PLAYING;
}

int FisheyeDewarpPlayerWidget::GetDewarpRegionNum() const
{
    // Counted in the media info's region, not in the picture's region that GetRegionInfo prefers.
    return m_player->GetMediaInfo().fisheyeRegion.subregions.size();
}

void FisheyeDewarpPlayerWidget::ChangeFocusView(int index)
{
    // GetSelectedRegionLoc gives -1 for a press beside the sub-views; it ends here and the focus
    // stays where it was.
    if (index < 0 || index >= GetDewarpRegionNum()) {
        return;
    }
    m_focusIdx = index;
    ShowFocusBorder();
}

void FisheyeDewarpPlayerWidget::ShowFocusBorder()
{
    const QRect rect = m_player->GetFisheyeSubregionRect(m_focusIdx);
    // Hidden before the checks, so a region without a border to show does not keep the one drawn
    // earlier.
    HideFocusBorder();
    // QRect's right edge is left + width - 1: a rectangle at 10 with width 0 has right 9 and is
    // refused, one with width 1 passes.
    if (GetDewarpRegionNum() < 2 || rect.right() < rect.left() || rect.bottom() < rect.top()) {
        return;
    }
    m_focusBorder->setGeometry(rect);
    m_focusBorder->show();
    if (BorvOsdPanel *osd = m_player->GetOsdPanel()) {
        m_focusBorder->stackUnder(osd);
    }
}

void FisheyeDewarpPlayerWidget::HideFocusBorder()
{
    m_focusBorder->hide();
}

int FisheyeDewarpPlayerWidget::GetSelectedRegionLoc(const QPoint &pos) const
{
    const int count = GetDewarpRegionNum();
    for (int i = 0; i < count; ++i) {
        if (m_player->GetFisheyeSubregionRect(i).contains(pos)) {
            return i;
        }
    }
    return -1;
}

void FisheyeDewarpPlayerWidget::UpdateViewZOrder(int zorder)
{
    m_view->UpdateZOrder(zorder);
}

void FisheyeDewarpPlayerWidget::UpdateViewFocus(bool focus)
{
    m_view->SetFocus(focus, true);
}

void FisheyeDewarpPlayerWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (GetDewarpRegionNum() < 2) {
        return;
    }
    // The press in the player's coordinates (the layout keeps a 1-pixel margin around the cell).
    const QPoint pos = m_player->mapFrom(this, event->localPos().toPoint());
    // The index goes on unchecked, since ChangeFocusView does the range check.
    ChangeFocusView(GetSelectedRegionLoc(pos));
}

void FisheyeDewarpPlayerWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent gets its style sheet background and border only
    // when it draws this primitive itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
