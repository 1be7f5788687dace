#pragma once
// The recording player's reads of the skin, shared by the window and its panels: numbers, sizes
// and colours by module and key, and the player's own image paths, whose "%1" a name fills (the
// control buttons' images are one path per look, filled with the button's key); and the repolish
// of a widget whose sheet-matched property changed. GUI thread only (the skin is read on it).

#include <QSize>
#include <QString>

class QWidget;

class RecPlayerSkin
{
public:
    static int Int(int module, int key);
    static QSize Size(int module, int key);
    // A path of the recording player's module; a path with "%1" takes `name` when one is given.
    static QString Path(int key, const QString &name = QString());
    // A colour as "#rrggbb".
    static QString Color(int module, int key);
    // The widget takes the sheet's rules again after a property they match changed; one not
    // polished yet reads its properties at its first polish, when the window shows.
    static void Repolish(QWidget *widget);
};
