#pragma once
// The row painter of the camera list. For now only its static display texts, which the camera
// grid's thumbnail delegate shares so that both forms word missing data the same way; the camera
// list's own issue grows the painting delegate here. Status flags of exactly 1 mean the camera's
// data is not known yet.

#include <QString>

class CamListDelegate
{
public:
    // "Unknown" for flags 1 or no vendor and model; "User Define" for user-defined cameras; the
    // ONVIF vendor with its model's function text; else vendor and model.
    static QString GetDisplayVendorModel(const int &flags, const QString &vendor, const QString &model);
    // "Unknown" for flags 1, else the text as it is.
    static QString GetDisplayVideoFormat(const int &flags, const QString &format);
    static QString GetDisplayAudioFormat(const int &flags, const QString &format);
    static QString GetDisplayResolution(const int &flags, const QString &resolution);
    // "--" for a user-defined camera or a rate of 0; "Unknown" for flags 1; else the rate.
    static QString GetDisplayFps(const int &flags, const bool &userDefined, const int &fps);
};
