#pragma once
// A compact indicator of work in progress and of its success, placed next to a button that
// starts a test, a check or a synchronisation: an animated syncing icon with an optional text,
// or a success tick. All its parts start hidden. The animation runs only while the widget is
// shown and syncing: a hidden tab's indicator wakes nobody. GUI thread only.

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMovie;

class BorvSyncingWidget : public QWidget
{
    Q_OBJECT
public:
    // leading (may be null) stands first in the row.
    BorvSyncingWidget(QWidget *parent, QWidget *leading);

    // The animation (and the text when it has one).
    void SetStatusSync();
    // The tick alone.
    void SetStatusSuccess();
    void SetStatusClear();
    // Shown from the next SetStatusSync() on.
    void SetSyncText(const QString &text);

    QLabel *GetAnimationLabel() const;
    QWidget *GetSuccessIcon() const;
    QLabel *GetTextLabel() const;
    QMovie *GetMovie() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Runs the movie when syncing and shown, pauses it when syncing hidden, else stops it.
    void UpdateMovie();
    bool m_syncing = false;
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_animationLabel = nullptr;
    QWidget *m_successIcon = nullptr;
    QMovie *m_movie = nullptr;
    QLabel *m_textLabel = nullptr;
};
