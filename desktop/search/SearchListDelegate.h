#pragma once
// Paints the rows of the taskbar search's result list: the group header ("Application") in a
// large font, and each result with its app's 16-pixel icon, its title and, for a result inside
// an app, the app's name on the right; a hovered result is filled blue with white texts. Over
// results the cursor is the pointing hand, over the header the arrow. Every row is 340 x 28.
// GUI thread only.

#include <QAbstractItemDelegate>

class QListView;

class SearchListDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    // Roles of the result model (besides display, decoration and tooltip).
    enum ROLE : int
    {
        ROLE_APP_NAME = Qt::UserRole + 1,
        ROLE_RECORD = Qt::UserRole + 2,
        ROLE_APP_TYPE = Qt::UserRole + 3,
        ROLE_HEADER = Qt::UserRole + 4,
    };
    static constexpr int kRowHeight = 28;

    explicit SearchListDelegate(QListView *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QListView *m_view;
};
