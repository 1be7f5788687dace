#pragma once
// A list of recordings for the analytics adjuster: the rows (the recording list's roles) drawn
// by the play-list delegate, "No matched item" while there are none, and "n item(s)" below.
// The play button of a row and a double click play it: the row playing before is marked as no
// longer playing, the row as playing and viewed, and SigPlayItem says which. GUI thread only.

#include <QModelIndex>
#include <QWidget>

class BorvEmptyWidget;
class BorvListView;
class QLabel;
class QStackedWidget;
class QStandardItemModel;

class RecordingPlayList : public QWidget
{
    Q_OBJECT
public:
    explicit RecordingPlayList(QWidget *parent);

    QStandardItemModel *GetBaseModel() const { return m_model; }
    BorvListView *GetListView() const { return m_listView; }
    QLabel *GetCountLabel() const { return m_count; }
    // The rows or the empty panel, then the count.
    void UpdateView();
    void UpdatePlaylistItemCount();
    void ClearPlaying();
    bool IsShowingEmpty() const;

signals:
    void SigPlayItem(QModelIndex index);

public slots:
    void SlotPlayItem(QModelIndex index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStackedWidget *m_stack = nullptr;
    BorvEmptyWidget *m_empty = nullptr;
    BorvListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    QLabel *m_count = nullptr;
};
