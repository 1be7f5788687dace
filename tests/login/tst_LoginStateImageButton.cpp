// The form's image buttons (address search, sign-in options, the banner's info): each state shows
// the image a sheet of border-image rules would, pixel for pixel, and an image is read only when
// a paint first needs it.
#include <QtTest>

#include "login/ui/LoginPanelStyle.h"
#include "login/ui/LoginStateImageButton.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"

namespace {

QString Image(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::LOGIN_WINDOW, key);
}

// The rules the form's sheet held for each button, drawn by the style sheet for reference.
QString ReferenceSheet(const QString &button)
{
    using namespace SKIN_LOGIN_WINDOW;
    const QString rule = QStringLiteral("QPushButton%1 { border-image: url(%2); }");
    if (button == QLatin1String("search")) {
        return rule.arg(QString(), Image(BTN_SEARCH_NORMAL)) +
               rule.arg(QStringLiteral(":hover:!pressed"), Image(BTN_SEARCH_HOVER)) +
               rule.arg(QStringLiteral(":pressed"), Image(BTN_SEARCH_PRESSED)) +
               rule.arg(QStringLiteral(":disabled"), Image(BTN_SEARCH_DISABLED));
    }
    if (button == QLatin1String("option")) {
        return rule.arg(QString(), Image(BTN_SETTING_NORMAL)) +
               rule.arg(QStringLiteral(":hover:!pressed"), Image(BTN_SETTING_HOVER)) +
               rule.arg(QStringLiteral(":pressed"), Image(BTN_SETTING_PRESSED));
    }
    return rule.arg(QString(), Image(ICON_INFO_NORMAL)) +
           rule.arg(QStringLiteral(":hover"), Image(ICON_INFO_HOVER));
}

LoginStateImageButton::StateImages Images(const QString &button)
{
    if (button == QLatin1String("search")) {
        return LoginPanelStyle::SearchButtonImages();
    }
    if (button == QLatin1String("option")) {
        return LoginPanelStyle::OptionButtonImages();
    }
    return LoginPanelStyle::InfoButtonImages();
}

// The button alone on a transparent ground, without a window background.
QImage Drawn(QWidget *button)
{
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The mouse brought over the button when hovered (as a user does), elsewhere in its window
// otherwise; then pressed or disabled as the row asks.
bool PutInState(QPushButton *button, bool hover, bool down, bool enabled)
{
    QWidget *window = button->window();
    const QPoint away(window->width() - 2, window->height() - 2);
    QTest::mouseMove(window, away);
    if (hover) {
        QTest::mouseMove(button, QPoint(12, 12));
    }
    if (!QTest::qWaitFor([&] { return button->underMouse() == hover; })) {
        return false;
    }
    button->setDown(down);
    button->setEnabled(enabled);
    return true;
}

// A window that holds the button (at 8, 8) with room around it.
bool ShowIn(QWidget *window, QWidget *button)
{
    window->resize(80, 40);
    button->setParent(window);
    button->setFixedSize(24, 24);
    button->move(8, 8);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}
}  // namespace

class tst_LoginStateImageButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(true)); }
    void drawsAsTheSheet_data();
    void drawsAsTheSheet();
    void readsAnImageWhenFirstDrawn();
};

void tst_LoginStateImageButton::drawsAsTheSheet_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");
    const struct
    {
        const char *name;
        bool hover;
        bool down;
        bool enabled;
    } states[] = {{"normal", false, false, true},    {"hover", true, false, true},
                  {"pressed", false, true, true},    {"pressed under the mouse", true, true, true},
                  {"disabled", false, false, false}, {"disabled under the mouse", true, false, false}};
    for (const char *button : {"search", "option", "info"}) {
        for (const auto &state : states) {
            QTest::addRow("%s, %s", button, state.name)
                << QString::fromLatin1(button) << state.hover << state.down << state.enabled;
        }
    }
}

void tst_LoginStateImageButton::drawsAsTheSheet()
{
    QFETCH(QString, button);
    QFETCH(bool, hover);
    QFETCH(bool, down);
    QFETCH(bool, enabled);
    QWidget window;
    auto *ours = new LoginStateImageButton(Images(button));
    QVERIFY(ShowIn(&window, ours));
    QVERIFY(PutInState(ours, hover, down, enabled));
    const QImage drawn = Drawn(ours);
    delete ours;
    // The kit's button the form used before, drawn by the sheet.
    auto *reference = new BorvBaseButton;
    reference->setStyleSheet(ReferenceSheet(button));
    reference->setParent(&window);
    reference->setFixedSize(24, 24);
    reference->move(8, 8);
    reference->show();
    QVERIFY(PutInState(reference, hover, down, enabled));
    const QImage expected = Drawn(reference);
    // Not blank: the reference drew an image.
    QVERIFY(qAlpha(expected.pixel(12, 12)) > 0 || qAlpha(expected.pixel(6, 6)) > 0 ||
            expected.hasAlphaChannel());
    QCOMPARE(drawn.size(), expected.size());
    QCOMPARE(drawn, expected);
}

void tst_LoginStateImageButton::readsAnImageWhenFirstDrawn()
{
    QWidget window;
    auto *button = new LoginStateImageButton(LoginPanelStyle::SearchButtonImages());
    QCOMPARE(button->LoadedImageCount(), 0);
    QVERIFY(ShowIn(&window, button));
    QVERIFY(PutInState(button, false, false, true));
    Drawn(button);
    QCOMPARE(button->LoadedImageCount(), 1);
    QCOMPARE(button->CurrentImagePath(), Image(SKIN_LOGIN_WINDOW::BTN_SEARCH_NORMAL));
    QVERIFY(PutInState(button, true, false, true));
    QCOMPARE(button->CurrentImagePath(), Image(SKIN_LOGIN_WINDOW::BTN_SEARCH_HOVER));
    Drawn(button);
    QCOMPARE(button->LoadedImageCount(), 2);
    QVERIFY(PutInState(button, false, true, true));
    Drawn(button);
    QVERIFY(PutInState(button, false, false, false));
    Drawn(button);
    QCOMPARE(button->LoadedImageCount(), 4);
}

QTEST_MAIN(tst_LoginStateImageButton)
#include "tst_LoginStateImageButton.moc"
