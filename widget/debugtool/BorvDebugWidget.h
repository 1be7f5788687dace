#pragma once
// The UI inspection window, a developer tool floating inside the main dialog. While the journal
// writes the "debugtool" category at debug level, the tool's keys switch it on and the widget
// under the mouse is picked and outlined; the window shows its geometry, class, object name,
// style sheet, visibility, parent and children, lets them be changed on the spot, measures the
// padding or spacing between two reference widgets, counts child widgets by class and saves a
// picture of the screen into the client's data folder. Below that journal level every key and
// click passes untouched. The main dialog makes one at start-up, hidden, and hands it every
// event of a widget first. GUI thread only.

#include <QMap>
#include <QPointer>

#include "widget/mixin/BorvFloatable.h"

class ChildrenDialog;
class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class BorvDebugWidget : public BorvFloatable
{
    Q_OBJECT
public:
    explicit BorvDebugWidget(QWidget *parent);

    void Reposition() override;
    bool HandleEvent(QEvent *event);

    // The measurement text between two frames given by their screen rectangles.
    static QString GeoDiffText(const QRect &first, const QRect &second);
    // Where snapshots go ("Snapshot-<date and time>.png" in it).
    static QString SnapshotFolder();
    static QString SnapshotFileName(const QString &folder, const QDateTime &when);

    bool IsDebugMode() const { return m_debugMode; }
    bool IsSelectorEnabled() const { return m_selector; }
    QWidget *GetSelectedWidget() const { return m_selected; }
    void SelectWidget(QWidget *widget);
    QWidget *GetSelectionFrame() const { return m_selFrame; }
    QWidget *GetRefFrame(int which) const { return which == 1 ? m_refFrame1 : m_refFrame2; }
    QLabel *GetRefLabel(int which) const { return which == 1 ? m_refLabel1 : m_refLabel2; }
    QLabel *GetDiffLabel() const { return m_diffLabel; }
    QComboBox *GetChildrenCombo() const { return m_children; }
    ChildrenDialog *GetChildrenDialog() const { return m_childrenDialog; }
    QMap<QString, int> GetClassCounts() const { return m_classCounts; }
    QLineEdit *GetGeometryField(int which) const;
    QLineEdit *GetObjNameField() const { return m_objName; }
    QLineEdit *GetStyleSheetField() const { return m_styleSheet; }
    QString GetLastSnapshot() const { return m_lastSnapshot; }

public slots:
    void SlotGeometryChanged();
    void SlotStylesheetChanged();
    void SlotEnableSelector(bool blChecked);
    void SlotSetVisible(bool blChecked);
    void SlotObjNameChanged();
    void SlotSelectChild(int index);
    void SlotListChildren();
    void SlotSelectParent();
    void SlotTakeSnapshot();
    void SlotSetRefWidget1();
    void SlotSetRefWidget2();

private:
    void InitUI();
    void InitKit();
    void RegSignal();
    void UpdateSelElement();
    void UpdateSelWidget();
    void UpdateInfo();
    void UpdateRefWidget(QLabel *label, QWidget *frame);
    void UpdateRefWidgetGeoDiff();
    void PlaceFrame(QWidget *frame, QWidget *over);
    static QString Caption(QObject *object);

    bool m_debugMode = false;
    bool m_selector = true;
    QPointer<QWidget> m_selected;
    QWidget *m_selFrame = nullptr;
    QWidget *m_refFrame1 = nullptr;
    QWidget *m_refFrame2 = nullptr;
    QList<QPointer<QWidget>> m_childList;
    QMap<QString, int> m_classCounts;
    ChildrenDialog *m_childrenDialog = nullptr;
    QCheckBox *m_selectorBox = nullptr;
    QCheckBox *m_visibleBox = nullptr;
    QLineEdit *m_x = nullptr;
    QLineEdit *m_y = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLabel *m_className = nullptr;
    QLineEdit *m_objName = nullptr;
    QLineEdit *m_styleSheet = nullptr;
    QComboBox *m_children = nullptr;
    QPushButton *m_count = nullptr;
    QPushButton *m_parent = nullptr;
    QPushButton *m_snapshot = nullptr;
    QPushButton *m_ref1 = nullptr;
    QPushButton *m_ref2 = nullptr;
    QLabel *m_refLabel1 = nullptr;
    QLabel *m_refLabel2 = nullptr;
    QLabel *m_diffLabel = nullptr;
    QString m_lastSnapshot;
};
