#pragma once
// One luma byte of a grey analysis picture.

class PixelLuma
{
public:
    static int BytesPerPixel() { return 1; }
    unsigned char luma = 0;
};
