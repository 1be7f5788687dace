#pragma once
// Base of the door-access app's tabs: the app window calls Activate each time the tab becomes
// the current one (the tab then loads), and shows its loading mask from a tab's SigMask until a
// SigUnmask (one unmask hides it however many masks came before). GUI thread only.

#include <QWidget>

class DoorAppTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DoorAppTabWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void Activate() = 0;

signals:
    void SigMask();
    void SigUnmask();
};
