#pragma once
// STAND-IN: the common least form of the recording app's tabs that are not built yet (export,
// advanced, mount, storage): an empty page with the masking signals the recording window wires.
// Each tab's own class derives from it until that tab is built; then the tab's real class takes
// its place with the same name and signals, and this base goes.

#include <QWidget>

class RecTabStandIn : public QWidget
{
    Q_OBJECT
public:
    explicit RecTabStandIn(QWidget *parent) : QWidget(parent) {}

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();
};
