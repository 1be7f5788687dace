#pragma once
// The window of a screen snapshot: the picture scaled to fit (always from the grabbed picture,
// so enlarging never loses quality), with Save, which writes it as PNG to the target path, and
// Cancel. It is shown above the screen mask on the main dialog's first screen and deleted when
// closed; a failed save leaves it open with a warning. GUI thread only.

#include <QImage>

#include "widget/window/BorvBaseWindow.h"

class BorvBottomBar;
class QLabel;

class ImageMsgWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    ImageMsgWidget(const QImage &picture, const QString &filePath);

    QString GetFilePath() const { return m_filePath; }
    QLabel *GetPictureLabel() const { return m_picture; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }

public slots:
    void SlotSave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QImage m_image;
    QString m_filePath;
    QLabel *m_picture = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
};
