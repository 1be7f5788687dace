#pragma once
// Stand-in: the kit's standard list view of painted card rows. Replaced by the list view of the
// item-views capability (context menu, play clicks, selection and expanded-state backups, the
// card-row delegate hooks). This one offers only what a row-tree delegate drives a list through:
// re-laying out the rows, the cursor, and mouse moves handed to the delegate (Qt hands the
// delegate presses and releases, not moves).

#include <QListView>

#include "skin/CursorMgr.h"

class BorvListView : public QListView
{
    Q_OBJECT
public:
    explicit BorvListView(QWidget *parent = nullptr);

    // Re-lays out every row (heights may have changed) and repaints.
    void RelayoutItem();

public slots:
    void SlotCursorStyle(CURSOR_TYPE CursorType);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};
