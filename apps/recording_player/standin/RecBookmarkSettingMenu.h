#pragma once
// STAND-IN: the bookmark setting menu of the recording player until the player's bookmarks land
// (replaced by the real RecBookmarkSettingMenu, a floating menu that adds and edits a bookmark at
// a time of the playing recording, which keeps these members and signals). Here it remembers the
// recording it was given and never shows. GUI thread only.

#include <QPersistentModelIndex>
#include <QWidget>

class RecBookmarkSettingMenu : public QWidget
{
    Q_OBJECT
public:
    explicit RecBookmarkSettingMenu(QWidget *parent) : QWidget(parent) { hide(); }

    void UpdateFromRec(const QModelIndex &index) { m_rec = index; }
    QModelIndex GetRec() const { return m_rec; }

signals:
    void SigFloatMenuHide();
    void SigUpdateBkmTime(int Time);

private:
    QPersistentModelIndex m_rec;
};
