#pragma once
// The preview of a camera group as a square grid of its cameras (1 x 1 up to 8 x 8, the first
// grid whose cells hold the whole group): each cell shows the camera's snapshot from the form's
// cache when the camera is live, else a picture of its status, with the camera's name as tool
// tip. Used by the camera-group display and by the sequence display for camera-group entries.
//
// Contract. UpdateUi lays the grid out for the group and fills it; cameras beyond 64 are not
// shown, cells beyond the group stay empty without a tool tip. A snapshot is scaled into its
// cell (2 pixels less each way), stretched unless fixedRatio; a status picture keeps its
// proportions and is shrunk only when it does not fit. Labels are made as needed and only grow
// in number; a resize scales the pictures shown into the new cells. The camera records are read
// from the global source list. GUI thread only.

#include <QImage>
#include <QList>
#include <QMap>
#include <QWidget>

#include <json/json.h>

#include "store/BorvSrcInfo.h"

class BorvSrcListWidget;
class QGridLayout;
class QLabel;

class GroupPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    GroupPreviewWidget(QWidget *parent, BorvSrcListWidget *sourceList);

    void UpdateUi(bool fixedRatio, const BorvSrcInfo &group, const QMap<int, QMap<int, QImage>> *previews);
    void GetLayoutChnPosList(const BorvSrcInfo &group);
    void UpdateChnPos();
    void UpdatePreview(bool fixedRatio, const BorvSrcInfo &group, const QMap<int, QMap<int, QImage>> *previews);
    // The camera's picture; true when it is a snapshot, false for a status picture.
    bool GetChannelImage(QImage &image, const BorvDevInfo &camera, const QMap<int, QMap<int, QImage>> *previews) const;
    void HideAllLabel();
    QString GetGridToolTipByPos(const QPoint &globalPos) const;

    // The cells of the current grid and the labels made so far, for tests and the gallery.
    int GetCellCount() const;
    const QList<QLabel *> &GetLabels() const { return m_Labels; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Scales the pictures again into the cells' new size.
    void resizeEvent(QResizeEvent *event) override;

private:
    BorvSrcListWidget *m_pSrcList;
    QGridLayout *m_pGrid;
    QList<QLabel *> m_Labels;
    Json::Value m_CellPos;
    // What was shown last, for the rescale at a resize (images are shared, not copied).
    bool m_FixedRatio = false;
    BorvSrcInfo m_Group;
    QMap<int, QMap<int, QImage>> m_Previews;
};
