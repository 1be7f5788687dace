#pragma once
// The camera model database of the simulator (sim/data/camera_cap.json) as the gallery's camera
// editors see it: the preload reply the simulator would send, given to the global vendor list
// once, so that the editors fill their fields by their own command batches without a server.

#include <json/forwards.h>

class CameraSimPreload
{
public:
    // Every vendor and model, and the capability of each model the database preloads (filed
    // also as the answer to a model asked for without a firmware choice).
    static Json::Value Reply();
    // Loads the global vendor list from Reply() unless it is loaded.
    static void Load();
};
