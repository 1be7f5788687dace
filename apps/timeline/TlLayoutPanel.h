#pragma once
// The timeline window's collapsible "Layout" panel: the layout editor's button, the layout combo
// box (filled by TlLayoutController) and the four display options of the cells (info bars,
// video labels, fixed aspect ratio, full screen), checkable image buttons with a divider between
// each two. The panel only holds and words them; the window acts on them. GUI thread only.

#include "widget/panel/BorvPanel.h"

class BorvButton;
class BorvTreeComboBox;
class QPushButton;

class TlLayoutPanel : public BorvPanel
{
    Q_OBJECT
public:
    explicit TlLayoutPanel(QWidget *parent);

    // The title, the editor button's text, the options' tips, and " (Default)" after the
    // default layout's name in the combo box.
    void RetranslateUi();
    // The options a layout type the timeline cannot show leaves disabled.
    void EnableOptions(bool enabled);

    BorvButton *GetEditorBtn() const { return m_EditorBtn; }
    BorvTreeComboBox *GetCombo() const { return m_Combo; }
    QPushButton *GetInfoBtn() const { return m_InfoBtn; }
    QPushButton *GetVideoLabelBtn() const { return m_VideoLabelBtn; }
    QPushButton *GetFixRatioBtn() const { return m_FixRatioBtn; }
    QPushButton *GetFullScreenBtn() const { return m_FullScreenBtn; }

private:
    QWidget *m_Body = nullptr;
    BorvButton *m_EditorBtn = nullptr;
    BorvTreeComboBox *m_Combo = nullptr;
    QPushButton *m_InfoBtn = nullptr;
    QPushButton *m_VideoLabelBtn = nullptr;
    QPushButton *m_FixRatioBtn = nullptr;
    QPushButton *m_FullScreenBtn = nullptr;
};
