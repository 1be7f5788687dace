#pragma once
// The callout of the desktop tutorial (also used alone for the main-menu tip): a light rounded
// panel with a blue bold title and a wrapped description, and a small diamond arrow that sticks
// half out of the panel's top edge (pointing up at a taskbar button) or its left edge (pointing
// left at a desktop shortcut). Positions given to it are those of the panel's top-left corner;
// the arrow's half lies outside. GUI thread only.

#include <QWidget>

class PlainWrapLabel;
class QLabel;

class DesktopTutorialLabel : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopTutorialLabel(QWidget *parent = nullptr);

    // Moves the callout so that its panel's top-left corner is at (x, y) of the parent.
    void SetMainPartPos(int x, int y);
    void SetMainPartPos(const QPoint &pos) { SetMainPartPos(pos.x(), pos.y()); }
    int MainPartHeight() const;
    void SetText(const QString &title, const QString &text);
    void UpdateArrow(bool up);
    void SetCustom(const QPoint &pos, const QString &title, const QString &text, bool up);
    // Title (with the step number) and text of a tutorial step; the arrow points up for step 1.
    void ShowStep(int step);

    QWidget *GetMainPart() const { return m_mainPart; }
    QLabel *GetUpArrow() const { return m_upArrow; }
    QLabel *GetLeftArrow() const { return m_leftArrow; }
    QString GetTitle() const;
    QString GetDescription() const;
    // The arrow's width and height: the edge length turned by 45 degrees.
    static double ArrowSize();
    // How far the arrow sticks out of the panel, in whole pixels.
    static int ArrowOverhang();

private:
    void InitUi();

    QWidget *m_mainPart = nullptr;
    QLabel *m_upArrow = nullptr;
    QLabel *m_leftArrow = nullptr;
    QLabel *m_title = nullptr;
    PlainWrapLabel *m_description = nullptr;
};
