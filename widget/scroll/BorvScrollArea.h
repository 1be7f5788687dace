#pragma once
// The scroll area of settings pages and editor tabs: native scroll bars off, the vertical bar
// floating over the right edge of the viewport instead (BorvFloatScrollBar), and, with shadow,
// top and bottom fade masks that show while there is more content above or below. The content
// widget (QScrollArea::setWidget) is kept exactly as wide as the viewport. GUI thread only.

#include <QScrollArea>

class BorvScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit BorvScrollArea(QWidget *parent = nullptr, bool withShadow = false);

    void InitShadow();
    // Its frame alone: the native bars are off (the floating bar takes no room) and the content
    // scrolls, so the area may be as small as its holder needs it.
    QSize minimumSizeHint() const override;

public slots:
    // Both do nothing without shadow.
    void SlotCheckShow();
    void SlotAdjustSize();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_topMask = nullptr;
    QWidget *m_bottomMask = nullptr;
    bool m_withShadow;
};
