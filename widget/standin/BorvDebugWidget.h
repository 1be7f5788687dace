#pragma once
// Stand-in: the UI inspection window of the debug tools, which the main dialog makes once and hands every
// event of a widget. Replaced by the debug tools (source tree, folder browser, feature widgets and debug
// tools); until then it stays hidden and looks at nothing.

#include <QWidget>

class QEvent;

class BorvDebugWidget : public QWidget
{
public:
    explicit BorvDebugWidget(QWidget *parent) : QWidget(parent) { hide(); }

    void HandleEvent(QEvent *) {}
};
