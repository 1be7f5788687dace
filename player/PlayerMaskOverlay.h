#pragma once
// The mask label over a player cell: a placeholder image above the word of its tool tip, a word
// below the turning loading icon, or the word alone, drawn as one picture at the cell's size.
// Cells are resized and re-masked several times while their window is built, mostly at sizes
// never shown: Present keeps what the label is to show, and the picture is drawn only when the
// label shows, is painted (into a grab of a cell never shown) or is asked for (Label). A label
// taken off keeps no picture (a cell's width of it) and draws it anew when it shows again.
// The label covers the cell (Cover), above the video-out widget, under the other overlays; it
// takes no mouse events. GUI thread only.

#include <QObject>
#include <QSize>
#include <QString>

#include "player/PlayerMaskRules.h"

class BorvElideLabel;
class QEvent;
class QRect;
class QWidget;

class PlayerMaskOverlay : public QObject
{
    Q_OBJECT
public:
    // Makes the label, hidden, on `cell`; the picture takes the cell's pixel ratio.
    explicit PlayerMaskOverlay(QWidget *cell);

    // The label, its picture drawn for the mask in force.
    BorvElideLabel *Label() const;
    // What the label is to show for a cell of `cell` size (`gapTop` above the word for the
    // loading icon), and whether it shows: a shown label draws its picture now or when first
    // shown, a hidden one drops it.
    void Present(const PlayerMaskRules::Content &content, QSize cell, int gapTop, bool shown);
    // Draws the label's picture when the last Present left it to draw.
    void DrawPicture() const;
    void Cover(const QRect &rect);
    // The label's look follows the cell's background colour.
    void Repolish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Drawing
    {
        QString text;
        QString image;
        QString caption;
        QSize cell;
        int gapTop = 0;
    };

    QWidget *m_cell = nullptr;
    BorvElideLabel *m_label = nullptr;
    Drawing m_drawing;
    mutable bool m_due = false;
};
