#pragma once
// A short notice that drops in at the top right corner of the first screen (below its taskbar),
// fading in over 300 ms, stays for its display time (0 or less: until closed) and slides out to
// the right over 500 ms. It lives in a container child of the main dialog ("TaskQueueAnimated-
// PanelParent") and deletes itself and the container when it goes. Callers create it and
// forget it. Every notice takes the same place: a new one hides the plain notices shown before
// it (they run to their end unseen), so that no edge or text of one shows beside another of a
// different height. Its text wraps at word boundaries, except a file name's (TEXT_FILE_NAME):
// that stays on one line, up to kFileNameMaxWidth wide, elided in the middle (its start and its
// extension stay) with the whole name as the tooltip, since a name broken at its blanks and
// hyphens reads as several names. GUI thread only.

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QAbstractButton;
class QTimeLine;

class TaskQueueAnimatedPanel : public QWidget
{
    Q_OBJECT
public:
    enum TextKind
    {
        TEXT_WRAPPED,
        TEXT_FILE_NAME,
    };
    static constexpr int kFileNameMaxWidth = 360;

    TaskQueueAnimatedPanel(const QString &title, const QString &text, const int &ms, TextKind kind = TEXT_WRAPPED);

    QWidget *GetContainer() const { return m_container; }
    QLabel *GetTitleLabel() const { return m_titleLabel; }
    QLabel *GetTextLabel() const { return m_textLabel; }
    QAbstractButton *GetCloseButton() const { return m_closeButton; }
    // The slide-out; it deletes the notice when it ends.
    QTimeLine *GetFadeOut() const { return m_fadeOut; }

public slots:
    void SlotFadeIn(qreal Factor);
    void SlotFadeOut(qreal Factor);

protected:
    // Container only; for panels that build their own contents.
    TaskQueueAnimatedPanel();
    void SetupAnimation();
    QAbstractButton *MakeCloseButton();
    void paintEvent(QPaintEvent *event) override;
    // The first screen's rectangle and its taskbar's height, in the main dialog's space.
    static QRect ScreenRect(int *taskbarHeight);

    QGraphicsOpacityEffect *m_opacity = nullptr;
    QTimeLine *m_fadeOut = nullptr;
    QAbstractButton *m_closeButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    int m_ms = 0;
    QWidget *m_container = nullptr;

private:
    void SetupParentWidget();
    void ShowFileName(const QString &name);
    void InitUi();
    void HideEarlierNotices();
};
