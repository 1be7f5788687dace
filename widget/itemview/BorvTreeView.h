#pragma once
// The kit's base of tree-shaped item views: a QTreeView without scroll bars of its own whose
// vertical scroll bar floats as a thin overlay over the rows (below the header when the view has
// one). Its look (rows, header, branch arrows, hover and selection colours) comes from the
// application style sheet, which selects it by class name. GUI thread only.

#include <QTreeView>

class BorvTreeView : public QTreeView
{
    Q_OBJECT
public:
    BorvTreeView(QWidget *parent, bool withHeader);
};
