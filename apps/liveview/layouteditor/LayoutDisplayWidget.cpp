/*
 * Lays out the cells of one layout and fills them with text or preview images. A redraw has two
 * passes: SetLayoutByPosList hides all buttons, sets the cell count and places and blanks the
 * cells in use, then DoUpdateLayoutAndText writes each channel into the cell at its location. The
 * Cur... accessors decide whether the form or the held record supplies the data, so the drawing
 * code is the same for both. The preview timer closes a loop: a tick advances the camera groups
 * and redraws, and the redraw starts the timer again if a group is still shown.
 */
#include "apps/liveview/layouteditor/LayoutDisplayWidget.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QTimer>

#include <json/json.h>

#include <cmath>

#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "apps/liveview/layouteditor/LayoutSrcItemUtils.h"
#include "core/JournalSender.h"
#include "core/JournalDefs.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/WidgetUtils.h"
#include "widget/srctree/BorvSrcListWidget.h"

namespace LayoutDisplayWidgetFile {

const int kDefaultPreviewMs = 10000;

QImage SkinImage(int module, int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(module, key)).toImage();
}

// Rounds half upward, as the cell arithmetic of custom position lists expects.
int RoundHalfUp(float value)
{
    // Uses floor because a plain cast truncates toward zero: -0.7 gives floor(-0.2) = -1, where
    // the cast would give 0.
    return static_cast<int>(std::floor(value + 0.5f));
}

// Looks up by server first and id second, since the same id can occur on several servers. The
// result points into the map, so it holds only until the map is changed; null means no entry.
const QImage *FindImage(const QMap<int, QMap<int, QImage>> &map, int serverId, int id)
{
    const auto server = map.constFind(serverId);
    if (server == map.constEnd()) {
        return nullptr;
    }
    const auto image = server->constFind(id);
    return image == server->constEnd() ? nullptr : &image.value();
}

}  // namespace LayoutDisplayWidgetFile

class LayoutDisplayWidget::Private
{
public:
    bool lmxApp = false;
    bool ownLayout = false;
    LayoutInfo layout;
    // Indexed by cell. Entries stay null until GridButton makes them, so loops over the whole list
    // must test for null.
    QList<LayoutGridButton *> buttons;
    // Limits the lookups and drawing to the cells of the current layout; buttons beyond it may
    // exist from a larger one, but are hidden.
    int gridCount = 0;
    QTimer *previewTimer = nullptr;
    // The widget size for which the buttons were last placed. GenCustomPosList compares it with
    // the present size to scale button positions after a resize.
    int lastWidth = 0;
    int lastHeight = 0;
    QMap<LAYOUT_TYPE, QSize> sizes;  // QSize(columns, rows)
    // Images scaled for a cell, by the source image, the size and the aspect mode: a layout
    // redrawn (a rotation tick, a resize back, a drop elsewhere) scales only what changed.
    mutable QHash<QString, QPixmap> scaled;
};

LayoutDisplayWidget::LayoutDisplayWidget(LayoutForm *form, QWidget *parent, bool ownLayout)
    : LayoutDisplayBaseWidget(form, parent), d(new Private)
{
    d->ownLayout = ownLayout;
    // Must be settled before InitLayoutSize, which picks the dimensions of type 6 by it. An own
    // layout never counts as the lmx app, and its form may be null here.
    d->lmxApp = !ownLayout && form && form->IsLmxApp();
    d->buttons.reserve(kMaxGrids);
    InitLayoutSize();
    Init();
}

// The timer is a child object, deleted by the QObject base only after d is gone, so it is stopped
// while d can still reach it. The destructor is defined here because Private is complete only in
// this file.
LayoutDisplayWidget::~LayoutDisplayWidget()
{
    d->previewTimer->stop();
}

// Maps a layout type to the unit grid its rectangles are measured in, which can be finer than its
// number of cells: type 13 has 13 cells on a 4 x 4 grid. The last loop adds the square types 25,
// 36, 49, 64, 81 and 100.
void LayoutDisplayWidget::InitLayoutSize()
{
    d->sizes.insert(1, QSize(1, 1));
    d->sizes.insert(4, QSize(2, 2));
    d->sizes.insert(6, QSize(3, d->lmxApp ? 2 : 3));
    d->sizes.insert(9, QSize(3, 3));
    for (LAYOUT_TYPE type : {10, 13, 14, 16}) {
        d->sizes.insert(type, QSize(4, 4));
    }
    for (int side = 5; side <= 10; ++side) {
        d->sizes.insert(side * side, QSize(side, side));
    }
}

void LayoutDisplayWidget::Init()
{
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_DISPLAY_WIDGET_MIN_SIZE));
    d->previewTimer = new QTimer(this);
    connect(d->previewTimer, &QTimer::timeout, this, &LayoutDisplayWidget::SlotChangePreviewImage);
    // Only the one cell of an empty layout now: the others are made when a layout first uses
    // them (each is a button with a label under the style sheet, a hundred of them took a
    // quarter of the layout editor's opening).
    LayoutGridButton *first = GridButton(0);
    first->setGeometry(0, 0, width(), height());
    first->raise();
    first->show();
}

LayoutGridButton *LayoutDisplayWidget::GridButton(int index)
{
    if (index < 0) {
        return nullptr;
    }
    // Pads the list with nulls so that cells can be made in any order. There is no upper limit
    // here; the callers keep the index below kMaxGrids or the cell count.
    while (d->buttons.size() <= index) {
        d->buttons.append(nullptr);
    }
    if (!d->buttons.at(index)) {
        // As a cell of a layout that does not use it: hidden until a layout shows it.
        auto *button = new LayoutGridButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        button->setCursor(GetCursor(CURSOR_ARROW));
        // Stored before the hook runs, so an override of GridButtonMade already finds the button
        // in GridButtons().
        d->buttons[index] = button;
        GridButtonMade(index, button);
    }
    return d->buttons.at(index);
}

void LayoutDisplayWidget::GridButtonMade(int, LayoutGridButton *)
{
}

const QList<LayoutGridButton *> &LayoutDisplayWidget::GridButtons() const
{
    return d->buttons;
}

int LayoutDisplayWidget::GetGridCount() const
{
    return d->gridCount;
}

// A cell merged away has an empty geometry and so matches no point. Hidden buttons of an earlier,
// larger layout lie beyond gridCount and are not tested.
int LayoutDisplayWidget::GetGridIdxByPostion(const QPoint &pos) const
{
    for (int i = 0; i < d->gridCount && i < d->buttons.size(); ++i) {
        if (d->buttons.at(i) && d->buttons.at(i)->geometry().contains(pos)) {
            return i;
        }
    }
    return -1;
}

QSize LayoutDisplayWidget::GetLayoutSize(LAYOUT_TYPE type) const
{
    return d->sizes.value(type, QSize(1, 1));
}

bool LayoutDisplayWidget::IsOwnLayout() const
{
    return d->ownLayout;
}

QTimer *LayoutDisplayWidget::GetPreviewTimer() const
{
    return d->previewTimer;
}

LAYOUT_TYPE LayoutDisplayWidget::CurLayoutType() const
{
    return d->ownLayout ? d->layout.type : m_pLayoutForm->GetLayoutType();
}

int LayoutDisplayWidget::CurCamGrpId() const
{
    return d->ownLayout ? d->layout.camGrpId : m_pLayoutForm->GetCamGrpId();
}

// The rotation follows the form's saved interval, while the combo box is set from the form's
// GetInterval().
int LayoutDisplayWidget::CurInterval() const
{
    return d->ownLayout ? d->layout.interval : m_pLayoutForm->GetSavedLayout().interval;
}

// Returned by reference because the callers write to it: the shown member index and refreshed
// group members must survive until the next redraw.
QList<LayoutInfo::ChannelElement> &LayoutDisplayWidget::CurChannels()
{
    return d->ownLayout ? d->layout.channels : m_pLayoutForm->ChannelListRef();
}

const QList<LayoutInfo::ChannelElement> &LayoutDisplayWidget::CurChannels() const
{
    return d->ownLayout ? d->layout.channels : m_pLayoutForm->ChannelListRef();
}

QList<QRect> &LayoutDisplayWidget::CurCustomRects()
{
    return d->ownLayout ? d->layout.customRects : m_pLayoutForm->CustomPosListRef();
}

// Stores the record and, for an own layout, replaces the channels' statuses with those the source
// list currently holds. Without a form or source list the statuses stay as given. It draws
// nothing; UpdateLayoutAndText has to follow.
void LayoutDisplayWidget::SetLayoutInfo(const LayoutInfo &layout)
{
    d->layout = layout;
    if (!d->ownLayout) {
        return;
    }
    const BorvSrcListWidget *sources = m_pLayoutForm ? m_pLayoutForm->GetSrcListWidget() : nullptr;
    if (!sources) {
        return;
    }
    // Built in channel order, because the statuses returned are matched to the channels by
    // position.
    QList<BorvSrcItem> items;
    for (const LayoutInfo::ChannelElement &channel : qAsConst(d->layout.channels)) {
        items.append(LayoutSrcItemUtils::GetSrcItem(channel));
    }
    const QList<int> statuses = sources->GetItemStatuses(items);
    for (int i = 0; i < d->layout.channels.size() && i < statuses.size(); ++i) {
        d->layout.channels[i].status = statuses.at(i);
    }
}

LayoutInfo LayoutDisplayWidget::GetLayoutInfo() const
{
    return d->layout;
}

void LayoutDisplayWidget::SetLayoutByPosList(LAYOUT_TYPE type, const QList<QRect> &list)
{
    const QCursor arrow = GetCursor(CURSOR_ARROW);
    // All buttons are hidden first, as the previous layout may have used more cells: going from 16
    // cells to 4 leaves buttons 4 to 15 hidden. The cursor goes back to the arrow because
    // DoUpdateLayoutAndText gives occupied cells the hand.
    for (LayoutGridButton *button : d->buttons) {
        if (button) {
            button->hide();
            button->setCursor(arrow);
        }
    }
    // Set before any channel is drawn, since DoUpdateLayoutAndText uses it to reject locations
    // outside the layout.
    d->gridCount = qMin(list.size(), int(kMaxGrids));
    for (int i = 0; i < d->gridCount; ++i) {
        SetChannelByPosList(type, list, i);
    }
    // The size the buttons are laid out for now.
    d->lastWidth = width();
    d->lastHeight = height();
}

// Places one cell and blanks its text, tooltip and icon, so nothing of the previous layout
// remains; the channel content has to be written afterwards.
void LayoutDisplayWidget::SetChannelByPosList(LAYOUT_TYPE type, const QList<QRect> &list, int index)
{
    if (index < 0 || index >= list.size() || index >= kMaxGrids) {
        return;
    }
    const QSize size = GetLayoutSize(type);
    // Whole pixels per grid unit. A width of 803 with 4 columns gives 200, so a rectangle at
    // column 1 and 2 columns wide starts at x = 200 and is 400 wide, with 3 pixels left over at
    // the right edge.
    const int cellW = width() / size.width();
    const int cellH = height() / size.height();
    // A customised list comes from the server: its numbers are bounded to the grid's reach
    // before they are multiplied.
    const auto bounded = [](int v) { return qBound(0, v, int(kMaxGrids)); };
    const QRect r(bounded(list.at(index).left()), bounded(list.at(index).top()), bounded(list.at(index).width()),
                  bounded(list.at(index).height()));
    LayoutGridButton *button = GridButton(index);
    button->move(r.left() * cellW, r.top() * cellH);
    button->setFixedSize(r.width() * cellW, r.height() * cellH);
    VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG3, "Rect #%d: [%d,%d][%dx%d] => [%d,%d][%dx%d]", index, r.left(),
             r.top(), r.width(), r.height(), button->x(), button->y(), button->width(), button->height());
    button->SetText(QString());
    button->UpdateDisplayText();
    button->setToolTip(QString());
    button->setIcon(QIcon());
    button->SetGridBtnStyle(GetGridBtnStyle());
    if (r.width() > 0 && r.height() > 0) {
        button->raise();
        button->show();
    }
}

// Uses the standard cells of the type and ignores customised rectangles. The lmx app has its own
// position table, in step with its different grid for type 6.
void LayoutDisplayWidget::SetEmptyLayout()
{
    Json::Value cells;
    if (d->lmxApp) {
        LayoutUtils::GetLmxLayoutChnPosList(CurLayoutType(), cells);
    } else {
        LayoutUtils::GetLayoutChnPosList(CurLayoutType(), cells);
    }
    QList<QRect> rects;
    LayoutUtils::ConvertChnPostListToRectList(cells, rects);
    SetLayoutByPosList(CurLayoutType(), rects);
}

// Customised rectangles take precedence over the standard cells of the type. The geometry must
// come first: it blanks the cells and sets the count that the second step checks locations
// against.
void LayoutDisplayWidget::UpdateLayoutAndText()
{
    const QList<QRect> custom = CurCustomRects();
    if (!custom.isEmpty()) {
        SetLayoutByPosList(CurLayoutType(), custom);
    } else {
        SetEmptyLayout();
    }
    DoUpdateLayoutAndText();
}

// Reads the buttons back into grid units by dividing pixels by the present unit size. With
// rescale, the old pixels are first stretched by the ratio of the present size to the last
// laid-out size; reference only switches this on by not being null, and the ratio itself comes
// from lastWidth and lastHeight.
void LayoutDisplayWidget::GenCustomPosList(QList<QRect> &out, bool rescale, QSize reference) const
{
    using LayoutDisplayWidgetFile::RoundHalfUp;
    const QSize size = GetLayoutSize(CurLayoutType());
    const int cellW = width() / size.width();
    const int cellH = height() / size.height();
    float sx = 1.0f;
    float sy = 1.0f;
    if (rescale && !reference.isNull() && d->lastWidth > 0 && d->lastHeight > 0) {
        sx = float(width()) / float(d->lastWidth);
        sy = float(height()) / float(d->lastHeight);
    }
    out.clear();
    if (cellW <= 0 || cellH <= 0) {
        return;  // a widget smaller than one cell has no geometry to read back
    }
    bool merged = false;
    for (int i = 0; i < d->gridCount && i < d->buttons.size(); ++i) {
        const LayoutGridButton *button = d->buttons.at(i);
        // Rounding absorbs the pixels lost in the integer divisions. With 4 columns and a width
        // grown from 803 to 1003, a button at x = 200 becomes about 249.8, and divided by the new
        // unit of 250 it rounds to column 1; truncation would give 0.
        const QRect rect(RoundHalfUp(button->x() * sx / cellW), RoundHalfUp(button->y() * sy / cellH),
                         RoundHalfUp(button->width() * sx / cellW), RoundHalfUp(button->height() * sy / cellH));
        merged = merged || (rect.width() == 0 && rect.height() == 0);
        out.append(rect);
    }
    // Without a merged cell the layout is a standard one, and the empty list tells the caller to
    // use the type's own cells.
    if (!merged) {
        out.clear();
    }
}

void LayoutDisplayWidget::UpdateCustomLayoutAndText()
{
    // With no size recorded yet, the present one is taken, which makes the scale factor 1.
    if (d->lastWidth == 0 && d->lastHeight == 0) {
        d->lastWidth = width();
        d->lastHeight = height();
    }
    QList<QRect> list;
    // Has to run before the cells are placed again: the buttons still have the old geometry, and
    // SetLayoutByPosList overwrites both that and the recorded size.
    GenCustomPosList(list, true, QSize(d->lastWidth, d->lastHeight));
    if (list.isEmpty()) {
        SetEmptyLayout();
    } else {
        SetLayoutByPosList(CurLayoutType(), list);
    }
    DoUpdateLayoutAndText();
    d->lastWidth = width();
    d->lastHeight = height();
}

// Writes the channels into cells already placed and blanked, and sets the interval controls. It
// reads the form in either mode, so unlike the constructor it needs one that is not null.
void LayoutDisplayWidget::DoUpdateLayoutAndText()
{
    using LayoutDisplayWidgetFile::kDefaultPreviewMs;
    const bool sequencable = LayoutUtils::IsSequencableLayout(m_pLayoutForm->GetLayoutType());
    BorvElideLabel *intervalLabel = m_pLayoutForm->GetIntervalLabel();
    BorvComboBox *intervalCmb = m_pLayoutForm->GetIntervalCmb();
    intervalLabel->setEnabled(sequencable);
    intervalCmb->setEnabled(sequencable);
    intervalCmb->SelectByData(m_pLayoutForm->GetInterval(), -1);

    const bool preview = IsPreviewEnabled();
    const QCursor hand = GetCursor(CURSOR_POINTING_HAND);
    QList<LayoutInfo::ChannelElement> &channels = CurChannels();
    for (LayoutInfo::ChannelElement &channel : channels) {
        const int g = channel.location;
        // Also keeps GridButton from making a button for a cell the layout does not have.
        if (g < 0 || g >= d->gridCount) {
            VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_WARNING, "Channel [%s] at location [%d] is outside the %d cells",
                     qUtf8Printable(channel.name), g, d->gridCount);
            continue;
        }
        LayoutGridButton *button = GridButton(g);
        QString text;
        QString tooltip;
        GetGridText(channel, text, tooltip);
        if (channel.itemType == LAYOUT_ITEM_CAM_GROUP) {
            // A group cell rotates through its members, so the interval matters even when the
            // layout type itself is not sequencable.
            intervalLabel->setEnabled(true);
            intervalCmb->setEnabled(true);
        }
        if (preview) {
            if (channel.itemType == LAYOUT_ITEM_CAM_GROUP) {
                const int interval = CurInterval();
                // The interval is in seconds: 5 gives 5000 ms, while 0 or a negative value falls
                // back to 10000 ms.
                const int timeout = interval > 0 ? interval * 1000 : kDefaultPreviewMs;
                if (!channel.members.isEmpty()) {
                    // A group may have shrunk since the last rotation.
                    channel.shownMemberIdx =
                        ((channel.shownMemberIdx % channel.members.size()) + channel.members.size()) %
                        channel.members.size();
                    SetPreviewImgToGrid(channel.members.at(channel.shownMemberIdx), *button);
                }
                // Left alone while it runs with the right interval; restarting it on each redraw
                // would postpone the next rotation every time.
                if (d->previewTimer->interval() != timeout || !d->previewTimer->isActive()) {
                    d->previewTimer->setInterval(timeout);
                    d->previewTimer->start();
                }
            } else {
                SetPreviewImgToGrid(channel, *button);
            }
        } else {
            // Text mode needs no rotation, and the reset index lets a later preview begin with the
            // first member.
            d->previewTimer->stop();
            channel.shownMemberIdx = 0;
            button->SetText(text);
            button->UpdateDisplayText();
        }
        button->setToolTip(tooltip);
        button->setCursor(hand);
    }
}

void LayoutDisplayWidget::GetGridText(const LayoutInfo::ChannelElement &channel, QString &text,
                                      QString &tooltip) const
{
    GetChnText(channel, text, tooltip, true);
    // Only the cell text gets the mount's name in front; the tooltip keeps the plain channel text.
    if (channel.mountId > 0) {
        const BorvSrcListWidget *sources = m_pLayoutForm->GetSrcListWidget();
        const QString mount = sources ? sources->GetItemName(BorvSrcItem(EMAP_ITEM_MOUNT, 0, channel.mountId))
                                      : QString();
        text = mount + QStringLiteral(" - ") + text;
    }
}

// Picks the image in order of precedence: items that cannot be previewed, then the status, then
// the fetched picture. The result tells SetPreviewImgToGrid whether the image may fill the cell or
// is only an icon.
bool LayoutDisplayWidget::GetChannelImage(const LayoutInfo::ChannelElement &channel, QImage &image) const
{
    using LayoutDisplayWidgetFile::FindImage;
    using LayoutDisplayWidgetFile::SkinImage;
    const int type = channel.itemType;
    const int status = channel.status;
    if (channel.mountId > 0 || channel.archId > 0 ||
        !LiveviewUtils::IsLayoutItemTypeSupported(static_cast<LAYOUT_ITEM_TYPE>(type))) {
        image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED);
        return false;
    }
    // Deleted (2) and disabled (7) items share the disabled icons; any other status except 1 gets
    // an error icon below. Neither reaches the lookup, so an old snapshot is not shown for them.
    if (status == 2 || status == 7) {
        switch (type) {
        case LAYOUT_ITEM_POS:
            image = SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_TRANSACTION_DISABLE_M);
            break;
        case LAYOUT_ITEM_DOOR:
            image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_PREVIEW_DOOR_DISABLED);
            break;
        case LAYOUT_ITEM_IPSPEAKER:
            image = SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKER_DISABLE_M);
            break;
        default:
            image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED);
            break;
        }
        return false;
    }
    if (status != 1) {
        switch (type) {
        case LAYOUT_ITEM_POS:
            image = SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_TRANSACTION_ABNORMAL_M);
            break;
        case LAYOUT_ITEM_DOOR:
            image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_PREVIEW_DOOR_DISCONNECT);
            break;
        case LAYOUT_ITEM_IPSPEAKER:
            image = SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKER_ABNORMAL_M);
            break;
        default:
            image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_ERROR);
            break;
        }
        return false;
    }
    const QImage *snapshot = FindImage(m_pLayoutForm->GetCamPreviewMap(), channel.crvId, channel.camId);
    switch (type) {
    case LAYOUT_ITEM_CAMERA:
    case LAYOUT_ITEM_IVA_TASK:
        if (snapshot) {
            image = *snapshot;
            return true;
        }
        image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED);
        return false;
    case LAYOUT_ITEM_EMAP:
        if (const QImage *picture = FindImage(m_pLayoutForm->GetEmapPreviewMap(), channel.crvId, channel.itemId)) {
            image = *picture;
            return true;
        }
        image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED);
        return false;
    case LAYOUT_ITEM_DOOR:
    case LAYOUT_ITEM_POS:
    case LAYOUT_ITEM_IPSPEAKER:
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        // With a paired camera, a missing snapshot is shown as an error. Without one there is
        // nothing to fetch, so the item's own icon is shown instead.
        if (channel.camId > 0) {
            if (snapshot && !snapshot->isNull()) {
                image = *snapshot;
                return true;
            }
            image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_ERROR);
            return false;
        }
        if (type == LAYOUT_ITEM_DOOR) {
            image = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_PREVIEW_DOOR_NO_CAM);
        } else if (type == LAYOUT_ITEM_POS) {
            image = SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_TRANSACTION_NORMAL_M);
        } else if (type == LAYOUT_ITEM_IPSPEAKER) {
            image = SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKER_NORMAL_M);
        } else {
            image = SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKERGRP_NORMAL_M);
        }
        return false;
    default:
        // The image is left as it came in; SetPreviewImgToGrid passes a null one and then leaves
        // the cell without an icon.
        return false;
    }
}

void LayoutDisplayWidget::SetPreviewImgToGrid(const LayoutInfo::ChannelElement &channel,
                                              LayoutGridButton &button) const
{
    QImage image;
    const bool snapshot = GetChannelImage(channel, image);
    if (image.isNull()) {
        return;
    }
    // Placeholders keep their shape in any case. A snapshot is stretched to the cell unless the
    // form asks for a fixed ratio.
    const Qt::AspectRatioMode mode =
        (m_pLayoutForm->GetAppFixedRatio() || !snapshot) ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    const qreal dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // Sizes are compared in logical pixels but scaled in device pixels. An image of 400 x 200 at
    // ratio 2 is 200 x 100 logical; in a button of 102 x 102 the target is 200 x 200 device
    // pixels, and keeping the aspect gives 200 x 100, drawn as 100 x 50.
    const QSize logical(qRound(image.width() / dpr), qRound(image.height() / dpr));
    const QSize inner(button.width() - 2, button.height() - 2);
    QSize iconSize = logical;
    QPixmap pixmap;
    // Snapshots are scaled up or down to the cell, placeholders only down, so a small icon keeps
    // its own size.
    if (snapshot || logical.width() > inner.width() || logical.height() > inner.height()) {
        if (inner.width() <= 0 || inner.height() <= 0) {
            return;  // a cell merged away shows nothing
        }
        const QSize target(qRound(inner.width() * dpr), qRound(inner.height() * dpr));
        // The cache key of a QImage changes with its contents, so a new snapshot never finds the
        // pixmap scaled from the old one.
        const QString key = QStringLiteral("%1/%2x%3/%4").arg(image.cacheKey()).arg(target.width()).arg(target.height()).arg(int(mode));
        pixmap = d->scaled.value(key);
        if (pixmap.isNull()) {
            // Pixmaps of replaced images and earlier cell sizes are not removed one by one, so the
            // whole cache is dropped at 400 entries.
            if (d->scaled.size() >= 4 * kMaxGrids) {
                d->scaled.clear();
            }
            QImage scaled = image.scaled(target, mode, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(dpr);
            pixmap = QPixmap::fromImage(scaled);
            d->scaled.insert(key, pixmap);
        }
        iconSize = inner;
    } else {
        pixmap = QPixmap::fromImage(image);
    }
    button.setIcon(QIcon(pixmap));
    button.setIconSize(iconSize);
}

void LayoutDisplayWidget::GetAllPreviewOnCurLayout()
{
    if (!m_pLayoutForm->IsPreviewMode()) {
        return;
    }
    QList<LayoutInfo::ChannelElement> &channels = CurChannels();
    // In this layout type the channels are the group's members themselves, so the list is
    // refreshed from the group before the previews are requested.
    if (CurLayoutType() == LAYOUT_TYPE_CAM_GROUP) {
        LayoutUtils::UpdateGamGroup(CurCamGrpId(), channels);
        for (const LayoutInfo::ChannelElement &channel : qAsConst(channels)) {
            m_pLayoutForm->GetElementPreview(channel);
        }
        return;
    }
    for (LayoutInfo::ChannelElement &channel : channels) {
        if (channel.itemType == LAYOUT_ITEM_CAM_GROUP) {
            // Refreshed first, so that the preview request that follows is made with the group's
            // current members.
            LayoutUtils::UpdateGamGroup(channel.itemId, channel.members);
        }
        m_pLayoutForm->GetElementPreview(channel);
    }
}

// Stopped first because a QTimer repeats by itself. The redraw at the end starts it again only if
// preview mode is on and a group is still shown, so the ticking ends by itself once neither needs
// it.
void LayoutDisplayWidget::SlotChangePreviewImage()
{
    d->previewTimer->stop();
    for (LayoutInfo::ChannelElement &channel : CurChannels()) {
        if (channel.itemType != LAYOUT_ITEM_CAM_GROUP) {
            continue;
        }
        // Wraps after the last member: with 3 members, index 2 goes back to 0. The test for an
        // empty group avoids a modulo by zero.
        channel.shownMemberIdx = channel.members.isEmpty() ? 0 : (channel.shownMemberIdx + 1) % channel.members.size();
    }
    UpdateLayoutAndText();
}

bool LayoutDisplayWidget::IsPreviewEnabled() const
{
    return m_pLayoutForm->IsPreviewMode();
}

bool LayoutDisplayWidget::IsPostfixEnabled() const
{
    return false;
}

// Read by SetChannelByPosList for each cell it places, so a change of preview mode reaches the
// buttons with the next layout pass.
int LayoutDisplayWidget::GetGridBtnStyle() const
{
    return m_pLayoutForm->IsPreviewMode() ? 1 : 0;
}
