#pragma once
// Offers play-again over a view once its recording has played: on every SigPlayDone of the
// controller a new PlayAgainFadeOutMask covers the view (a sibling of it) and the controller
// stops; the mask's button plays the recording again from its start, and the mask goes at the
// controller's next SigRemoveMask (play, preparing, too short). GUI thread only.

#include <QObject>
#include <QPointer>

class BorvBaseView;
class PlayBackCtrler;
class PlayAgainFadeOutMask;

class ShowPlayMaskHandle : public QObject
{
    Q_OBJECT
public:
    ShowPlayMaskHandle(QObject *parent, BorvBaseView *view, PlayBackCtrler *ctrler);

    void ShowPlayAgainMask();
    // The mask shown last, while it lives.
    PlayAgainFadeOutMask *GetMask() const { return m_mask; }

public slots:
    void SlotPlayDone();

private:
    QPointer<BorvBaseView> m_view;
    QPointer<PlayBackCtrler> m_ctrler;
    QPointer<PlayAgainFadeOutMask> m_mask;
};
