/*
 * Keeps at most one whole-view player linked, found by looking up the focused player's server and
 * camera ids among the registered players. A change of focus first hides the display on the old
 * player and then shows it on the new one.
 */
#include "player/view/BorvDewarpInteractor.h"

#include "player/BorvPlayer.h"

namespace BorvDewarpInteractorLocal {

QPair<int, int> KeyOf(const BorvPlayer *player)
{
    const sMediaInfo &info = player->GetMediaInfo();
    return qMakePair(info.serverId, info.cameraId);
}

}  // namespace BorvDewarpInteractorLocal

using namespace BorvDewarpInteractorLocal;

bool BorvDewarpInteractor::IsOriginalFisheyePlayer(const BorvPlayer *player)
{
    if (!player) {
        return false;
    }
    const sMediaInfo &info = player->GetMediaInfo();
    return info.itemType == LAYOUT_ITEM_CAMERA && info.fisheyeRegion.param.valid && info.fisheyeRegion.type == -1;
}

bool BorvDewarpInteractor::IsDewarpedPlayer(const BorvPlayer *player)
{
    return player && player->GetMediaInfo().fisheyeRegion.type != -1;
}

void BorvDewarpInteractor::InsertOriginalPlayerMap(BorvPlayer *player)
{
    if (IsOriginalFisheyePlayer(player)) {
        m_players.insert(KeyOf(player), player);
    }
}

void BorvDewarpInteractor::RemoveOriginalPlayerMap(BorvPlayer *player)
{
    QPair<int, int> key(0, 0);
    for (auto it = m_players.constBegin(); it != m_players.constEnd(); ++it) {
        if (it.value() == player) {
            key = it.key();
            break;
        }
    }
    m_players.remove(key);
}

void BorvDewarpInteractor::ConnectOriginalPlayer(BorvPlayer *focused)
{
    BorvPlayer *target = nullptr;
    if (focused && IsDewarpedPlayer(focused)) {
        target = m_players.value(KeyOf(focused), nullptr);
    }
    BorvPlayer *linked = m_linked.data();
    // Two dewarped players of one camera lead to the same target, so an equal target is not enough
    // to stop here: the display must also already serve the focused player.
    if (linked == target && (!target || target->GetDewarpPlayer() == focused)) {
        return;
    }
    if (linked) {
        linked->HideFisheyeOsd();
    }
    m_linked = target;
    if (target) {
        target->ShowFisheyeOsd(focused);
    }
}

void BorvDewarpInteractor::Clear()
{
    // Unlinking comes first, while the linked player is still known, so that its display is hidden
    // before the pointers are dropped.
    ConnectOriginalPlayer(nullptr);
    m_linked.clear();
    m_players.clear();
}
