#pragma once
// The X, Y and Z level bars under a joystick test panel. Each axis row is a label and two
// halves: left of the centre mark the empty left bar lies over its fill and shrinks as the
// reading goes below 0 (gone at -100 %), right of it the fill lies over the empty right bar and
// grows with a reading above 0 (full at 100 %); the label turns to the highlight colour while the
// reading is off 0 %. Readings are -511 to 511, scaled to percent by integer division; larger
// magnitudes are clipped. Only the signals of its own product name move it; a short axis list
// moves only the axes it covers.
//
// Threads: GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

class JoystickLevelBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAxisMax = 511;

    JoystickLevelBar(QWidget *parent, const QString &productName);

    void UpdateXLevelBar(int percent);
    void UpdateYLevelBar(int percent);
    void UpdateZLevelBar(int percent);

    // axis 0 X, 1 Y, 2 Z
    QLabel *GetLabel(int axis) const;
    QWidget *GetLeftBar(int axis) const;
    QWidget *GetRightBar(int axis) const;
    QWidget *GetLeftFill(int axis) const;
    QWidget *GetRightFill(int axis) const;

public slots:
    void SlotUpdateAxisBar(QList<int> Axes, QString strProductName);

private:
    void UpdateRow(int axis, int percent);
    static QString LabelStyle(bool moved);

    QString m_productName;
    QLabel *m_labels[3] = {};
    // X left, X right, Y left, Y right, Z left, Z right
    QWidget *m_bars[6] = {};
    QWidget *m_fills[6] = {};
};
