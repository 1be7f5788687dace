#pragma once
// What the gallery's event detection sections share: the event detection tab as a camera editor
// shows it, without a server. CameraTab makes a hidden editor and gives its tab, on sub-tab sub,
// the camera record; SensorTab then answers one sensor page's enumerate reply (audio, PIR or
// tampering) with a record, lets the tab finish loading and shows that page, optionally with a
// number typed into its field and checked (the field marked); SensorCases gives the states every
// sensor page is shown in; Cell puts a title over a page. GUI thread only.

#include <QString>
#include <QVector>

#include "apps/camera/detection/EventDetectionTab.h"

class QWidget;

class EventDetectionGallery
{
public:
    // One state of a sensor page: its title, its record and whether a number is typed in.
    struct SensorCase
    {
        QString title;
        QString record;
        bool typed = false;
    };

    // The states of a page whose record is recordTemplate (%1 the source, %2 keep, %3 the number's
    // capability): disabled, by the camera, with the camera's settings kept, without the
    // capability (noCapTitle) and with a number typed in (typedTitle).
    static QVector<SensorCase> SensorCases(const QString &recordTemplate, const QString &noCapTitle,
                                           const QString &typedTitle);
    // The tab of a hidden editor, made a child of parent, on sub with the camera record camera.
    static EventDetectionTab *CameraTab(QWidget *parent, EventDetectionTab::TAB sub, const QString &camera);
    // The tab (made a child of parent) showing sub, the audio, PIR or tampering page, loaded
    // with record; a non-empty typed goes into the page's number field.
    static QWidget *SensorTab(QWidget *parent, EventDetectionTab::TAB sub, const QString &camera,
                              const QString &record, const QString &typed);
    static QWidget *Cell(QWidget *parent, const QString &title, QWidget *content);
};
