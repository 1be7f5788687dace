#pragma once
// Links the dewarped players of a fisheye camera to the whole-view player of the same camera:
// while a dewarped player has the focus, the whole-view player shows the fisheye on-screen
// display for it (its dewarp panel follows and drags that player's region). The windows that
// show video (live view, recording player, timeline) own one each: they register every
// whole-view fisheye player they start, tell the interactor which player has the focus, and
// clear it when they stop. Players are not owned; a destroyed linked player is noticed.
//
// GUI thread only.

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>

class BorvPlayer;

class BorvDewarpInteractor : public QObject
{
    Q_OBJECT
public:
    explicit BorvDewarpInteractor(QObject *parent = nullptr) : QObject(parent) {}

    // Registers a whole-view player of a fisheye camera under (server id, camera id), replacing
    // an earlier one of the same camera; any other player is ignored.
    void InsertOriginalPlayerMap(BorvPlayer *player);
    // Removes every entry under the key of the first entry (in key order) holding the player;
    // for a player not registered, the key (0, 0).
    void RemoveOriginalPlayerMap(BorvPlayer *player);
    // Moves the fisheye display to the whole-view player of the focused dewarped player, or
    // hides it when the focused player is none, not dewarped or of an unregistered camera.
    void ConnectOriginalPlayer(BorvPlayer *focused);
    void Clear();

    BorvPlayer *GetLinkedPlayer() const { return m_linked.data(); }
    int GetOriginalPlayerCount() const { return m_players.size(); }

    static bool IsOriginalFisheyePlayer(const BorvPlayer *player);
    static bool IsDewarpedPlayer(const BorvPlayer *player);

private:
    QPointer<BorvPlayer> m_linked;
    QMap<QPair<int, int>, BorvPlayer *> m_players;
};
