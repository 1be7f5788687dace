#pragma once
// The ordering of camera records by unique id ("<server id>_<camera id>"), compared as text code
// unit by code unit: "10_3" sorts before "1_5". Two records with the same server and camera ids
// are equivalent whatever their other fields. The group editor sorts two camera lists with it
// before comparing them element by element.

class BorvDevInfo;

bool CamInfoLessThan(const BorvDevInfo &first, const BorvDevInfo &second);
