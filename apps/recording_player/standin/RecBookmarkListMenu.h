#pragma once
// STAND-IN: the bookmark hover list of the recording player until the player's bookmarks land
// (replaced by the real RecBookmarkListMenu, the list of bookmarks under the pointer on the
// progress slider, which keeps these members). Here it is an empty hidden widget that the player
// hides at every stop. GUI thread only.

#include <QWidget>

class QAbstractItemModel;

class RecBookmarkListMenu : public QWidget
{
    Q_OBJECT
public:
    explicit RecBookmarkListMenu(QWidget *parent) : QWidget(parent) { hide(); }

    void SetSourceModel(QAbstractItemModel *model) { m_model = model; }

private:
    QAbstractItemModel *m_model = nullptr;
};
