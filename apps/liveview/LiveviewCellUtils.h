#pragma once
// The rules by which the live view turns its displayed layout into cells and keeps their
// controls, without a window: which cell class an item gets, where the position text puts each
// channel, a cell's title and tooltip, how a status record maps onto a channel and which
// channels it concerns, which status keys a layout's channels register, the enabling rule of the
// control panel for the focused cell and the texts of its stream panel. Stateless; the status
// collection reads the source store, so it runs on the GUI thread like the rest.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <json/json.h>

#include "apps/liveview/LayoutConf.h"
#include "player/view/BorvViewUtils.h"
#include "store/ItemIdentifier.h"
#include "storeutil/LayoutChnConf.h"

// One channel's area on the layout's unit grid, as the position text gives it.
struct LiveviewCellPlace
{
    int column = 0;
    int row = 0;
    int columnSpan = 0;
    int rowSpan = 0;
    // Both spans 0: a cell merged away; the channel gets no cell.
    bool IsPlaced() const { return columnSpan != 0 || rowSpan != 0; }
};

// What the control panel may offer for the focused cell.
struct LiveviewControlFlags
{
    bool ptz = false;     // the PTZ pad, presets and patrols
    bool stream = false;  // the stream type selector
    bool device = false;  // digital output and audio output
};

class LiveviewCellUtils
{
public:
    LiveviewCellUtils() = delete;

    // The cell class of an item: cameras, I/O modules and unset items a camera cell (an intercom
    // cell for device type 128), e-maps, doors, camera groups, POS devices, analytics tasks and
    // speakers their own, anything else a plain cell.
    static VIEW_TYPE ViewTypeOf(int itemType, int deviceType);

    // Four numbers per channel (column, row, column span, row span), comma-separated, empty
    // parts dropped; a part that is no decimal number reads as 0 and an incomplete last group
    // is left out.
    static QList<LiveviewCellPlace> ParsePositions(const QString &text);

    // A camera's or door's name, with " - " and the region name for a dewarped region above 0;
    // an analytics task without a device name shows nothing; every other item its item name.
    static QString CellTitle(const LayoutChnConf &channel);
    // "<title> [<server name>]", empty for an empty title.
    static QString CellTooltip(const QString &title, const QString &serverName);

    // A camera's connection status as the channel keeps it: 5 (disabled) gives 7, 6, 0, -1 and
    // -100 (deleted, gone) give 3 (disconnected), everything else 1 (normal).
    static int ChannelStatusOf(int connStatus);
    // Whether a camera status record concerns a channel: same device id and server and either
    // the same item type, or a POS channel (5) and the record of its camera (0).
    static bool IsCamStatusOfChannel(const LayoutChnConf &channel, const ItemIdentifier &key);
    // An I/O module record concerns only the channel of exactly that type, device and server.
    static bool IsIoModuleStatusOfChannel(const LayoutChnConf &channel, const ItemIdentifier &key);

    // The status keys of a layout's channels, each once (registrations use type, device and
    // server only), and the servers whose status stream must run for them: the member cameras of
    // camera groups, speakers and their paired cameras, the cameras of cameras, doors, POS
    // devices and analytics tasks (also the POS device and the task themselves) when their
    // stream can be received, I/O modules, and the devices placed on an e-map and its sub-maps
    // (with their ports).
    static QSet<ItemIdentifier> CollectStatusItems(const QMap<int, LayoutChnConf> &channels, QSet<int> &servers);

    // The enabling rule for the focused cell of view type `viewType`: masked (its player shows a
    // mask), unsupported (its video cannot be decoded here), hidden, cycling (a sequence or
    // alert layout switches by itself).
    static LiveviewControlFlags ControlFlags(VIEW_TYPE viewType, bool masked, bool unsupported, bool hidden,
                                             bool cycling);

    // View types whose stream profile the stream panel names (camera, door, intercom, POS,
    // speaker and speaker-group cells and camera groups).
    static bool IsSupportStmPrfDisplay(VIEW_TYPE viewType);
    // "1920x1080 (30FPS)", or "1920x1080" below 1 frame per second; empty when there is nothing
    // to show (unsupported view type, no size, the player neither playing nor paused).
    static QString StreamProfileText(VIEW_TYPE viewType, int width, int height, int fps, int playerStatus);

    // The displayed configuration of a layout: its type, e-map and position text and, for a layout
    // type the live view shows, the channels whose server is enabled (or speaker groups) and whose
    // fisheye region is supported, by location; the layout's channels are completed from the stores on the way (FillChannels). A
    // layout on a camera group the source store lacks becomes an empty one of one cell first
    // (ResetInvalidCameraGroup).
    static void PrepareLayoutConf(Json::Value &layout, LayoutConf &conf);
    static void ResetInvalidCameraGroup(Json::Value &layout);
    static void FillChannels(Json::Value &channels);
};
