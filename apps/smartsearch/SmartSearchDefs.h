#pragma once
// The shared vocabulary of the smart-search window: its player status, the item roles that a
// result row adds to the recording roles (the recording player's and the alert rows' roles are
// those of RecUtils), the search types it offers and the server-log type of a search.

#include <Qt>

// What the window's player is doing, and so what the user sees.
enum SMARTSEARCH_STATUS : int
{
    // The recordings play at the highest rate and every analysed frame is evaluated.
    SS_STATUS_SEARCHING = 0,
    // A frame is shown with the detection-zone editor over it.
    SS_STATUS_PAUSED = 1,
    // No recording at the position, or none loaded.
    SS_STATUS_STOPPED = 2,
};

// Roles of a result row beyond the recording roles (REC_ROLE in apps/recording/RecUtils.h).
enum SS_RESULT_ROLE : int
{
    SS_ROLE_REC_START = Qt::UserRole + 49,    // 305: the recording's start, UTC seconds (64-bit)
    SS_ROLE_DETECT_TYPE = Qt::UserRole + 100,  // 356: the search type that found the hit
    SS_ROLE_CLIP_CLOSED = Qt::UserRole + 102,  // 358: the hit has ended
};

namespace SmartSearchDefs {
// The search types the window offers, 1 to 6 (motion ... loitering); the detector factory
// knows two more that smart search does not offer.
constexpr int kFirstSearchType = 1;
constexpr int kLastSearchType = 6;
// Thumbnails of result rows.
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
}  // namespace SmartSearchDefs
