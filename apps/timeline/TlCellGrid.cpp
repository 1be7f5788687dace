/*
 * Turns a layout configuration into placed playback cells and keeps their titles, masks and time
 * labels in step with what each channel holds. ApplyLayout does the main work: it adds missing
 * channel records through a callback, dresses every cell and hands all placements to the panel at
 * once; the Show methods later rewrite masks and labels as playback changes. Records are reused
 * from layout to layout and go only in Release, so m_Channels can be longer than the
 * configuration, and code that means the current layout has to limit itself to GetCount or
 * GetPlayableCount.
 */
#include "apps/timeline/TlCellGrid.h"

#include <QRect>

#include <algorithm>

#include "apps/timeline/TlLayoutList.h"
#include "apps/timeline/TlRecData.h"
#include "core/JournalSender.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvTimelineBar.h"
#include "player/LayoutLocationInfo.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/LayoutUtils.h"

// The panel refers to this object's own m_Views, so the grid has to stay at one address while the
// panel is in use.
TlCellGrid::TlCellGrid(QWidget *parent)
{
    // No cell before a layout asks for it: a window built in advance and waiting hidden in the
    // pool holds no players.
    m_Panel = new BorvPlayerLayoutPanel(parent, m_Views);
}

int TlCellGrid::GetPlayableCount() const
{
    // Either side can be the shorter one: nine records kept from an earlier layout and four
    // configured channels give 4.
    return std::min(GetCount(), static_cast<int>(m_Channels.size()));
}

int TlCellGrid::GetFocus() const
{
    const int focus = m_Panel->GetFocusIdx();
    // The panel's index counts placed cells, while callers need channels: with m_Visible holding
    // 0, 2, 3, index 1 is channel 2. An index outside the list, such as -1, is returned unchanged,
    // so callers check it with Has.
    return focus >= 0 && focus < m_Visible.size() ? m_Visible[focus] : focus;
}

// The pointer reaches into m_Channels: don't keep it across ApplyLayout or Release, which can grow
// or clear that list.
TlViewData *TlCellGrid::Focused()
{
    const int focus = GetFocus();
    return Has(focus) ? &m_Channels[focus] : nullptr;
}

const TlViewData *TlCellGrid::Focused() const
{
    const int focus = GetFocus();
    return Has(focus) ? &m_Channels[focus] : nullptr;
}

const LayoutChnConf &TlCellGrid::ChannelConf(int channel) const
{
    // Read for every channel at each playback tick and seek: a copy carries the channel's texts
    // and descriptions.
    static const LayoutChnConf none;
    const auto it = m_Conf.channels.constFind(channel);
    return it != m_Conf.channels.constEnd() ? it.value() : none;
}

bool TlCellGrid::IsCamera(int channel) const
{
    const LayoutChnConf &c = ChannelConf(channel);
    return c.itemType == LAYOUT_ITEM_CAMERA && c.cameraId > 0;
}

bool TlCellGrid::IsReadyPlay(int channel) const
{
    if (channel == -2) {
        // Records left over from a larger layout are not counted. The filtered list decides, so a
        // channel whose recordings are all filtered out is not ready.
        const int count = GetPlayableCount();
        for (int i = 0; i < count; ++i) {
            if (!m_Channels[i].filteredRecList.isEmpty()) {
                return true;
            }
        }
        return false;
    }
    return Has(channel) && !m_Channels[channel].filteredRecList.isEmpty();
}

bool TlCellGrid::IsSmartSearchable(int channel) const
{
    const LayoutChnConf &conf = ChannelConf(channel);
    return conf.cameraId > 0 && conf.archId == 0;
}

TlContentMap TlCellGrid::BuildContentMap() const
{
    return TlRecData::BuildContentMap(m_Conf.channels, GetCount());
}

// Needs the new configuration in m_Conf beforehand and changes it on the way (placed, itemType).
// Each call of addChannel must append a record to m_Channels, or the loop that waits for enough
// records never ends.
void TlCellGrid::ApplyLayout(int type, const Look &look, const std::function<void()> &addChannel)
{
    // Everything is hidden first because the loop below visits only the new layout's cells: going
    // from nine cells to four, records 4 to 8 would otherwise stay on screen.
    for (const TlViewData &data : qAsConst(m_Channels)) {
        data.view->hide();
    }
    m_Visible.clear();
    const QList<QRect> cells = TlLayoutList::CellsOf(m_Conf.chnPosList);
    const bool supported = LayoutUtils::IsLayoutTypeSupported(type, false, false);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    QList<LayoutLocationInfo> placements;
    for (int i = 0; i < cells.size(); ++i) {
        // A cell without a configured channel gets a default entry here, which GetCount then
        // includes.
        LayoutChnConf &c = m_Conf.channels[i];
        const QRect &cell = cells[i];
        // A cell of no size has no place in the grid. Its channel keeps its number and record but
        // is left out of m_Visible: sizes 1x1, 0x0, 2x1 give channels 0 and 2.
        if (cell.width() == 0 && cell.height() == 0) {
            c.placed = false;
        } else {
            m_Visible.append(i);
        }
        // Has to come before the item type is read below: in an unsupported layout every cell then
        // counts as holding no camera, here and in later IsCamera calls.
        if (!supported) {
            c.itemType = LAYOUT_ITEM_NONE;
        }
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG3, "%d. [%d]", i, static_cast<int>(c.itemType));
        while (m_Channels.size() <= i) {
            addChannel();
        }
        TlViewData &data = m_Channels[i];
        BorvBaseView *view = data.view;
        view->setVisible(c.placed);
        view->UpdateZOrder(look.zorder);
        view->ShowInfoBar(look.infoBar);
        view->SetFixedAspectRatio(look.fixedRatio);
        view->ShowVideoLabel(look.videoLabel);
        if (data.player) {
            data.player->SetRate(look.rateIdx);
            data.player->SetReverse(look.reverse);
        }
        const bool camera = c.itemType == LAYOUT_ITEM_CAMERA && c.cameraId >= 1;
        if (auto *label = qobject_cast<BorvPlayerTimeLabel *>(view->GetTimeLabel())) {
            camera ? label->ShowDefaultText() : label->ShowEmptyText();
        }
        BorvSrcInfo source;
        if (sources) {
            // A mount wins over a server: a channel with mountId 5 and serverId 2 is labelled with
            // mount 5. Only a channel with neither takes the local source.
            if (c.mountId > 0) {
                source = sources->GetMountSrcMap().value(c.mountId);
            } else if (c.serverId != 0) {
                source = sources->GetRecSrcMap().value(c.serverId);
            } else {
                source = sources->GetLocalSrc();
            }
        }
        QString title = c.itemName;
        if (c.itemType == LAYOUT_ITEM_CAMERA) {
            title = c.cameraName;
            if (c.fisheyeRegion.id > 0) {
                title += QStringLiteral(" - ") + c.fisheyeRegion.name;
            }
        }
        // Camera "Gate" with fisheye region "North" on source "Office" gives "Gate - North" and
        // "Gate - North [Office]". Without a title the source is left out too, so an empty cell
        // shows no lone brackets.
        view->SetInfoBarTitle(title, title.isEmpty()
                                         ? QString()
                                         : title + QStringLiteral(" [") + source.name + QLatin1Char(']'));
        view->SetFocus(false, true);
        if (data.player) {
            data.player->ResetOsdStatus();
            // A reused cell may still wear the mask of its former content, so a camera cell has it
            // removed. A camera item with an id below 1 ends in the unsupported branch.
            if (camera) {
                data.player->HideMask();
            } else if (c.itemType == LAYOUT_ITEM_UNSET) {
                // An empty cell says so in words, as the live view's does.
                data.player->ShowMask(MASK_NO_CAM_AVAILABLE);
            } else {
                data.player->ShowMask(MASK_UNSUPPORTED_ITEM);
            }
        }
        LayoutLocationInfo placement;
        placement.column = cell.x();
        placement.row = cell.y();
        placement.columnSpan = cell.width();
        placement.rowSpan = cell.height();
        placement.view = view;
        placements.append(placement);
    }
    // The list also carries the cells of no size, with zero spans, so its positions match the
    // channel numbers.
    m_Panel->UpdateLayout(placements);
}

void TlCellGrid::ShowMask(int channel, bool show)
{
    for (int i = 0; i < m_Channels.size(); ++i) {
        if (channel != -2 && i != channel) {
            continue;
        }
        BorvPlayer *player = m_Channels[i].player;
        if (!player) {
            continue;
        }
        if (show) {
            // Hiding takes away the loading mask only; "no recording" or an unsupported-item mask
            // put up meanwhile stays.
            player->ShowMask(MASK_LOADING);
        } else if (player->IsMasked() && player->GetMaskHintType() == MASK_LOADING) {
            player->HideMask();
        }
    }
}

void TlCellGrid::ShowNoRecording(int channel)
{
    // A camera cell with nothing to play at the time says so, not only its time placeholder.
    if (Has(channel) && IsCamera(channel) && m_Channels[channel].player) {
        m_Channels[channel].player->ShowMask(MASK_NO_REC);
    }
}

// The channel must have a record: the index is not checked here. For a camera only the label is
// reset, and the player's mask is left alone.
void TlCellGrid::ShowStopped(int channel)
{
    const TlViewData &data = m_Channels[channel];
    const LayoutChnConf &c = ChannelConf(channel);
    auto *label = qobject_cast<BorvPlayerTimeLabel *>(data.view->GetTimeLabel());
    if (c.itemType == LAYOUT_ITEM_UNSET) {
        // The stopped view's blank mask would leave the empty cell black.
        if (data.player) {
            data.player->ShowMask(MASK_NO_CAM_AVAILABLE);
        }
        if (label) {
            label->ShowEmptyText();
        }
    } else if (c.itemType != LAYOUT_ITEM_CAMERA || c.cameraId < 1) {
        if (data.player) {
            data.player->ShowMask(MASK_UNSUPPORTED_ITEM);
        }
        if (label) {
            label->ShowEmptyText();
        }
    } else if (label) {
        label->ShowDefaultText();
    }
}

void TlCellGrid::ShowTimes(qint64 dayEnd)
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    for (int i = 0; i < m_Channels.size(); ++i) {
        const TlViewData &data = m_Channels[i];
        auto *label = qobject_cast<BorvPlayerTimeLabel *>(data.view->GetTimeLabel());
        if (!label) {
            continue;
        }
        const LayoutChnConf &c = ChannelConf(i);
        // The order of the cases matters: cells without a camera and live ones show no text at
        // all, before the question whether anything plays. A position equal to dayEnd counts as
        // played out and gets the placeholder instead of a time.
        if (c.itemType != LAYOUT_ITEM_CAMERA || c.cameraId < 1 || data.isLive) {
            label->ShowEmptyText();
        } else if (data.filteredRecList.isEmpty() || !data.player ||
                   data.player->GetPlayerStatus() == PLAYER_STATUS_STOP || data.curTime == dayEnd) {
            label->ShowDefaultText();
        } else {
            const QDateTime local = info ? info->GetDateTimeFromUtc(data.curTime, true)
                                         : QDateTime::fromSecsSinceEpoch(data.curTime);
            label->SetTime(local);
        }
    }
}

void TlCellGrid::UpdateInfoBarIcons()
{
    const int count = GetCount();
    for (int i = 0; i < m_Channels.size(); ++i) {
        if (QWidget *icon = m_Channels[i].infoBarIcon) {
            // The first test hides the icons of records beyond the current layout.
            icon->setVisible(i < count && IsCamera(i));
        }
    }
}

// The records and their cells stay for the next layout. m_Visible is not touched here;
// ClearVisible empties it.
void TlCellGrid::Clear()
{
    m_Conf.Clear();
    m_Panel->UpdateLayout(QList<LayoutLocationInfo>());
    for (TlViewData &data : m_Channels) {
        data.recList.clear();
        data.filteredRecList.clear();
        data.eventList.clear();
        data.view->SetInfoBarTitle(QString(), QString());
    }
}

void TlCellGrid::Release()
{
    // The list the panel refers to is emptied before the views are deleted, so that it never holds
    // a deleted one. The records go last, since they supply the pointers to delete.
    m_Views.clear();
    for (const TlViewData &data : qAsConst(m_Channels)) {
        delete data.timelineBar;
        delete data.view;
    }
    m_Channels.clear();
}
