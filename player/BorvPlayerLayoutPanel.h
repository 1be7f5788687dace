#pragma once
// The grid of the view cells of one layout. The owning window (live view, recording player,
// timeline) makes the cells, hands them over as LayoutLocationInfo cells (UpdateLayout) and feeds
// key presses to MoveFocus; the panel places them so that the cells keep the proportions of the
// layout's unit grid, keeps one cell focused and framed (a BorvFocusWidget of type 0), switches
// between the grid and one-screen mode (one cell fills the panel), moves the focus with the arrow
// keys and the left mouse button, relays the focused cell's player audio signals, forwards
// display and image settings to every cell, and lets an e-map cell and the live cells highlight
// each other's focused item.
//
// Contract: the panel fills and clears the owner's views list (a view's index there is its focus
// index) and owns neither the list nor the views, which stay alive while they are in the panel.
// Every UpdateLayout leaves the grid state (every placed cell shown, saved stretches) with the
// first cell that is not an empty cell focused; an empty layout shows and focuses the panel's own
// placeholder cell. The cell kinds are known by what they answer: a live-view cell
// (BorvLiveviewView and the door and intercom cells) has the invokable GetItemIdentifier(), a
// playback cell (BorvPlaybackView) the four image slots SlotSetBrightness(int) and the like, an
// e-map cell (BorvEmapView, view type 4) the signals SigSetFocus(ItemIdentifier) and
// SigEmapDataLoadDone() and the slot SlotHighlightSelect(ItemIdentifier). GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "player/LayoutLocationInfo.h"
#include "store/ItemIdentifier.h"

class BorvBaseView;
class BorvFocusWidget;
class BorvPlayer;
class QGridLayout;

// The alert kinds of the items that are alerting (the alert-blinking agent's map).
typedef QMap<ItemIdentifier, QString> AlertDetecteMap;

class BorvPlayerLayoutPanel : public QWidget
{
    Q_OBJECT
public:
    // With layOutEmpty false the panel starts with no layout at all (no cell, nothing focused)
    // instead of the empty one, for an owner that gives it its cells before anything else: the
    // placeholder cell is then made only when an empty layout or GetPlaceholderView needs it.
    BorvPlayerLayoutPanel(QWidget *parent, QList<BorvBaseView *> &views, bool layOutEmpty = true);
    ~BorvPlayerLayoutPanel() override;

    // Replaces every cell. A cell without a view, with both spans 0, or outside the unit grid
    // the panel takes (negative, or beyond kMaxGridUnits) is skipped and gets no index.
    void UpdateLayout(QList<LayoutLocationInfo> cells);
    void SetFocusView(BorvBaseView *view, bool force = false);
    // An index outside the views list is ignored.
    void SetFocusView(int index, bool force = false);
    BorvBaseView *GetFocusView() const;
    BorvPlayer *GetFocusPlayer() const;
    // The focused view's index, 0 when it is not in the list.
    int GetFocusIdx() const;
    void SetOneScreenMode(bool on, BorvBaseView *view, bool force);
    // The focused view, or the view at index when it is in the list; forced only when leaving
    // with index -1.
    void SetOneScreenMode(bool on, int index = -1);
    bool IsOneScreenMode() const { return m_oneScreenMode; }
    BorvBaseView *GetOneScreenView() const;
    // A key code: Return or Enter toggles one-screen mode, the arrows move the focus.
    void MoveFocus(int key);
    void SetDoubleClickEnabled(bool enabled) { m_doubleClickEnabled = enabled; }
    void SetFocusWidgetVisible(bool visible);
    BorvFocusWidget *GetFocusFrame() const { return m_focusFrame; }
    void SetBottomBorderVisible(bool visible);
    void ShowInfoBar(bool show);
    void ShowVideoLabel(bool show);
    void SetFixedRatio(bool fixed);
    void UpdateVoWidgetRect();
    void NotifyChangeLayout();
    void NotifySubEmapOpen();

    // What the last UpdateLayout placed, and the stretches it gave the grid.
    QList<LayoutLocationInfo> GetCells() const { return m_cells; }
    QList<int> GetRowStretches() const { return m_rowStretch; }
    QList<int> GetColumnStretches() const { return m_colStretch; }
    // Made (hidden unless the layout is empty) when it does not exist yet.
    BorvBaseView *GetPlaceholderView() const;
    QGridLayout *GetGrid() const { return m_grid; }

    // The largest unit position plus span a cell may reach on either axis.
    static constexpr int kMaxGridUnits = 256;

public slots:
    void SlotSetBrightness(int Value);
    void SlotSetSharpness(int Value);
    void SlotSetContrast(int Value);
    void SlotSetSaturation(int Value);
    void SlotSetFocus(const ItemIdentifier &Identifier);
    void SlotSelectFocusViewOnEmap();

signals:
    void SigChangeFocusIdx(int FocusIdx);
    void SigChangeFocusView(BorvBaseView *pFocusView, BorvBaseView *pPrevFocusView);
    void SigOneScreenModeChanged(bool blOneScreenMode);
    void SigDoubleClicked();
    void SigAudioMuteChanged(bool blMute);
    void SigAudioVolumeChanged(int Volume);
    void SigHighlightSelect(const ItemIdentifier &Identifier);
    void SigChangeLayout();
    void SigSubEmapOpen();
    // Relays: the live-view window connects the alert-blinking agent to them, an e-map cell
    // that opens a sub-map connects them to the map viewer; the panel never emits them itself.
    void SigSetAlertDetectType(const AlertDetecteMap &AlertDetectTypeMap);
    void SigUpdateItemAlerting(const QSet<ItemIdentifier> &AlertingSet, bool blIndicatorPaintable,
                               bool blFramePaintable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ResetLayout();
    void UpdateRowColStretch();
    int GetAppropriateStretch(int start, int span, bool isRow) const;
    QPair<int, int> GetRealRowCol(const BorvBaseView *view) const;
    void UpdateSingleView();
    void FocusFirstView();
    void ForEachPlaybackView(const char *slot, int value);
    static int InnerSpacing();

    QGridLayout *m_grid = nullptr;
    // Guarded: an owner that deletes its cells before the next layout leaves no dangling focus.
    QPointer<BorvBaseView> m_focusView;
    QPointer<BorvBaseView> m_oneScreenView;
    bool m_oneScreenMode = false;
    bool m_doubleClickEnabled = true;
    QList<BorvBaseView *> &m_views;
    // Key (row, column) of every unit position a cell covers; the later cell wins an overlap.
    QMap<QPair<int, int>, LayoutLocationInfo> m_cellMap;
    BorvBaseView *m_placeholder = nullptr;
    BorvFocusWidget *m_focusFrame = nullptr;
    QList<LayoutLocationInfo> m_cells;
    QList<int> m_rowStretch;
    QList<int> m_colStretch;
};
