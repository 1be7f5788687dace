#pragma once
// The simulator's live H.264 clip of a camera for benchmarks: 4 seconds of the camera's labelled
// picture (or a fisheye lens's circle), a key picture every second, looped by the simulator.
// Header-only: every bench/*.cpp is a program of its own.

#include <json/json.h>

#include <QSize>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/SimServer.h"

inline bool MakeSimClip(SimServer &sim, int camId, QSize size, int fps, bool fisheye = false)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = "h264";
    recipe["width"] = size.width();
    recipe["height"] = size.height();
    recipe["fps"] = fps;
    recipe["gop"] = fps;
    recipe["seconds"] = 4;
    if (fisheye) {
        recipe["picture"] = "fisheye";
    }
    return sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool();
}

// Takes "<name> [minutes]" out of the arguments: `fallback` when the name is there without a
// number, 0 when it is not there; the other arguments are left in `rest`.
inline int TakeMinutesOption(int argc, char **argv, const char *name, int fallback, std::vector<char *> &rest)
{
    int minutes = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == name) {
            minutes = fallback;
            if (i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
                minutes = std::atoi(argv[++i]);
            }
            continue;
        }
        rest.push_back(argv[i]);
    }
    return minutes;
}
