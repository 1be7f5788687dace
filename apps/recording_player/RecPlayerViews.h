#pragma once
// The recording player's four playback views, of which the window makes the first at once and
// the three others when a mode that shows them is entered or a getter asks for them
// (MakeSpare). Each view has a section badge (its number in time slicing) beside its info bar.
// What the window gave every view so far (bookmark button, hidden time labels, badges, and from
// the first view rate, direction, audio, aspect ratio, image levels, info bar and z-order) a
// view made later takes on, so that it cannot be told from one made at once. The list of views
// is the window's, which the layout panel fills; the views are laid out two by two.
// GUI thread only.

#include <QList>
#include <QObject>

#include "player/view/BorvViewUtils.h"

class BorvBaseView;
class BorvPlayer;
class BorvPlayerLayoutPanel;
class QWidget;

class RecPlayerViews : public QObject
{
    Q_OBJECT
public:
    static constexpr int kViewCount = 4;

    // Views of `type`; `views` is the list the layout panel keeps.
    RecPlayerViews(QObject *parent, VIEW_TYPE type, QList<BorvBaseView *> &views);
    void SetLayoutPanel(BorvPlayerLayoutPanel *panel) { m_panel = panel; }

    // Makes view `index` with its section badge (the layout panel takes the view in).
    BorvBaseView *MakeView(int index);
    // Makes the views beside the first, placed in the grid with the one-screen mode they found;
    // the index of the first one made, or -1 when there was none to make.
    int MakeSpare(bool reverse);
    bool HasSpare() const { return m_views.size() == kViewCount; }
    QWidget *GetBadge(int view) const { return m_badges.value(view); }

    // The focused view, the first one when the focus is on none of them; and its player.
    BorvBaseView *FocusView() const;
    BorvPlayer *FocusPlayer() const;
    // The players a play step works on: every view's in the modes of several views, else the
    // focused one's.
    QList<BorvPlayer *> PlayersInPlay(bool multi) const;

    void SetBookmarkBtnVisible(bool visible);
    void SetTimeLabelsHidden(bool hidden);
    void SetBadgesVisible(bool visible);

private:
    VIEW_TYPE m_type;
    QList<BorvBaseView *> &m_views;
    QList<QWidget *> m_badges;
    BorvPlayerLayoutPanel *m_panel = nullptr;
    bool m_bookmarkBtnVisible = false;
    bool m_timeLabelsHidden = false;
    bool m_badgesVisible = false;
};
