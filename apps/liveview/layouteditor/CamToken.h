#pragma once
// The key under which a layout editor keeps the camera records of its last camera enumeration:
// the archive id, the camera's id on its recording server and that server's id, compared in
// this order as signed ints. A value type.

#include <tuple>

struct CamToken
{
    int archId = 0;
    int camId = 0;
    int crvId = 0;

    CamToken() = default;
    CamToken(int archive, int camera, int server) : archId(archive), camId(camera), crvId(server) {}

    bool operator<(const CamToken &o) const
    {
        return std::tie(archId, camId, crvId) < std::tie(o.archId, o.camId, o.crvId);
    }
    bool operator==(const CamToken &o) const
    {
        return archId == o.archId && camId == o.camId && crvId == o.crvId;
    }
};
