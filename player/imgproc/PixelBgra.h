#pragma once
// One element of a 32-bit picture in memory order: blue, green, red, alpha.

class PixelBgra
{
public:
    static int BytesPerPixel() { return 4; }
    unsigned char blue = 0;
    unsigned char green = 0;
    unsigned char red = 0;
    unsigned char alpha = 0;
};
