#pragma once
// Stand-in: the client settings dialog, made on demand by the main dialog and deleted when
// closed. Replaced by the client settings layer's dialog; until then an empty window.

#include <QWidget>

class ClientSettingsDialog : public QWidget
{
public:
    explicit ClientSettingsDialog(QWidget *parent) : QWidget(parent, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
};
