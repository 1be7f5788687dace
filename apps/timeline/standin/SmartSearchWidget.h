#pragma once
// Stand-in: the least of the smart-search app's opener, replaced when the smart-search app lands
// (it opens its own window on the camera at the time). Until then it opens the app's placeholder
// window (app type 42) through the window manager and titles it with the camera's name and the
// time, so that the timeline's "Smart Search" button leads somewhere visible. GUI thread only.

#include <QString>
#include <QtGlobal>

class BorvAppWindow;
class BorvDevInfo;
class QWidget;

class SmartSearchWidget
{
public:
    // The window opened (null when the window manager made none); time in UTC seconds.
    static BorvAppWindow *OpenSamrtSearchApp(QWidget *parent, const BorvDevInfo &camera, qint64 time);
    // "<Smart Search> - <camera> <date and time>".
    static QString TitleOf(const QString &cameraName, qint64 time);
};
