#pragma once
// One monitor of a remotely edited client: which layout its live view shows, whether the live
// view runs full screen and whether its alert panel is expanded. Every box starts on "By current
// settings" (-1: the edited client keeps what it has); the layout box offers the layouts of
// UpdateCmbContent after it. The full-screen row shows only for the types that have the choice.
// GUI thread only.

#include <QList>
#include <QPair>
#include <QString>

#include "widget/input/BorvFieldSet.h"

class BorvComboBox;
class BorvElideLabel;

class FldMonitor : public BorvFieldSet
{
    Q_OBJECT
public:
    // The value of "By current settings".
    static constexpr int kKeep = -1;

    FldMonitor(const QString &title, bool fullScreenChoice, QWidget *parent);

    // Clears the layout box and fills it: "By current settings", then the layouts in order. The
    // other boxes return to "By current settings" too.
    void UpdateCmbContent(const QList<QPair<QString, int>> &layouts);

    // The chosen values; kKeep for "By current settings" (and for a box without items).
    int GetSelectLayoutId() const;
    int GetSelectFullScreen() const;
    int GetSelectExpandAlertPanel() const;
    // A box is off "By current settings".
    bool HasChoice() const;

    BorvComboBox *GetLayoutBox() const { return m_layout; }
    BorvComboBox *GetFullScreenBox() const { return m_fullScreen; }
    BorvComboBox *GetAlertPanelBox() const { return m_alertPanel; }

private:
    void FillChoice(BorvComboBox *box);

    BorvElideLabel *m_layoutLabel = nullptr;
    BorvComboBox *m_layout = nullptr;
    BorvElideLabel *m_fullScreenLabel = nullptr;
    BorvComboBox *m_fullScreen = nullptr;
    BorvElideLabel *m_alertPanelLabel = nullptr;
    BorvComboBox *m_alertPanel = nullptr;
};
