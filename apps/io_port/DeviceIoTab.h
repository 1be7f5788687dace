#pragma once
// The tab an I/O port window shows once its camera is known.

enum DEVICE_IO_TAB : int
{
    DEVICE_IO_TAB_FIRST = 0,  // the first tab there is
    DEVICE_IO_TAB_DI = 1,     // the digital-input page
    DEVICE_IO_TAB_DO = 2,     // the digital-output page
};
