#pragma once
// Shows running downloads: hidden until the first download task, animated while tasks run,
// still until the download list is closed with nothing unfinished. Not checkable; a click opens
// the download list. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class QLabel;
class QMovie;

class DownloadBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit DownloadBtn(QWidget *parent);

    void Start();
    void Stop();
    bool IsDownloading() const;
    QLabel *GetAnimationLabel() const { return m_label; }

public slots:
    void SlotClicked(bool checked) override;
    void ShowDownloadButton();
    void StopDownloadButtonAnimation();
    void SlotCheckToHideButton();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyStyle();

    QLabel *m_label = nullptr;
    QMovie *m_movie = nullptr;
};
