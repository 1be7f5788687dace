#pragma once
// Stand-in: the about window, made on demand by the main dialog and deleted when closed.
// Replaced by the client settings layer's about window; until then an empty window.

#include <QWidget>

class AboutWindow : public QWidget
{
public:
    explicit AboutWindow(QWidget *parent) : QWidget(parent, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
};
