#pragma once
// Stand-in: the notice shown above the screen mask while the host is a recording server locked
// by its central-management host. Replaced by the central management layer's lock widget; the
// stand-in pairing state never locks, so it is never shown and carries no text.

#include <QLabel>

class CmsRecServerLockWidget : public QLabel
{
public:
    explicit CmsRecServerLockWidget(QWidget *parent) : QLabel(parent)
    {
        setAlignment(Qt::AlignCenter);
        UpdateText();
    }
    void UpdateText() {}
};
