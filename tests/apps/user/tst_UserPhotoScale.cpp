// The users app's pictures at scale 2, where the 2x skin images are used: the picture of an
// account without a photo covers as many device pixels as its file has (its logical size is
// that of the 1x image), and the account form's photo row draws it unscaled. A list's scaled
// photos go with the list.

#include <QApplication>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/user/PhotoSelector.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListDelegate.h"
#include "apps/user/UserPhotoManager.h"
#include "widget/itemview/BorvListView.h"
#include "core/DpiUtils.h"
#include "platform/ProcessMemory.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"

namespace {

QImage SkinImage(int key, int ratio)
{
    const QString path =
        DpiUtils::GetImageDprReplacedPath(GetSkinInstance()->GetString(SKIN_MODULE::USER, key), ratio);
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The image's pixels alone, whatever ratio it carries.
QImage Pixels(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

class IconPainter : public UserListDelegate
{
public:
    using UserListDelegate::DrawIcon;
    using UserListDelegate::UserListDelegate;
};

}  // namespace

class tst_UserPhotoScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultPhoto_data();
    void defaultPhoto();
    void photoRowDrawsItUnscaled();
    void listRowDrawsItUnscaled();
    void scaledPhotosGoWithTheList();
};

void tst_UserPhotoScale::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QCOMPARE(DpiUtils::GetImageDpr(), 2);
}

void tst_UserPhotoScale::defaultPhoto_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("forEditing");
    QTest::addColumn<int>("iconKey");
    QTest::newRow("normal") << 1 << false << int(SKIN_USER::DEFAULT_ICON);
    QTest::newRow("normal, editing") << 1 << true << int(SKIN_USER::EDIT_ICON);
    QTest::newRow("disabled") << 2 << false << int(SKIN_USER::DISABLED_ICON);
}

void tst_UserPhotoScale::defaultPhoto()
{
    QFETCH(int, status);
    QFETCH(bool, forEditing);
    QFETCH(int, iconKey);
    const QPixmap photo = UserController::DefaultAccountPhoto(status, forEditing);
    QVERIFY(!photo.isNull());
    const QImage single = SkinImage(iconKey, 1);
    const QImage twice = SkinImage(iconKey, 2);
    QCOMPARE(twice.size(), single.size() * 2);
    QCOMPARE(photo.devicePixelRatio(), 2.0);
    QCOMPARE(LogicalSize(photo), single.size());
    QCOMPARE(Pixels(photo.toImage()), twice);
}

// The editing picture fits the photo box: it is framed at its logical size, and the device
// pixels inside the frame are the 2x file's, not a scaled copy.
void tst_UserPhotoScale::photoRowDrawsItUnscaled()
{
    PhotoSelector selector(nullptr, QSize(120, 90), nullptr);
    selector.ShowPhoto(UserController::DefaultAccountPhoto(1, true));
    const QImage twice = SkinImage(SKIN_USER::EDIT_ICON, 2);
    const QSize logical = twice.size() / 2;
    QLabel *label = selector.GetPhotoLabel();
    QCOMPARE(label->size(), logical + QSize(2, 2));
    const QPixmap *shown = label->pixmap();
    QVERIFY(shown);
    QCOMPARE(shown->devicePixelRatio(), 2.0);
    QCOMPARE(shown->size(), (logical + QSize(2, 2)) * 2);
    // The frame is drawn on the label's outer logical pixels; its right and bottom lines reach
    // one device pixel into the picture, so the picture is compared without its last column and row.
    const QRect picture(QPoint(0, 0), twice.size() - QSize(1, 1));
    const QImage inside = Pixels(shown->toImage().copy(picture.translated(2, 2)));
    const QImage background = [&] {
        QImage canvas(twice.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
        QPainter painter(&canvas);
        painter.drawImage(0, 0, twice);
        return canvas.copy(picture);
    }();
    QCOMPARE(inside, background);
}

// A row of an account without a photo: the default picture sits at its own logical size in the
// middle of the row's picture area, its device pixels those of the 2x file.
void tst_UserPhotoScale::listRowDrawsItUnscaled()
{
    QStandardItemModel model;
    auto *item = new QStandardItem;
    const QVariantMap record{{QStringLiteral("id"), 3}, {QStringLiteral("user"), QStringLiteral("viewer")},
                             {QStringLiteral("status"), 1}, {QStringLiteral("privilege"), 4}};
    item->setData(record, UserController::ROLE_RECORD);
    model.appendRow(item);
    BorvListView view;
    view.setModel(&model);
    auto *delegate = new IconPainter(nullptr, &view);
    view.SetItemDelegate(delegate);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 600, UserListDelegate::CollapsedHeight());
    const QModelIndex index = model.index(0, 0);
    const QImage twice = SkinImage(SKIN_USER::DEFAULT_ICON, 2);
    const QRect base = delegate->BorvListDelegate::GetIconRect(option, index);
    QVERIFY(base.width() > twice.width() / 2 && base.height() > twice.height() / 2);
    const QRect icon = delegate->GetIconRect(option, index);
    QCOMPARE(icon.size(), twice.size() / 2);
    QCOMPARE(icon.center(), base.center());
    QImage canvas(option.rect.size() * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2.0);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        delegate->DrawIcon(&painter, base, index);
    }
    QCOMPARE(Pixels(canvas.copy(QRect(icon.topLeft() * 2, twice.size()))), twice);
}

// Each users window decodes its photos anew and scales them for its rows: what it scaled goes
// when it goes, however many times a window is opened and closed.
void tst_UserPhotoScale::scaledPhotosGoWithTheList()
{
    const QVariantMap record{{QStringLiteral("id"), 3},
                             {QStringLiteral("user"), QStringLiteral("viewer")},
                             {QStringLiteral("status"), 1},
                             {QStringLiteral("privilege"), 4},
                             {QStringLiteral("photoName"), QStringLiteral("viewer.jpg")},
                             {QStringLiteral("photoTmstmp"), 1700000000}};
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 600, UserListDelegate::CollapsedHeight());
    long long heapAfterFirst = 0;
    qint64 scaledBytes = 0;
    constexpr int kWindows = 40;
    for (int round = 0; round < kWindows; ++round) {
        QWidget host;
        auto *controller = new UserController(&host);
        QPixmap photo(400, 300);
        photo.fill(QColor::fromHsv(round * 9 % 360, 200, 200));
        controller->PhotoManager()->CachePicture(QStringLiteral("viewer.jpg"), 1700000000, photo);
        QStandardItemModel model;
        auto *item = new QStandardItem;
        item->setData(record, UserController::ROLE_RECORD);
        model.appendRow(item);
        BorvListView view(&host);
        view.setModel(&model);
        auto *delegate = new IconPainter(controller, &view);
        view.SetItemDelegate(delegate);
        const QModelIndex index = model.index(0, 0);
        bool fallback = true;
        QVERIFY(!delegate->RowPhoto(UserData(record), &fallback).isNull());
        QVERIFY(!fallback);
        const QRect icon = delegate->GetIconRect(option, index);
        scaledBytes = qint64(icon.width()) * icon.height() * 4 * 4;
        QImage canvas(option.rect.size() * 2, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(2.0);
        {
            QPainter painter(&canvas);
            delegate->DrawIcon(&painter, delegate->BorvListDelegate::GetIconRect(option, index), index);
            delegate->DrawIcon(&painter, delegate->BorvListDelegate::GetIconRect(option, index), index);
        }
        if (round == 0)
            heapAfterFirst = ProcessMemory::HeapInUse();
    }
    QVERIFY(scaledBytes > 0);
    // Kept beyond their windows, the scaled copies would add one per window.
    QVERIFY2(ProcessMemory::HeapInUse() - heapAfterFirst < scaledBytes * kWindows / 4,
             qPrintable(QStringLiteral("the heap grew %1 bytes over %2 windows, a scaled photo is %3")
                            .arg(ProcessMemory::HeapInUse() - heapAfterFirst)
                            .arg(kWindows)
                            .arg(scaledBytes)));
}

static int RunUserPhotoScale(int argc, char **argv)
{
    // The whole run at scale 2, where the 2x skin images are used.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_UserPhotoScale test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunUserPhotoScale)

#include "tst_UserPhotoScale.moc"
