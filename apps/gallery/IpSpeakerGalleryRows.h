#pragma once
// What the apps gallery's IP speaker and speaker group sections share: their fixtures parsed, two
// paired cameras in the global store (one normal, one disconnected), a snapshot picture of the
// row icon's size, and the page that shows the rows over their painter with the empty list's hint
// below, with and without its add link.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>

#include <json/json.h>

class BorvListView;
class QWidget;

class IpSpeakerGalleryRows
{
public:
    struct Page
    {
        QString caption;
        int listHeight;
        // The hint with the add link and without it, each under its caption.
        QString hintWithAdd;
        QString withAddCaption;
        QString hintWithoutAdd;
        QString withoutAddCaption;
    };

    static Json::Value Parse(const char *text);
    static void SetCameras(int normalId, const char *normalName, int disconnectedId, const char *disconnectedName);
    static QPixmap Snapshot(const QColor &ground, const QRect &first, const QColor &firstColour, const QRect &second,
                            const QColor &secondColour);
    // The global store made, then the page; fill gives the list its model and painter.
    static QWidget *MakePage(QWidget *parent, const Page &page, const std::function<void(BorvListView *)> &fill);
};
