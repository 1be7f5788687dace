/*
 * Inspects the widgets of the running program from a floating panel: it picks the widget under the
 * pointer, shows its place, names, style sheet, parent and children, and writes edits back to it.
 * HandleEvent turns mouse moves, left releases and shortcut keys into actions, and the slots do so
 * for the panel's own controls. Each choice ends in SelectWidget, which stores m_selected, lays a
 * coloured frame over it and refills the fields. Two more frames mark reference widgets, and the
 * distance between them is shown as text.
 */
#include "widget/debugtool/BorvDebugWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "platform/KnownFolders.h"
#include "widget/debugtool/ChildrenDialog.h"
#include "widget/debugtool/DebugToolKeys.h"

namespace BorvDebugWidgetFile {

// The frame lies over other widgets, so it lets mouse events through to them. A plain QWidget
// paints the background and border of a style sheet only with WA_StyledBackground set.
QWidget *MakeFrame(QWidget *parent, const QString &sheet)
{
    auto *frame = new QWidget(parent);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(sheet);
    frame->hide();
    return frame;
}

QLineEdit *MakeIntField(QWidget *parent, int low, int high)
{
    auto *field = new QLineEdit(parent);
    // The field owns its validator. QLineEdit emits editingFinished only for text the validator
    // accepts, so an unfinished or out-of-range number does not start SlotGeometryChanged. Text
    // set from code is not held to the range.
    field->setValidator(new QIntValidator(low, high, field));
    return field;
}

// Describes one axis; firstPos must be the smaller position. From 10 with size 100 to 30, the
// distance 20 is less than the size, so the second starts inside the first: padding 20 (30 - 10).
// From 10 with size 50 to 80 it starts beyond: spacing 20 (80 - 10 - 50). Spans that just touch
// give spacing 0.
QString Line(const char *padding, const char *spacing, int firstPos, int firstSize, int secondPos)
{
    const int d = secondPos - firstPos;
    if (d < firstSize) {
        return QString::fromLatin1(padding).arg(d).arg(secondPos).arg(firstPos);
    }
    return QString::fromLatin1(spacing).arg(d - firstSize).arg(secondPos).arg(firstPos).arg(firstSize);
}

}  // namespace BorvDebugWidgetFile

BorvDebugWidget::BorvDebugWidget(QWidget *parent) : BorvFloatable(parent)
{
    using namespace BorvDebugWidgetFile;
    // The frames are children of the panel's parent and not of the panel, so they can lie over
    // widgets outside it and stay when the panel hides.
    m_selFrame = MakeFrame(parent, QStringLiteral("QWidget{background-color: rgba(0, 108, 190, 60); "
                                                  "border: 2px solid rgb(0, 108, 190);}"));
    m_refFrame1 = MakeFrame(parent, QStringLiteral("background-color: rgba(200, 38, 200, 60); "
                                                   "border: 2px solid rgb(200, 38, 200);"));
    m_refFrame2 = MakeFrame(parent, QStringLiteral("background-color: rgba(30, 208, 200, 60); "
                                                   "border: 2px solid rgb(30, 208, 200);"));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowTitle(QStringLiteral("UI inspection (Ctrl+Alt+F9 on/off, F10 selector, F11 selector box, F12 snapshot)"));
    InitUI();
    InitKit();
    RegSignal();
    hide();
}

QLineEdit *BorvDebugWidget::GetGeometryField(int which) const
{
    switch (which) {
    case 0: return m_x;
    case 1: return m_y;
    case 2: return m_width;
    default: return m_height;
    }
}

void BorvDebugWidget::InitUI()
{
    using namespace BorvDebugWidgetFile;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("DebugWidgetContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    // The rule picks the content widget by its object name, so the white background does not
    // spread to the controls inside it.
    setStyleSheet(QStringLiteral("QWidget#DebugWidgetContent{background: white;}"));
    outer->addWidget(content);
    auto *grid = new QGridLayout(content);
    grid->setColumnMinimumWidth(0, 100);
    grid->setColumnMinimumWidth(1, 250);
    grid->setColumnStretch(1, 1);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(3);
    m_selectorBox = new QCheckBox(QStringLiteral("Selector Enabled"), content);
    m_selectorBox->setChecked(true);
    // A click on the box leaves the focus where it is. A field that lost the focus would emit
    // editingFinished and write its text to the selected widget.
    m_selectorBox->setFocusPolicy(Qt::NoFocus);
    m_visibleBox = new QCheckBox(QStringLiteral("Item Visible"), content);
    m_visibleBox->setChecked(true);
    m_visibleBox->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_selectorBox, 0, 0, 1, 2);
    grid->addWidget(m_visibleBox, 1, 0, 1, 2);
    m_x = MakeIntField(content, -100, 2000);
    m_y = MakeIntField(content, -100, 2000);
    m_width = MakeIntField(content, 0, 2000);
    m_height = MakeIntField(content, 0, 2000);
    const QList<QPair<QString, QWidget *>> rows = {{QStringLiteral("X:"), m_x},
                                                   {QStringLiteral("Y:"), m_y},
                                                   {QStringLiteral("Width:"), m_width},
                                                   {QStringLiteral("Height:"), m_height}};
    // The four fields take rows 2 to 5. The rows after them are numbered by hand from 6, so
    // another entry in the list means moving those down.
    int row = 2;
    for (const auto &entry : rows) {
        grid->addWidget(new QLabel(entry.first, content), row, 0);
        grid->addWidget(entry.second, row++, 1);
    }
    m_className = new QLabel(content);
    grid->addWidget(new QLabel(QStringLiteral("ClassName:"), content), 6, 0);
    grid->addWidget(m_className, 6, 1);
    m_objName = new QLineEdit(content);
    grid->addWidget(new QLabel(QStringLiteral("ObjName:"), content), 7, 0);
    grid->addWidget(m_objName, 7, 1);
    m_styleSheet = new QLineEdit(content);
    grid->addWidget(new QLabel(QStringLiteral("Stylesheet:"), content), 8, 0);
    grid->addWidget(m_styleSheet, 8, 1);
    auto *childRow = new QHBoxLayout;
    childRow->setContentsMargins(0, 0, 0, 0);
    m_children = new QComboBox(content);
    // The pop-up's view is made now: made lazily it would be made inside HandleEvent.
    m_children->view();
    m_children->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_count = new QPushButton(QStringLiteral("Count"), content);
    childRow->addWidget(m_children, 1);
    childRow->addWidget(m_count);
    grid->addWidget(new QLabel(QStringLiteral("Children:"), content), 9, 0);
    grid->addLayout(childRow, 9, 1);
    m_parent = new QPushButton(content);
    m_parent->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral("Parent:"), content), 10, 0);
    grid->addWidget(m_parent, 10, 1);
    m_snapshot = new QPushButton(QStringLiteral("Take snapshot (Ctrl+Alt+F12)"), content);
    m_snapshot->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral("Snapshot:"), content), 11, 0);
    grid->addWidget(m_snapshot, 11, 1);
    grid->addWidget(new QLabel(QStringLiteral("-- UI measurement --"), content), 12, 0, 1, 2, Qt::AlignCenter);
    m_ref1 = new QPushButton(QStringLiteral("Set reference"), content);
    m_ref1->setStyleSheet(QStringLiteral("background-color: rgba(200, 38, 200, 60);"));
    m_ref2 = new QPushButton(QStringLiteral("Set reference"), content);
    m_ref2->setStyleSheet(QStringLiteral("background-color: rgba(30, 208, 200, 60);"));
    m_refLabel1 = new QLabel(content);
    m_refLabel2 = new QLabel(content);
    grid->addWidget(m_ref1, 13, 0);
    grid->addWidget(m_refLabel1, 13, 1);
    grid->addWidget(m_ref2, 14, 0);
    grid->addWidget(m_refLabel2, 14, 1);
    m_diffLabel = new QLabel(content);
    m_diffLabel->setFixedHeight(30);
    m_diffLabel->setWordWrap(true);
    grid->addWidget(new QLabel(QStringLiteral("X Y difference:"), content), 15, 0);
    grid->addWidget(m_diffLabel, 15, 1);
}

void BorvDebugWidget::InitKit()
{
    m_childrenDialog = new ChildrenDialog(parentWidget());
}

void BorvDebugWidget::RegSignal()
{
    // clicked comes from the user and not from setChecked(), so UpdateInfo and HandleEvent can set
    // the boxes without hiding a widget or switching the selector through the slots.
    connect(m_selectorBox, &QCheckBox::clicked, this, &BorvDebugWidget::SlotEnableSelector);
    connect(m_visibleBox, &QCheckBox::clicked, this, &BorvDebugWidget::SlotSetVisible);
    for (QLineEdit *field : {m_x, m_y, m_width, m_height}) {
        connect(field, &QLineEdit::editingFinished, this, &BorvDebugWidget::SlotGeometryChanged);
    }
    connect(m_objName, &QLineEdit::editingFinished, this, &BorvDebugWidget::SlotObjNameChanged);
    connect(m_styleSheet, &QLineEdit::editingFinished, this, &BorvDebugWidget::SlotStylesheetChanged);
    connect(m_children, qOverload<int>(&QComboBox::currentIndexChanged), this, &BorvDebugWidget::SlotSelectChild);
    connect(m_count, &QPushButton::clicked, this, &BorvDebugWidget::SlotListChildren);
    connect(m_parent, &QPushButton::clicked, this, &BorvDebugWidget::SlotSelectParent);
    connect(m_snapshot, &QPushButton::clicked, this, &BorvDebugWidget::SlotTakeSnapshot);
    connect(m_ref1, &QPushButton::clicked, this, &BorvDebugWidget::SlotSetRefWidget1);
    connect(m_ref2, &QPushButton::clicked, this, &BorvDebugWidget::SlotSetRefWidget2);
}

void BorvDebugWidget::Reposition()
{
    move(30, 30);
}

// Answers true for the debug-mode, selector and snapshot keys and false on every other path, the
// selector-box key included. Without debug logging for the tool's category it does nothing, so the
// shortcuts are dead too.
bool BorvDebugWidget::HandleEvent(QEvent *event)
{
    using namespace DebugToolKeys;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && type != QEvent::KeyPress) {
        return false;
    }
    if (!VTRY_LOG_ENABLED(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG)) {
        return false;
    }
    const QPoint cursor = QCursor::pos();
    // geometry() counts from the parent, so the corner is mapped to global coordinates before it
    // is compared with the cursor. While the pointer is over the visible panel, or the list of
    // children is open, nothing is handled, keys included; otherwise using the panel would change
    // the selection it shows.
    const QRect frame(parentWidget() ? parentWidget()->mapToGlobal(geometry().topLeft()) : pos(), size());
    if ((isVisible() && frame.contains(cursor)) || m_children->view()->isVisible()) {
        return false;
    }
    switch (type) {
    case QEvent::MouseMove:
        if (isVisible() && m_selector) {
            UpdateSelElement();
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (underMouse()) {
                return false;
            }
            // With the panel visible, a left release picks the widget under the pointer whether or
            // not the selector is on. The selector is then switched off, so the choice holds while
            // the pointer travels back to the panel.
            if (isVisible()) {
                UpdateSelElement();
            }
            m_selector = false;
            m_selectorBox->setChecked(false);
        }
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsKeyPress(key, kInspectDebugModeKey)) {
            m_debugMode = !m_debugMode;
            setVisible(m_debugMode);
            raise();
            m_selFrame->setVisible(m_debugMode);
            return true;
        }
        if (IsKeyPress(key, kInspectSelectorKey)) {
            m_selector = !m_selector;
            m_debugMode = true;
            show();
            raise();
            m_selFrame->show();
            return true;
        }
        if (IsKeyPress(key, kInspectSelectorCheckKey)) {
            // setChecked does not run SlotEnableSelector, so the flag and the frame are brought in
            // line by hand.
            m_selectorBox->setChecked(!m_selectorBox->isChecked());
            m_selector = m_selectorBox->isChecked();
            m_selFrame->setVisible(m_selector);
            return false;
        }
        if (IsKeyPress(key, kInspectSnapshotKey)) {
            // The key counts as used even while the panel is hidden, though no picture is taken
            // then.
            if (isVisible()) {
                SlotTakeSnapshot();
            }
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void BorvDebugWidget::UpdateSelElement()
{
    // The frame covers the selected widget, so it goes to the bottom while widgetAt looks and
    // returns to the top afterwards. A null answer means that no widget of this application is
    // under the pointer. That and the same widget again are passed over, which spares refilling
    // the fields on each mouse move.
    m_selFrame->lower();
    QWidget *found = QApplication::widgetAt(QCursor::pos());
    m_selFrame->raise();
    if (found && found != m_selected) {
        SelectWidget(found);
    }
}

void BorvDebugWidget::SelectWidget(QWidget *widget)
{
    m_selected = widget;
    UpdateSelWidget();
    UpdateInfo();
}

// The widget's position counts from its own parent, while the frame moves in the host's
// coordinates, so the corner goes by way of global ones. With the host at (100, 100), the widget's
// parent at (150, 120) and the widget at (10, 5) inside it, the global corner is (160, 125) and
// the frame goes to (60, 25).
void BorvDebugWidget::PlaceFrame(QWidget *frame, QWidget *over)
{
    QWidget *host = parentWidget();
    frame->resize(over->size());
    QPoint topLeft = over->pos();
    if (over->parentWidget() && host) {
        topLeft = host->mapFromGlobal(over->parentWidget()->mapToGlobal(over->pos()));
    }
    frame->move(topLeft);
}

void BorvDebugWidget::UpdateSelWidget()
{
    if (m_selected) {
        PlaceFrame(m_selFrame, m_selected);
    }
}

QString BorvDebugWidget::Caption(QObject *object)
{
    // This is the nearest class declared with Q_OBJECT, so a subclass without it shows under its
    // base's name. A button named ok reads "QPushButton - ok".
    QString text = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty()) {
        text += QStringLiteral(" - ") + object->objectName();
    }
    return text;
}

void BorvDebugWidget::UpdateInfo()
{
    if (!m_selected) {
        return;
    }
    QWidget *w = m_selected;
    m_visibleBox->setChecked(w->isVisible());
    m_x->setText(QString::number(w->x()));
    m_y->setText(QString::number(w->y()));
    m_width->setText(QString::number(w->width()));
    m_height->setText(QString::number(w->height()));
    m_className->setText(QString::fromLatin1(w->metaObject()->className()));
    m_objName->setText(w->objectName());
    m_styleSheet->setText(w->styleSheet());
    {
        // Emptying the box changes its index, and blocking keeps that from calling
        // SlotSelectChild. The block ends with the braces, so the entries added below do signal.
        QSignalBlocker block(m_children);
        m_children->clear();
    }
    m_childList.clear();
    m_classCounts.clear();
    for (QObject *child : w->children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (!childWidget) {
            continue;
        }
        // Inserting into the empty box makes the placeholder current and calls SlotSelectChild(0),
        // which returns because m_childList is still empty. Appending to the list first would
        // select the child instead. The first child is then stored twice to keep the indexes
        // equal: children A and B give the entries placeholder, A, B and the list A, A, B.
        if (m_childList.isEmpty()) {
            // Entry 0 stays on the placeholder: refilling the combo moves no selection.
            m_children->insertItem(0, QStringLiteral("==Dummy=="));
            m_childList.append(childWidget);
        }
        m_classCounts[QString::fromLatin1(childWidget->metaObject()->className())] += 1;
        m_childList.append(childWidget);
        m_children->addItem(Caption(childWidget));
    }
    m_parent->setText(w->parentWidget() ? Caption(w->parentWidget()) : QString());
}

void BorvDebugWidget::SlotSelectChild(int index)
{
    if (index < 0 || index >= m_childList.size() || !m_childList[index]) {
        return;
    }
    SelectWidget(m_childList[index]);
}

void BorvDebugWidget::SlotSelectParent()
{
    // A window has no parent widget, so the climb ends there.
    if (m_selected && m_selected->parentWidget()) {
        SelectWidget(m_selected->parentWidget());
    }
}

void BorvDebugWidget::SlotGeometryChanged()
{
    if (!m_selected) {
        return;
    }
    // The position counts from the widget's parent. All four fields are written together,
    // whichever was edited. A widget placed by a layout is put back at the next layout pass.
    m_selected->setGeometry(m_x->text().toInt(), m_y->text().toInt(), m_width->text().toInt(),
                            m_height->text().toInt());
    UpdateSelWidget();
}

void BorvDebugWidget::SlotObjNameChanged()
{
    if (m_selected) {
        m_selected->setObjectName(m_objName->text());
    }
}

void BorvDebugWidget::SlotStylesheetChanged()
{
    if (m_selected) {
        // Replaces the widget's own sheet only; those of its parents and of the application still
        // apply. Empty text removes it.
        m_selected->setStyleSheet(m_styleSheet->text());
    }
}

void BorvDebugWidget::SlotSetVisible(bool blChecked)
{
    if (!m_selected) {
        return;
    }
    if (blChecked) {
        m_selected->raise();
        m_selected->show();
    } else {
        m_selected->hide();
    }
}

void BorvDebugWidget::SlotEnableSelector(bool blChecked)
{
    m_selector = blChecked;
    m_selFrame->setVisible(blChecked);
}

void BorvDebugWidget::SlotListChildren()
{
    // The counts date from the last UpdateInfo, so children made since then are not in them.
    m_childrenDialog->SetText(m_classCounts, 0);
    m_childrenDialog->show();
}

// Works as a toggle, with the label's text as its memory: setting the same place and size again
// clears the reference. Place and size are compared, not the widget, so another widget with the
// same four numbers clears it too.
void BorvDebugWidget::UpdateRefWidget(QLabel *label, QWidget *frame)
{
    if (!m_selected) {
        return;
    }
    const QPoint global = m_selected->mapToGlobal(QPoint(0, 0));
    const QString text = QStringLiteral("X:%1, Y:%2, W:%3, H:%4")
                             .arg(global.x())
                             .arg(global.y())
                             .arg(m_selected->width())
                             .arg(m_selected->height());
    if (label->text() == text) {
        label->clear();
        frame->hide();
    } else {
        label->setText(text);
        frame->show();
        frame->raise();
        PlaceFrame(frame, m_selected);
    }
    // Comes last, as the difference is read from the frame just placed and from whether the labels
    // are empty.
    UpdateRefWidgetGeoDiff();
}

void BorvDebugWidget::SlotSetRefWidget1()
{
    UpdateRefWidget(m_refLabel1, m_refFrame1);
}

void BorvDebugWidget::SlotSetRefWidget2()
{
    UpdateRefWidget(m_refLabel2, m_refFrame2);
}

// On each axis the rectangle with the smaller position goes first, so the order of the arguments
// does not matter. One at (10, 10) of 100 by 50 and one at (30, 80) give "X padding: 20 (30 - 10)"
// and "Y spacing: 20 (80 - 10 - 50)". An axis with equal positions gets no line.
QString BorvDebugWidget::GeoDiffText(const QRect &r1, const QRect &r2)
{
    using namespace BorvDebugWidgetFile;
    QString text;
    if (r1.x() != r2.x()) {
        const QRect &first = r1.x() < r2.x() ? r1 : r2;
        const QRect &second = r1.x() < r2.x() ? r2 : r1;
        text += Line("X padding: %1 (%2 - %3)", "X spacing: %1 (%2 - %3 - %4)", first.x(), first.width(),
                     second.x()) +
                QLatin1Char('\n');
    }
    if (r1.y() != r2.y()) {
        const QRect &first = r1.y() < r2.y() ? r1 : r2;
        const QRect &second = r1.y() < r2.y() ? r2 : r1;
        text += Line("Y padding: %1 (%2 - %3)", "Y spacing: %1 (%2 - %3 - %4)", first.y(), first.height(),
                     second.y());
    }
    return text;
}

void BorvDebugWidget::UpdateRefWidgetGeoDiff()
{
    if (m_refLabel1->text().isEmpty() || m_refLabel2->text().isEmpty()) {
        m_diffLabel->clear();
        return;
    }
    // Measured on the frames and not on the widgets, so the result holds for the places the
    // widgets had when they were set, even if they have moved or gone since.
    const QRect r1(m_refFrame1->mapToGlobal(QPoint(0, 0)), m_refFrame1->size());
    const QRect r2(m_refFrame2->mapToGlobal(QPoint(0, 0)), m_refFrame2->size());
    m_diffLabel->setText(GeoDiffText(r1, r2));
}

QString BorvDebugWidget::SnapshotFolder()
{
    return KnownFolders::ClientDataFolder();
}

QString BorvDebugWidget::SnapshotFileName(const QString &folder, const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // asprintf reads %s as UTF-8, which qUtf8Printable supplies. Month to seconds have two digits,
    // so names from one folder sort by time. Two pictures taken within a second get the same name.
    return QString::asprintf("%s/%s-%d-%02d-%02d-%02d-%02d-%02d.png", qUtf8Printable(folder), "Snapshot", d.year(),
                             d.month(), d.day(), t.hour(), t.minute(), t.second());
}

void BorvDebugWidget::SlotTakeSnapshot()
{
    // Keeps the panel out of the picture; the show() at the end runs after a failure as well.
    hide();
    QScreen *screen = QGuiApplication::primaryScreen();
    QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    if (picture.isNull() && parentWidget()) {
        // A platform without screen grabs (offscreen) still gets the main dialog's picture.
        picture = parentWidget()->window()->grab();
    }
    const QString folder = SnapshotFolder();
    // Saving a pixmap creates no folders, so the folder has to exist first.
    QDir().mkpath(folder);
    const QString name = SnapshotFileName(folder, QDateTime::currentDateTime());
    if (picture.isNull()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Unable to take snapshot.");
    } else if (!picture.save(name, "PNG")) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Unable to save snapshot %s", qUtf8Printable(name));
    } else {
        // Set only once the file is written, so after a failure it still names the last picture
        // saved.
        m_lastSnapshot = name;
    }
    show();
}
