// The state-image painter: a button it paints shows, in each state, the picture a button of the
// same class shows with a style sheet of its own made of the same images as border images
// (plain push buttons, which the application sheet gives a border and round corners, and the
// kit's base buttons, which it gives neither; at the images' size and stretched). A painter with
// hover outranked against the sheet written in the other order (plain ":hover" first, the later
// rule winning), with the player's control images.

#include <QtTest>

#include <QPushButton>

#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvStateImagePainter.h"

namespace tst_BorvStateImagePainter_ {

// The name carries the state suffix but no extension: "up_hover" gives
// ":/ux/images/1x/borv_ptz_round_panel/up_hover.png".
QString Image(const char *name)
{
    return QStringLiteral(":/ux/images/1x/borv_ptz_round_panel/%1.png").arg(QLatin1String(name));
}

// The player's control button images, each state's from the skin.
QString ControlImage(int state, const QByteArray &name)
{
    // The order is that of the looks (0 normal, 1 hover, 2 pressed, 3 disabled), because state
    // indexes straight into it; the paths arrays and the look column use the same numbers.
    const int keys[BorvStateImagePainter::LOOK_COUNT] = {
        SKIN_RECORDING_PLAYER::BTN_CTRL_NORMAL, SKIN_RECORDING_PLAYER::BTN_CTRL_HOVER,
        SKIN_RECORDING_PLAYER::BTN_CTRL_PRESSED, SKIN_RECORDING_PLAYER::BTN_CTRL_DISABLED};
    // The skin's path holds a placeholder of its own, which takes the control's name, such as
    // "play".
    return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, keys[state]).arg(QLatin1String(name));
}

// The parent owns the button. Both kinds come back as QPushButton, and the sheet's QPushButton
// selector matches subclasses too, so one sheet serves both.
QPushButton *MakeButton(bool base, QWidget *parent)
{
    return base ? new BorvBaseButton(parent) : new QPushButton(parent);
}

// The sheet the painter stands for.
QString Sheet(const QString (&paths)[BorvStateImagePainter::LOOK_COUNT], bool checkedLooksPressed,
              bool hoverOutranked)
{
    // Each state rule here has a single pseudo-class, so all weigh the same and the last one that
    // matches wins. Disabled therefore beats checked, and checked, pressed and disabled all beat
    // hover. The checked rule is the fifth argument but stands before the disabled rule, as
    // placeholders are filled by number, not by position.
    if (hoverOutranked) {
        return QStringLiteral(
                   "QPushButton{background: transparent;}"
                   "QPushButton:enabled{border-image: url(%1);}QPushButton:hover{border-image: url(%2);}"
                   "QPushButton:pressed{border-image: url(%3);}%5"
                   "QPushButton:disabled{border-image: url(%4);}")
            .arg(paths[0], paths[1], paths[2], paths[3],
                 checkedLooksPressed
                     ? QStringLiteral("QPushButton:checked{border-image: url(%1);}").arg(paths[2])
                     : QString());
    }
    // The hover rule has two pseudo-classes and so outweighs the rules with one: a checked button
    // under the mouse shows the hover image. While the button is pressed that rule does not match,
    // which leaves the pressed image to win.
    QString sheet = QStringLiteral(
                        "QPushButton{background: transparent; border-image: url(%1);}"
                        "QPushButton:hover:!pressed{border-image: url(%2);}"
                        "QPushButton:pressed{border-image: url(%3);}"
                        "QPushButton:disabled{border-image: url(%4);}")
                        .arg(paths[0], paths[1], paths[2], paths[3]);
    // Appended after the disabled rule with equal weight, the checked rule wins over it, so a
    // checked and disabled button shows the pressed image.
    if (checkedLooksPressed) {
        sheet += QStringLiteral("QPushButton:checked{border-image: url(%1);}").arg(paths[2]);
    }
    return sheet;
}

// Drawn as inside a parent, without a window's ground.
QImage Picture(QWidget *widget)
{
    QImage out(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without the fill, pixels the button leaves
    // unpainted would differ by chance and break the comparison.
    out.fill(Qt::transparent);
    widget->render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

}  // namespace tst_BorvStateImagePainter_

using namespace tst_BorvStateImagePainter_;

class TestBorvStateImagePainter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void sameAsItsSheet_data();
    void sameAsItsSheet();
};

void TestBorvStateImagePainter::sameAsItsSheet_data()
{
    QTest::addColumn<bool>("base");
    QTest::addColumn<bool>("checkedLooksPressed");
    QTest::addColumn<bool>("hoverOutranked");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("look");
    const QSize own(56, 56);
    const QSize stretched(70, 40);
    for (const bool base : {false, true}) {
        const char *kind = base ? "base button" : "push button";
        // The array size is spelled out: an eighth entry would not compile until this grows, and a
        // missing one would leave a null state with look 0.
        const int rows = 7;
        const struct
        {
            const char *state;
            int look;
        } states[rows] = {
            {"", 0},        {"hover", 1},        {"pressed", 2}, {"disabled", 3}, {"hover pressed", 2},
            {"checked", 2}, {"checked hover", 1}};
        // The test looks for words inside the state text, so "hover pressed" sets both at once; an
        // empty text is the normal state.
        for (const auto &s : states) {
            QTest::addRow("%s %s", kind, s.state)
                << base << true << false << "up" << own << QString::fromLatin1(s.state) << s.look;
        }
        QTest::addRow("%s checked, disabled", kind)
            << base << true << false << "up" << own << "checked disabled" << 2;
        // With no checked rule in the sheet, a checked button matches only the plain rule, hence
        // look 0.
        QTest::addRow("%s checked, not looking pressed", kind)
            << base << false << false << "up" << own << "checked" << 0;
        // 70 by 40 is not in the proportion of 56 by 56, so width and height are scaled by
        // different factors.
        QTest::addRow("%s stretched", kind) << base << false << false << "zoom_in" << stretched << "" << 0;
        QTest::addRow("%s stretched, disabled", kind)
            << base << false << false << "zoom_in" << stretched << "disabled" << 3;
    }
    // Hover first: pressed, checked and disabled win over it; disabled over checked.
    const struct
    {
        const char *state;
        int look;
    } inOrder[] = {
        {"", 0},        {"hover", 1},         {"pressed", 2},          {"hover pressed", 2}, {"disabled", 3},
        {"checked", 2}, {"checked hover", 2}, {"checked disabled", 3}, {"hover disabled", 3}};
    for (const auto &s : inOrder) {
        QTest::addRow("hover outranked, %s", s.state)
            << true << true << true << "ctrl:play" << QSize(32, 32) << QString::fromLatin1(s.state) << s.look;
    }
    QTest::addRow("hover outranked, stretched")
        << true << true << true << "ctrl:prev_s" << QSize(30, 22) << "" << 0;
    // Plain push buttons (the application sheet's border as cuts, its corners as clip), hover first.
    for (const auto &s : {inOrder[0], inOrder[1], inOrder[3], inOrder[4]}) {
        // The picked entries are normal, hover, hover pressed and disabled. The checked ones stay
        // out, since these rows run with checkedLooksPressed false.
        QTest::addRow("hover outranked, push button, %s", s.state)
            << false << false << true << "zoom:in" << QSize(26, 26) << QString::fromLatin1(s.state) << s.look;
    }
    // The timeline's layout options: hover outranks checked, checked outranks disabled.
    const struct
    {
        const char *state;
        int look;
    } options[] = {{"", 0}, {"hover", 1}, {"checked", 2}, {"checked hover", 1}, {"checked disabled", 2}};
    for (const auto &s : options) {
        QTest::addRow("layout option, %s", s.state)
            << true << true << false << "option:icon_btn_fix_ratio" << QSize(32, 32)
            << QString::fromLatin1(s.state) << s.look;
    }
    // With the checked rule left out, hover is the last rule that matches, so the look is 1, where
    // the "checked hover" row above expects 2.
    QTest::addRow("hover outranked, checked not looking pressed, hover")
        << true << false << true << "ctrl:slow_s" << QSize(22, 22) << "checked hover" << 1;
}

// Builds two buttons of one class in the same state, one drawn by the painter and one by the
// sheet, and compares their pictures pixel by pixel. The look number is checked as well, so two
// pictures that agree on the wrong image still fail.
void TestBorvStateImagePainter::sameAsItsSheet()
{
    QFETCH(bool, base);
    QFETCH(bool, checkedLooksPressed);
    QFETCH(bool, hoverOutranked);
    QFETCH(QString, image);
    QFETCH(QSize, size);
    QFETCH(QString, state);
    QFETCH(int, look);
    const QByteArray name = image.toLatin1();
    // Filled for every row, but kept only when the name has no prefix; the branches below replace
    // all four paths for "zoom:", "option:" and "ctrl:" names.
    QString paths[BorvStateImagePainter::LOOK_COUNT] = {
        Image((name + "_normal").constData()), Image((name + "_hover").constData()),
        Image((name + "_pressed").constData()), Image((name + "_disabled").constData())};
    // The colon matters: "zoom_in" stays with the default images, while "zoom:in" drops its first
    // five characters and gives "icon_btn_zoom_in_s_normal.png" and its siblings.
    if (name.startsWith("zoom:")) {
        const char *states[BorvStateImagePainter::LOOK_COUNT] = {"normal", "hover", "pressed", "disabled"};
        for (int i = 0; i < BorvStateImagePainter::LOOK_COUNT; ++i) {
            paths[i] = QStringLiteral(":/ux/images/1x/timelinepanel/icon_btn_zoom_%1_s_%2.png")
                           .arg(QString::fromLatin1(name.mid(5)), QLatin1String(states[i]));
            // An image missing for both buttons could leave both equally blank and let the
            // comparison pass, so each file must exist first.
            QVERIFY2(QFile::exists(paths[i]), qPrintable(paths[i]));
        }
    }
    if (name.startsWith("option:")) {
        const char *states[BorvStateImagePainter::LOOK_COUNT] = {"normal", "hover", "pressed", "disabled"};
        for (int i = 0; i < BorvStateImagePainter::LOOK_COUNT; ++i) {
            paths[i] = QStringLiteral(":/skin/1x/layoutpanel/%1_%2.png")
                           .arg(QString::fromLatin1(name.mid(7)), QLatin1String(states[i]));
            QVERIFY2(QFile::exists(paths[i]), qPrintable(paths[i]));
        }
    }
    if (name.startsWith("ctrl:")) {
        for (int i = 0; i < BorvStateImagePainter::LOOK_COUNT; ++i) {
            paths[i] = ControlImage(i, name.mid(5));
            QVERIFY2(QFile::exists(paths[i]), qPrintable(paths[i]));
        }
    }
    QWidget holder;
    holder.resize(200, 100);
    QPushButton *painted = MakeButton(base, &holder);
    QPushButton *sheeted = MakeButton(base, &holder);
    // Plain push buttons pass 1 and 2 for the border and round corners the application sheet gives
    // them; base buttons have neither and pass 0. The painter is declared after holder, so it is
    // destroyed while the buttons still exist.
    BorvStateImagePainter painter(&holder, checkedLooksPressed, base ? 0 : 1, base ? 0 : 2);
    painter.SetHoverOutranked(hoverOutranked);
    painter.AddButton(painted, paths);
    sheeted->setStyleSheet(Sheet(paths, checkedLooksPressed, hoverOutranked));
    for (QPushButton *button : {painted, sheeted}) {
        button->setFixedSize(size);
        // Must come before setChecked, which does nothing on a button that is not checkable.
        button->setCheckable(state.contains(QLatin1String("checked")));
        button->setChecked(state.contains(QLatin1String("checked")));
        button->setEnabled(!state.contains(QLatin1String("disabled")));
        button->setDown(state.contains(QLatin1String("pressed")));
    }
    // The widest button is 70 pixels, so starting at 100 keeps the two apart and the mouse is over
    // one at a time.
    sheeted->move(100, 0);
    const bool hover = state.contains(QLatin1String("hover"));
    // Only a window on screen gets real mouse moves; the other rows are rendered without being
    // shown.
    if (hover) {
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
    }
    QImage pictures[2];
    QPushButton *const buttons[2] = {painted, sheeted};
    for (int i = 0; i < 2; ++i) {
        if (hover) {
            // The point lies inside even the smallest button, 22 by 22. The move is made anew for
            // each button, as only one can be hovered when its picture is taken.
            QTest::mouseMove(buttons[i], QPoint(10, 10));
            QTRY_VERIFY(buttons[i]->underMouse());
        }
        // A widget that was never shown has not been polished yet, so its style is applied here
        // before drawing.
        buttons[i]->ensurePolished();
        pictures[i] = Picture(buttons[i]);
        // Asked in the first pass, while the mouse is still over the painted button; the second
        // pass moves it away and the hover look would be lost.
        if (i == 0) {
            QCOMPARE(int(painter.LookOf(painted)), look);
        }
    }
    QCOMPARE(pictures[0].size(), pictures[1].size());
    QVERIFY(pictures[0] == pictures[1]);
}

QTEST_MAIN(TestBorvStateImagePainter)
#include "tst_BorvStateImagePainter.moc"
