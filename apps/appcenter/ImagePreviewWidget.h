#pragma once
// The screenshots of an add-on's page: a 534 x 310 picture above a row of point buttons, one per
// screenshot. AddImage asks the server for a picture by its path under the web root's add-on
// folder ("{0}" in a path becomes the display's image scale, "1x", "2x"); its point button joins
// the row when the picture arrives, in the order of arrival, and the first to arrive is shown at
// once with its point checked. A failed fetch still adds a point, whose place says that the
// picture could not be loaded. A point shows its picture stretched over the whole area. RemoveAllImages empties the row and the
// picture and drops the fetches still running, so a late picture of the add-on shown before never
// joins another add-on's row. GUI thread.

#include <QMap>
#include <QStringList>
#include <QWidget>

class PointButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class ScreenshotGetter;

class ImagePreviewWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 534;
    static constexpr int kPictureHeight = 310;

    explicit ImagePreviewWidget(QWidget *parent = nullptr);

    void AddImage(const QString &path);
    void AddImage(const QStringList &paths);
    void RemoveAllImages();
    void SetBackgroundColor(const QString &colour);

    // The address of a screenshot path on server 0 at the given image scale.
    static QString ScreenshotUrl(const QString &path, int imageDpr);

    QLabel *GetPicture() const { return m_picture; }
    QButtonGroup *GetButtonGroup() const { return m_group; }
    // The row's point buttons in their order.
    QList<PointButton *> GetPoints() const;
    int GetPendingCount() const { return m_pending.size(); }
    ScreenshotGetter *GetGetter() const { return m_getter; }

public slots:
    void SlotShowImage(int BtnId);
    void SlotImageReady(int Req, QImage &Image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_picture = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    QButtonGroup *m_group = nullptr;
    ScreenshotGetter *m_getter = nullptr;
    QMap<int, PointButton *> m_pending;
};
