// The apps gallery's snapshot editor, eight windows side by side: a picture at zoom 0 and
// zoomed in, a selection band being dragged, after a blur and a mask, rotated, dirty with the
// reset button shown, and the two empty panels ("No snapshots." from a list, "This item no
// longer exists." for one snapshot).

#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"

namespace SnapshotEditorSectionFile {

// Sets eight live editors into a four-by-two grid and drives them with made-up input until each
// shows a different state. Scene paints the picture that six of them load; Wheel and Mouse send
// events straight to a widget, and Drag chains mouse events at points that At works out from the
// picture's place in the editor. EditorStates builds the grid at once but leaves the pictures and
// gestures to a zero timer, and within it loads the pictures first, because the points depend on
// them.
QImage Scene(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(120, 170, 220));
    sky.setColorAt(1, QColor(230, 220, 190));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 3), QColor(90, 110, 80));
    painter.fillRect(QRect(size.width() / 5, size.height() / 3, size.width() / 4, size.height() / 2),
                     QColor(150, 70, 50));
    painter.fillRect(QRect(size.width() / 2, size.height() / 2, size.width() / 6, size.height() / 4),
                     QColor(40, 60, 120));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 10);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size.width(), size.height() / 4), Qt::AlignCenter,
                     QStringLiteral("Loading dock"));
    return image;
}

void Wheel(QWidget *widget, int notches)
{
    const QPoint at = widget->rect().center();
    // One notch is 120 units of angle delta, so six notches send a single event of 720; a negative
    // count turns the other way.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

void Mouse(QWidget *widget, QEvent::Type type, const QPoint &at)
{
    // On a release the left button is the cause but is no longer held, so the held set is empty.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

QPoint At(SnapshotEditorWidget *editor, double fx, double fy)
{
    // Fractions are of the picture, not the widget: with a left edge of 20 and a width of 600, 0.3
    // gives 200. The bounds are read anew for each point.
    const QRect bounds = editor->GetPictureBounds();
    return QPoint(bounds.left() + int(bounds.width() * fx), bounds.top() + int(bounds.height() * fy));
}

void Drag(SnapshotEditorWidget *editor, double x0, double y0, double x1, double y1, bool release)
{
    Mouse(editor, QEvent::MouseButtonPress, At(editor, x0, y0));
    Mouse(editor, QEvent::MouseMove, At(editor, x1, y1));
    // Without the release the editor stays in the middle of the drag, with its band on show.
    if (release) {
        Mouse(editor, QEvent::MouseButtonRelease, At(editor, x1, y1));
    }
}

QWidget *EditorStates(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SnapshotSetting::CreateInstance();
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(80, QLatin1Char('0')));
    auto *page = new QWidget(parent);
    page->setMinimumSize(4 * 660, 2 * 580);
    auto *grid = new QGridLayout(page);
    const QStringList names{QStringLiteral("zoom 0"),      QStringLiteral("zoomed in"),
                            QStringLiteral("selecting"),   QStringLiteral("blur and mask"),
                            QStringLiteral("rotated"),     QStringLiteral("dirty, reset"),
                            QStringLiteral("empty: list"), QStringLiteral("empty: one snapshot")};
    QList<SnapshotEditorWidget *> editors;
    for (int i = 0; i < names.size(); ++i) {
        auto *cell = new QWidget(page);
        auto *column = new QVBoxLayout(cell);
        column->addWidget(new QLabel(names.at(i), cell));
        auto *editor = new SnapshotEditorWidget(0, nullptr);
        editor->setParent(cell, Qt::Widget);
        editor->setFixedSize(640, 520);
        column->addWidget(editor);
        // Fills row by row: index 5 lands in row 1, column 1.
        grid->addWidget(cell, i / 4, i % 4);
        editors << editor;
    }
    // Runs once the event loop turns, after the page has been returned. The list is captured by
    // value because it is local here, and page as context cancels the call if the page, which owns
    // the editors, is gone.
    QTimer::singleShot(0, page, [editors] {
        const QImage scene = Scene(QSize(1920, 1080));
        for (int i = 0; i < editors.size(); ++i) {
            SnapshotEditorWidget *editor = editors.at(i);
            editor->show();
            if (i >= 6) {
                editor->SetNoNavigate(i == 7);
                editor->SlotUpdate(SNAPSHOT_ACTION_DELETE_ALL, Json::Value(Json::objectValue));
                editor->RetranslateUi();
                continue;
            }
            // SetContent takes a pointer to a non-const image, so a copy for each editor keeps one
            // from changing the picture of the next.
            QImage copy = scene;
            editor->SetSnapshotId(100 + i);
            editor->SetContent(&copy, QStringLiteral("Loading dock"), QStringLiteral("2026/03/09 10:24:05"));
        }
        Wheel(editors.at(1), 6);
        // The tool is picked before the drag that uses it. This drag is left unreleased, while
        // those on editors 3 and 5 are finished.
        editors.at(2)->SlotBlurImage();
        Drag(editors.at(2), 0.3, 0.3, 0.7, 0.65, false);
        editors.at(3)->SlotBlurImage();
        Drag(editors.at(3), 0.15, 0.35, 0.45, 0.8, true);
        editors.at(3)->SlotMaskImage();
        Drag(editors.at(3), 0.55, 0.5, 0.7, 0.75, true);
        editors.at(4)->SlotRotateRight();
        editors.at(5)->SlotMaskImage();
        Drag(editors.at(5), 0.1, 0.1, 0.3, 0.25, true);
        editors.at(5)->SlotMaskImage();
    });
    return page;
}

}  // namespace SnapshotEditorSectionFile

static const GallerySection kSnapshotEditor(QStringLiteral("Snapshot editor"),
                                            &SnapshotEditorSectionFile::EditorStates);
