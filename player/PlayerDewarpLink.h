#pragma once
// The link between a fisheye cell and the cell that shows its picture dewarped: the fisheye
// cell's dewarp panel follows the regions of the dewarped cell's video, its drags of a region
// move them, and it hears when a drag on the dewarped cell begins and ends. One dewarped cell at
// a time: linking another one, or none, undoes the last link first; a dewarped cell that is gone
// is no longer linked. GUI thread only.

#include <QPointer>

class BorvPlayer;

class PlayerDewarpLink
{
public:
    // The link of `fisheye`'s display.
    explicit PlayerDewarpLink(BorvPlayer *fisheye) : m_fisheye(fisheye) {}

    BorvPlayer *Dewarped() const;
    // Links `dewarped` (null: none); the same cell again changes nothing.
    void LinkTo(BorvPlayer *dewarped);

private:
    BorvPlayer *m_fisheye = nullptr;
    QPointer<BorvPlayer> m_dewarped;
};
