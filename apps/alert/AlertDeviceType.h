#pragma once
// The kinds of device an alert, an alert setting or a history row belongs to, as the records'
// "devType" sends them. Other values occur in server data and are kept as their integer.

enum VTRY_DEVICE_TYPE : int
{
    VTRY_DEVICE_CAMERA = 1,
    VTRY_DEVICE_IOMODULE = 16,
    VTRY_DEVICE_TRANSACTION = 256,
    VTRY_DEVICE_VIDEO_ANALYTICS = 1024,
};
