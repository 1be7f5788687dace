#pragma once
// Keeps a camera stream's watch stamp fresh while the client reads the stream from a local
// recorder's shared-memory FIFOs: the producer sees from the stamp's times that somebody
// watches. The stamp lives in the user's runtime folder ("vtry_liveview_watch.<camera>.<stream>"),
// not in the shared temporary folder, and is created and re-timed without following links, so
// that another local user cannot point it at a file of this user's.
// Used by one reader thread at a time.

#include <string>

class LiveStreamUpdater
{
public:
    LiveStreamUpdater() = default;
    LiveStreamUpdater(int cam, int stm);

    // Keeps the ids and builds the stamp path from them.
    void Init(int cam, int stm);
    // Sets the stamp's access and modification times to now; creates it when it is missing.
    void UpdateStampAccessTm();
    // Creates the stamp exclusively (an existing one counts as created) and hands it to the
    // recording server's user.
    void CreateStamp();
    void StartLive();
    void UpdateStamp() {}
    int SendStartLiveCmd() { return 0; }

    const std::string &GetStampPath() const { return m_path; }

private:
    int m_cam = 0;
    int m_stm = 0;
    std::string m_path;
};
