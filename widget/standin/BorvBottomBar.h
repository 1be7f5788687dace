#pragma once
// Stand-in: the kit's bottom button bar of a window, as far as the screen printer's picture
// window uses it: standard buttons on the right and a warning shown for a while. Replaced by the
// widget kit's bottom bar (window frame, masks and message boxes), whose interface this one
// follows. GUI thread only.

#include <QHash>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

enum BOTTOM_BUTTON_ID : int
{
    BOTTOM_BTN_CANCEL = 0,
    BOTTOM_BTN_SAVE = 4,
};

class BorvBottomBar : public QWidget
{
    Q_OBJECT
public:
    explicit BorvBottomBar(QWidget *parent = nullptr);

    // Adds the button at the left of the buttons already on the right, so that the first one
    // added ends at the right edge.
    QPushButton *AddRight(BOTTOM_BUTTON_ID id);
    // The button of that id, made (hidden) on first request.
    QPushButton *GetButton(BOTTOM_BUTTON_ID id);
    QString GetWarningText() const;

public slots:
    // Shows text in the status area for milliseconds.
    void SlotShowWarning(const QString &text, int milliseconds);

private:
    QHBoxLayout *m_row = nullptr;
    QLabel *m_warning = nullptr;
    QTimer *m_warningTimer = nullptr;
    QHash<int, QPushButton *> m_buttons;
    int m_rightStart = 0;
};
