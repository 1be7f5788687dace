#pragma once
// STAND-IN: the thumbnail form of the recording rows, only its interface. Replaced by the
// recording thumbnails (the thumbnail delegate of the recording list), which paints the grid
// and keeps these members; until then the recording list has no thumbnail view to give it.

#include <QList>
#include <QModelIndex>
#include <QObject>

#include "apps/recording/RecLabel.h"

class BorvThumbnailView;

class RecThumbnailDelegate : public QObject
{
    Q_OBJECT
public:
    explicit RecThumbnailDelegate(QObject *parent = nullptr) : QObject(parent) {}

    void SetThumbnailView(BorvThumbnailView *view) { m_view = view; }
    void EnableLoadingAnimation(bool enable) { m_loadingAnimation = enable; }
    QList<RecLabel> GetLabelList() const { return m_labels; }

signals:
    void SigBkmLinkClicked(const QModelIndex &index, int bookmark);

public slots:
    void SlotLabelChanged(const QList<RecLabel> &labels) { m_labels = labels; }

private:
    BorvThumbnailView *m_view = nullptr;
    bool m_loadingAnimation = false;
    QList<RecLabel> m_labels;
};
