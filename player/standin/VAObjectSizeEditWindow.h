#pragma once
// Stand-in: the object-size editing window of the analytics tasks. Replaced by the task
// editor's object-size window of the video analytics app; until then it only switches the
// overlay panel to the object-size mode, hands a typed size (0.2 to 25 %, one decimal) to the
// panel with the panel's signals blocked, and shows the size the panel reports while the
// operator drags the rectangle. GUI thread.

#include <QWidget>

class BorvOsdVideoAnalysisPanel;
class QDoubleSpinBox;
class QLabel;

class VAObjectSizeEditWindow : public QWidget
{
    Q_OBJECT
public:
    VAObjectSizeEditWindow(BorvOsdVideoAnalysisPanel *panel, QWidget *parent = nullptr);

    // Mode 3 on the panel and the typed size handed over.
    void StartEdit(double percent);
    double GetObjectSize() const;
    QString GetShownText() const;

public slots:
    void SlotObjectSizeChanged(double percent);

private:
    void HandOver(double percent);

    BorvOsdVideoAnalysisPanel *m_panel;
    QDoubleSpinBox *m_spin;
    QLabel *m_label;
};
