#pragma once
// A list of card rows with extended selection and multi-play: while the pointer is over a
// selected row, every selected row shows its play button (the delegate's multi-play flag), and a
// press and release on one of those icons keeps the whole selection and emits SigPlay, so that
// the app can play every selected row. A plain left press elsewhere selects only the pressed
// row. GUI thread only.

#include "widget/itemview/BorvListView.h"

class BorvMultiSelectListView : public BorvListView
{
    Q_OBJECT
public:
    explicit BorvMultiSelectListView(QWidget *parent = nullptr);

    bool IsMouseOnMultiPlayIcon(QMouseEvent *event) const;
    // Follows whether the pointer is over a selected row and repaints the selected rows when
    // that changes.
    void UpdateMultiPlaySelectedRows();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool KeepsSelectionOnPlay() const override { return true; }
};
