#pragma once
// The journal text of the parameters of a camera probe (connection test, capability renewal,
// snapshot): compact JSON with the camera password ("password", "camPass") left out, every other
// secret redacted, and for a cloud-vendor camera ("Netatmo"), whose address is "client id,client
// secret", only the client id of the address ("ip", "camIP"). Any thread.

#include <string>

#include <json/forwards.h>

std::string CamProbeParamsForLog(const Json::Value &params);
