#pragma once
// Stand-in: the kit's base window (header with title and close button, content, bottom), as far
// as the screen printer's picture window and the window lookups use it. Replaced by the widget
// kit's base window (window frame, masks and message boxes), whose interface this one follows;
// until then it is a plain framed child of its screen, without drag, resize, shadow or modal
// pairs. GUI thread only.

#include <QWidget>

class QLabel;
class QVBoxLayout;
class ScreenBaseIf;

enum WINDOW_MARGIN_TYPE : int
{
    WINDOW_MARGIN_NONE = 0,
    WINDOW_MARGIN_NORMAL = 1,
    WINDOW_MARGIN_BORDER = 2,
};

enum WINDOW_FLAG : int
{
    WINDOW_FLAG_CLOSE = 0x0001,
    WINDOW_FLAG_SCREEN_MASK = 0x0020,
    WINDOW_FLAG_FIXED_POS = 0x0040,
    WINDOW_FLAG_OVER_MASK = 0x0200,
};

class BorvBaseWindow : public QWidget
{
    Q_OBJECT
public:
    // A null screen means the main dialog's screen 0; without one the window is top-level.
    BorvBaseWindow(WINDOW_MARGIN_TYPE margin, ScreenBaseIf *screen);

    void SetTitle(const QString &title);
    QString GetTitle() const;
    void AddSpacing(int pixels);
    void AddContent(QWidget *widget);
    void AddBottom(QWidget *widget);
    QWidget *GetContent() const { return m_content; }
    int GetWindowFlag() const { return m_flags; }
    void SetWindowFlag(int flags, bool on);
    ScreenBaseIf *GetScreen() const { return m_screen; }
    // Shows the window centred on its screen's desktop (above the screen mask when it carries
    // WINDOW_FLAG_SCREEN_MASK).
    void Show(bool activate = true);
    virtual void SetFocus(bool focus);

signals:
    void SigCloseClicked();

private:
    ScreenBaseIf *m_screen = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QVBoxLayout *m_body = nullptr;
    int m_flags = WINDOW_FLAG_CLOSE;
};
