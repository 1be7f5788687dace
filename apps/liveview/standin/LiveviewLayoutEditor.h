#pragma once
// Stand-in: the live view's own layout editor, least form. Replaced by the live-view layout
// editor of the layout editor issues (list, form, grid, sequence and camera-group displays);
// until then it is a hidden placeholder that remembers what the live view hands it, shows
// itself when asked and reports its closing (SigClose). GUI thread only.

#include <QWidget>

class LiveviewLayoutEditor : public QWidget
{
    Q_OBJECT
public:
    explicit LiveviewLayoutEditor(QWidget *parent = nullptr) : QWidget(parent) { hide(); }

    void SetInitSelectLayoutId(int id) { m_initLayoutId = id; }
    int GetInitSelectLayoutId() const { return m_initLayoutId; }
    void LoadLayout(bool) {}
    void SetAppFixedRatio(bool fixed) { m_fixedRatio = fixed; }
    void SetAutoUpdate(bool) {}
    void RetranslateUi() {}
    // Hides the placeholder and reports it, as the editor's close button does.
    void Finish()
    {
        hide();
        emit SigClose();
    }

signals:
    void SigClose();

private:
    int m_initLayoutId = -1;
    bool m_fixedRatio = false;
};
