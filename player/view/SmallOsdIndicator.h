#pragma once
// An indicator of the on-screen strip that is only a picture in the small or the normal button
// size: the pause and joystick marks derive from it (the style sheet selects on their class and
// the property SmallSize). Transparent for the mouse. GUI thread only.

#include <QWidget>

class SmallOsdIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SmallSize READ IsSmallSize WRITE SetSmallSize)
public:
    explicit SmallOsdIndicator(QWidget *parent);

    // Fixed size of the small or the normal on-screen button; re-polishes.
    void SetSmallSize(bool small);
    bool IsSmallSize() const { return m_smallSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_smallSize = false;
};
