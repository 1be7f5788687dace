#pragma once
// Stand-in: the drag item that shows how many items a drag carries. Replaced by the count label
// of the main-menu and shortcut layer. It sits 4 pixels below and right of the cursor. GUI thread
// only.

#include "desktop/standin/BorvDragItem.h"

class BorvDragLabel : public BorvDragItem
{
    Q_OBJECT
public:
    explicit BorvDragLabel(QWidget *parent);

    void SetSelectedCount(int count);
    int GetSelectedCount() const { return m_count; }
    void SetValid(bool valid) override;
    void MoveByMousePosition(const QPoint &pos) override;

private:
    int m_count = 0;
};
