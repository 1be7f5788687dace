#pragma once
// Look-ups in the global source store that decide whether a camera or a camera group is visible
// to the signed-in user, and find a camera of any server by its id. Each reads a copy of the
// store's set, in store order. GUI thread.

class BorvDevInfo;

// A camera of the set of all servers is owned by ownerCrvId and has the id camId.
bool IsCamAuthorized(const int &ownerCrvId, const int &camId);
// The camera-group map of the source store has the id.
bool IsCamGroupAuthorized(const int &groupId);
// The first camera of the set of all servers with the id, found set; otherwise a record built
// from an empty name, found cleared.
BorvDevInfo GetCamInfo(const int &camId, bool &found);
