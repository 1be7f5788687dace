#pragma once
// A button of a window header (close, maximise, minimise, help, options, full screen, message)
// that paints its own image, in place of the border-image rules the application style sheet
// held for each of them: a button styled by such rules had them matched, its images looked up
// and its palette set once for every state at its first polish, in every window that opened.
// It is a plain abstract button, not a push button: it shows no text, and a push button works
// out its style's icon size and layout margins as it is made (for every header of every window).
//
// Contract: the image is the one of its kind (the object name it is made with), of its look
// properties (FocusApp, and Restore, FullScreen or NotifyNew by kind) and of its state (the
// pointer over it, pressed, checked, enabled), chosen as those rules chose it; the whole image is stretched
// smoothly over the button, as a border image without cuts is. A change of a look property
// repaints it; it needs no polish. It never takes the keyboard focus. Each image is read once for
// the process. GUI thread only.

#include <QAbstractButton>
#include <QString>

class BorvHeaderButton : public QAbstractButton
{
    Q_OBJECT
public:
    // objectName is one of "HeaderClose", "HeaderMaximize", "HeaderMinimize", "HeaderHelp",
    // "HeaderOptions", "HeaderFullScreen" and "HeaderMessage"; any other shows no image.
    BorvHeaderButton(const QString &objectName, QWidget *parent);

    // The name of the image shown now ("bt_close_hover"), without folder or extension; empty
    // for a button of no known kind.
    QString ImageName() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
