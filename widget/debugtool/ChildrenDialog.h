#pragma once
// The dialog of the UI inspection window that lists the child widgets of the selected widget by
// class name, keeps one such count as "saved" and compares the current count with it:
// classes only in the current count under "Missing:", counts that differ under "Diff:", classes
// only in the saved count under "Add:". GUI thread only.

#include <QDialog>
#include <QMap>

class QLabel;
class QPushButton;

class ChildrenDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChildrenDialog(QWidget *parent);

    // which 0: the current counts (kept), 1: the saved counts (shown only).
    void SetText(const QMap<QString, int> &counts, int which);
    void Diff();
    static QString CountText(const QMap<QString, int> &counts);
    static QString DiffText(const QMap<QString, int> &current, const QMap<QString, int> &saved);

    QLabel *GetCurrentLabel() const { return m_current; }
    QLabel *GetSavedLabel() const { return m_saved; }
    QLabel *GetDiffLabel() const { return m_diff; }
    QPushButton *GetSaveButton() const { return m_saveBtn; }

private:
    QMap<QString, int> m_currentCounts;
    QMap<QString, int> m_savedCounts;
    QPushButton *m_saveBtn = nullptr;
    QPushButton *m_diffBtn = nullptr;
    QPushButton *m_clearBtn = nullptr;
    QLabel *m_current = nullptr;
    QLabel *m_saved = nullptr;
    QLabel *m_diff = nullptr;
};
