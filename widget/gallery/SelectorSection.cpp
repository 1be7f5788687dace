#include "SelectorSection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>
#include <QVBoxLayout>

#include "GalleryBoxes.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/selector/BorvDialog.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/selector/BorvTaskbarButton.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/selector/BorvUnsupportLabel.h"
#include "widget/selector/CameraDelegate.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/selector/SourceDelegate.h"
#include "widget/selector/TreeComboBoxListWidget.h"

namespace SelectorSectionFile {

constexpr int kBoxWidth = 220;
constexpr int kCellHeight = 300;

void Fill(BorvTreeComboBox *box)
{
    box->AddItem(QStringLiteral("Server"), QVariant(0), false, true);
    box->AddItem(QStringLiteral("All Servers"), QVariant(1));
    box->AddItem(QStringLiteral("Local Host"), QVariant(2));
    box->AddItem(QStringLiteral("Lobby NVR"), QVariant(3));
    box->AddItem(QStringLiteral("Camera Group"), QVariant(0), false, true);
    box->AddItem(QStringLiteral("All Groups"), QVariant(4));
    box->AddItem(QStringLiteral("Dock"), QVariant(5));
    box->AddItem(QStringLiteral("Entrances"), QVariant(6));
}

// A cell holding a selector at its top; with open, its pop-up list is shown in place under the
// box (the gallery's page is grabbed, so a floating list would not be in the picture).
QWidget *ComboCell(const QString &caption, BorvTreeComboBox *box, QWidget *cell, bool open)
{
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GalleryCaption(caption, cell));
    auto *area = new QWidget(cell);
    area->setFixedSize(kBoxWidth + 20, kCellHeight);
    layout->addWidget(area);
    box->setParent(area);
    box->SetGeometry(QRect(0, 0, kBoxWidth, box->height()));
    if (open) {
        box->SlotPressed();
        TreeComboBoxListWidget *list = box->GetListWidget();
        const QSize size = list->size();
        list->setParent(area);
        list->setFixedSize(size);
        list->move(0, box->height() + 8);
        list->show();
    }
    return cell;
}

BorvTaskbarButton *TaskbarButton(QWidget *strip, int x, const QString &text, bool selected, bool enabled)
{
    auto *button = new BorvTaskbarButton(strip, selected);
    button->setText(text);
    button->setEnabled(enabled);
    button->setGeometry(x, 8, 110, 28);
    return button;
}

// The overlays are full-screen windows of their own; the page shows them painted small: the
// loading mask with its spinner, and the shadow mask with a content panel over its frame.
QWidget *OverlayPictures(QWidget *parent)
{
    const QSize size(320, 180);
    BorvDialog::InitDialog(BorvDialog::DIALOG_LOADING_MASK);
    BorvDialog *loading = BorvDialog::GetDialog(BorvDialog::DIALOG_LOADING_MASK);
    loading->setWindowState(Qt::WindowNoState);
    loading->resize(size);
    BorvDialog::GetSpinnerLabel()->move(size.width() / 2 - 8, size.height() / 2 - 8);

    BorvDialog::InitDialogs();
    BorvDialog *shadowMask = BorvDialog::GetDialog(BorvDialog::DIALOG_SHADOW_MASK);
    shadowMask->setWindowState(Qt::WindowNoState);
    shadowMask->resize(size);
    const QRect contentRect(70, 40, 180, 100);
    BorvDialog::RaiseShadowDlg(contentRect);
    QWidget content;
    content.resize(contentRect.size());
    content.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    content.setAttribute(Qt::WA_StyledBackground);
    QLabel text(QStringLiteral("Content widget"), &content);
    text.move(40, 40);
    QPixmap waiting = shadowMask->grab();
    {
        QPainter painter(&waiting);
        painter.drawPixmap(contentRect.topLeft(), content.grab());
    }

    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QPixmap &picture : {loading->grab(), waiting}) {
        auto *label = new QLabel(row);
        label->setPixmap(picture);
        layout->addWidget(label);
    }
    layout->addStretch();
    BorvDialog::FreeDialogs();
    return row;
}

}  // namespace SelectorSectionFile

using namespace SelectorSectionFile;

QWidget *SelectorSection(QWidget *parent)
{
    QGroupBox *section = GalleryBox(
        QStringLiteral("Tree combo box, taskbar-style button, unsupported label, dark row delegates"),
        parent);
    auto *column = new QVBoxLayout(section);

    auto *combos = new QHBoxLayout;
    auto *closed = new BorvTreeComboBox(section);
    closed->SetUsedTree(true, false);
    Fill(closed);
    closed->Revert();
    combos->addWidget(ComboCell(QStringLiteral("closed"), closed, new QWidget(section), false));

    auto *grouped = new BorvTreeComboBox(section);
    grouped->SetUsedTree(true, false);
    Fill(grouped);
    grouped->SetCurrentIndex(6);
    combos->addWidget(ComboCell(QStringLiteral("open, grouped"), grouped, new QWidget(section), true));

    auto *folded = new BorvTreeComboBox(section);
    folded->SetUsedTree(true, true);
    Fill(folded);
    folded->Revert();
    combos->addWidget(
        ComboCell(QStringLiteral("collapsible, one group folded"), folded, new QWidget(section), true));
    // Fold the first group the way a press on its header does, once the page is laid out.
    QMetaObject::invokeMethod(
        section,
        [folded]() {
            QListWidget *list = folded->GetListWidget();
            const QPoint centre = list->visualItemRect(list->item(0)).center();
            QMouseEvent press(QEvent::MouseButtonPress, centre, list->viewport()->mapToGlobal(centre),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            folded->HandleEvent(list->viewport(), &press);
        },
        Qt::QueuedConnection);

    auto *filtered = new BorvEditableTreeComboBox(section);
    filtered->SetUsedTree(true, false);
    Fill(filtered);
    combos->addWidget(
        ComboCell(QStringLiteral("editable, filtered by \"al\""), filtered, new QWidget(section), true));
    filtered->GetLineEdit()->setText(QStringLiteral("al"));
    filtered->UpdateVisibleItems(QStringLiteral("al"));
    column->addLayout(combos);

    column->addWidget(GalleryCaption(QStringLiteral("taskbar-style buttons: selected, unselected, hovered, "
                                                    "disabled selected"),
                                     section));
    auto *strip = new QWidget(section);
    strip->setFixedSize(500, 44);
    strip->setStyleSheet(QStringLiteral("background: #1E2A33;"));
    strip->setAttribute(Qt::WA_StyledBackground);
    TaskbarButton(strip, 8, QStringLiteral("Live View"), true, true);
    TaskbarButton(strip, 128, QStringLiteral("Recording"), false, true);
    BorvTaskbarButton *hovered = TaskbarButton(strip, 248, QStringLiteral("Timeline"), false, true);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(hovered, &enter);
    TaskbarButton(strip, 368, QStringLiteral("Cameras"), true, false);
    column->addWidget(strip);

    column->addWidget(
        GalleryCaption(QStringLiteral("unsupported-content labels: video, item type, layout"), section));
    auto *labels = new QHBoxLayout;
    for (UNSUPPORT_HINT_TYPE type : {UNSUPPORT_VIDEO, UNSUPPORT_ITEM_TYPE, UNSUPPORT_LAYOUT}) {
        auto *holder = new QWidget(section);
        holder->setFixedSize(260, 90);
        auto *label = new BorvUnsupportLabel(holder, QRect(0, 0, 260, 90));
        label->SetUnsupportType(type);
        label->show();
        labels->addWidget(holder);
    }
    labels->addStretch();
    column->addLayout(labels);

    column->addWidget(
        GalleryCaption(QStringLiteral("dark rows: sources (titles bold) and cameras"), section));
    auto *rows = new QHBoxLayout;
    auto *sourceModel = new QStringListModel({"Servers", "Local Host", "Lobby NVR", "Camera Groups",
                                              "Entrances", "A very long source name that elides"},
                                             section);
    auto *sources = new QListView(section);
    sources->setModel(sourceModel);
    auto *sourceDelegate = new SourceDelegate(sources);
    sourceDelegate->SetTitleIndex({0, 3});
    sources->setItemDelegate(sourceDelegate);
    sources->setFixedSize(200, 150);
    rows->addWidget(sources);
    auto *cameraModel =
        new QStringListModel({"Lobby", "Parking Lot", "Gate", "Loading dock north entrance"}, section);
    auto *cameras = new QListView(section);
    cameras->setModel(cameraModel);
    cameras->setItemDelegate(new CameraDelegate(cameras));
    cameras->setFixedSize(160, 150);
    rows->addWidget(cameras);
    rows->addStretch();
    column->addLayout(rows);

    column->addWidget(GalleryCaption(
        QStringLiteral("loading mask and wait dialog (full-screen windows, drawn small)"), section));
    column->addWidget(OverlayPictures(section));
    return section;
}
