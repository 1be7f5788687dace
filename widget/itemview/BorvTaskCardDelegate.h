#pragma once
// The card row of a task in a task list (BorvTaskListWidget): an icon from the skin, centred;
// the task name in bold followed by " - " and a coloured state; a text under the name; two texts
// at the right; and, expanded (a height of the subclass's more), detail lines of labels and
// values. The base draws the icon, the text under the name and the lower right-hand one from the
// subclass's Card, the name with its state and the frame of the detail lines, and answers the
// expansion from one role; a subclass gives the title and its right-hand text, the detail lines,
// the colours and the heights.
//
// It reads only the row's roles and never changes the model; the icons are read once per path.
// GUI thread only.

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

#include "widget/itemview/BorvListDelegate.h"
// The base's inline GetListView needs the view's class.
#include "widget/itemview/BorvListView.h"

class BorvTaskCardDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // "taskA (Volume 1/backup)" for "/volume1/backup/taskA"; empty for an empty path.
    static QString StorageText(const QString &path);
    // A role of the row as a number, as a truth; a colour of the general skin.
    static int RoleInt(const QModelIndex &index, int role);
    static bool RoleBool(const QModelIndex &index, int role);
    static QColor GeneralColor(int key);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;

protected:
    using RowText = std::function<QString(const QModelIndex &index)>;
    // What a subclass's card shows that the base draws.
    struct Card
    {
        // The role whose truth shows the row's detail lines.
        int expandedRole;
        // Who failed to read an icon, in the log.
        int logCateg;
        // The right-hand text under the title keeps its tooltip even when it is not cut.
        bool descRightTipAlways;
        // The skin path of the row's icon (drawn centred), the text under the name and the one
        // at its right.
        RowText iconPath;
        RowText desc;
        RowText descRight;
    };
    BorvTaskCardDelegate(QObject *parent, Card card);

    // The height the detail lines add to a row.
    virtual int ExpandedHeight(const QModelIndex &index) const = 0;
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    // The name in bold, then (when status is not empty) " - " and the status in its colour,
    // underlined as a link when asked; the rect the status was drawn in (empty without one).
    QRect DrawNameAndStatus(QPainter *painter, const QRect &rect, const QModelIndex &index, const QString &name,
                            const QString &status, const QColor &colour, bool link) const;
    // The frame of the detail lines: their left, top, the width of a third of the row and the
    // height of a line; the painter is set for the labels (bold, primary colour).
    struct ExpFrame
    {
        int left;
        int top;
        int column;
        int line;
    };
    ExpFrame BeginExpList(QPainter *painter, const QRect &rect) const;
    static int FontSize();

private:
    Card m_card;
};
