// Trigger, file, device-filter and play buttons.

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvPlayButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/filter/BorvDevFilterButton.h"

namespace {

// Scripted dialogs: record where each dialog opened and answer from a queue.
struct ScriptedDialogs
{
    QStringList dirStarts;
    QStringList fileStarts;
    QStringList filters;
    // One queue serves both kinds of dialog and is used up from the front; once it is empty, each
    // further dialog acts as cancelled by returning an empty string.
    QStringList answers;

    // The functions keep a pointer to this object, so it must not be moved or destroyed while they
    // are installed.
    void Install()
    {
        BorvFileButton::SetDialogFunctions(
            [this](QWidget *, const QString &start) {
                dirStarts.append(start);
                return answers.isEmpty() ? QString() : answers.takeFirst();
            },
            [this](QWidget *, const QString &start, const QString &filter) {
                fileStarts.append(start);
                filters.append(filter);
                return answers.isEmpty() ? QString() : answers.takeFirst();
            });
    }
    // The dialog functions are shared by all file buttons. Left in place, they would reach into a
    // destroyed object in the next test.
    ~ScriptedDialogs() { BorvFileButton::SetDialogFunctions(nullptr, nullptr); }
};

}  // namespace

class TestFieldButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    // Runs before every test and data row. The open path is shared by the whole class, so a choice
    // made in one test would otherwise decide where the next one's dialogs start.
    void init() { BorvFileButton::SetOpenPath(QDir::homePath()); }

    void triggerDash_data()
    {
        QTest::addColumn<bool>("dash");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("painted");
        QTest::newRow("enabled, dash") << true << true << "All cameras";
        QTest::newRow("disabled, dash") << true << false << "--";
        QTest::newRow("disabled, no dash") << false << false << "All cameras";
    }
    // The dash replaces only what is painted: it needs both the option and a disabled button, and
    // the tooltip still gives the real text.
    void triggerDash()
    {
        QFETCH(bool, dash);
        QFETCH(bool, enabled);
        QFETCH(QString, painted);
        QWidget parent;
        auto *trigger = new BorvTriggerButton(&parent);
        parent.show();
        trigger->setFixedWidth(200);
        trigger->setText(QStringLiteral("All cameras"));
        trigger->ShowDashOnDisabled(dash);
        trigger->setEnabled(enabled);
        QCOMPARE(trigger->PaintedText(), painted);
        // Always-tooltip: the complete text is reachable even when it fits.
        QCOMPARE(trigger->toolTip(), QStringLiteral("<a>All cameras</a>"));
    }

    void triggerLegalAndReset()
    {
        QWidget parent;
        auto *trigger = new BorvTriggerButton(&parent);
        parent.show();
        QVERIFY(trigger->isCheckable());
        QVERIFY(trigger->IsLegal());
        trigger->setChecked(true);
        trigger->SetLegal(false);
        QCOMPARE(trigger->property("Legal").toBool(), false);
        // One call undoes two independent states, the check and the illegal mark.
        trigger->Reset();
        QVERIFY(!trigger->isChecked());
        QVERIFY(trigger->IsLegal());
    }

    void illegalTriggerTurnsRedAtOnce()
    {
        QWidget parent;
        auto *trigger = new BorvTriggerButton(&parent);
        trigger->setGeometry(0, 0, 160, 28);
        parent.show();
        trigger->setText(QStringLiteral("Camera"));
        // The pixel at column 0, halfway down (row 14 of 28), lies on the left border and clear of
        // the corners.
        const int middle = trigger->height() / 2;
        QCOMPARE(trigger->grab().toImage().pixelColor(0, middle).name(), QStringLiteral("#bfbfbf"));
        // No events are processed between this call and the grab, so the new border colour must
        // already be in force when SetLegal returns.
        trigger->SetLegal(false);
        QCOMPARE(trigger->grab().toImage().pixelColor(0, middle).name(), QStringLiteral("#fa4b4b"));
        trigger->Reset();
        QCOMPARE(trigger->grab().toImage().pixelColor(0, middle).name(), QStringLiteral("#bfbfbf"));
    }

    void fileChoiceMovesEveryFolderDialog()
    {
        // The chosen file's folder exists, as it does after a real choice.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString maps = root.path() + QStringLiteral("/data/maps");
        QVERIFY(QDir().mkpath(maps));
        ScriptedDialogs dialogs;
        dialogs.Install();
        // The last argument picks the dialog: false asks for a file, true for a folder, as the
        // next button does.
        BorvFileButton fileButton(nullptr, true, false);
        BorvFileButton folderButton(nullptr, true, true);
        fileButton.SetFileDialogParam(0, 0, QStringLiteral("Images (*.png *.jpg)"));
        QSignalSpy chosen(&fileButton, &BorvFileButton::SigFileSelected);
        dialogs.answers =
            QStringList{maps + QStringLiteral("/floor1.png"), maps + QStringLiteral("/floor2.png")};
        fileButton.click();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), maps + QStringLiteral("/floor1.png"));
        // The first dialog starts at the home folder because init() has just set it.
        QCOMPARE(dialogs.fileStarts.at(0), QDir::homePath());
        QCOMPARE(dialogs.filters.at(0), QStringLiteral("Images (*.png *.jpg)"));
        // The second file dialog opens at the first choice.
        fileButton.click();
        // The file dialog gets the whole path of the last file, not just its folder.
        QCOMPARE(dialogs.fileStarts.at(1), maps + QStringLiteral("/floor1.png"));
        // Every folder dialog now opens in the chosen file's folder.
        dialogs.answers = QStringList{QStringLiteral("/exports")};
        folderButton.click();
        // This button has chosen nothing yet; it starts in the maps folder because the open path
        // is shared between buttons.
        QCOMPARE(dialogs.dirStarts.at(0), maps);
        QCOMPARE(folderButton.GetFilePath(), QStringLiteral("/exports"));
        // A folder choice does not move where folder dialogs open.
        folderButton.click();
        QCOMPARE(dialogs.dirStarts.at(1), maps);
    }

    // With no answers queued the dialog returns an empty path, which must neither send the signal
    // nor move the shared open path.
    void cancelledDialogChangesNothing()
    {
        ScriptedDialogs dialogs;
        dialogs.Install();
        BorvFileButton button(nullptr, false, false);
        QSignalSpy chosen(&button, &BorvFileButton::SigFileSelected);
        button.click();
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(BorvFileButton::GetOpenPath(), QDir::homePath());
        QVERIFY(button.Shadow());
    }

    void emptyOpenPathFallsBackToHome()
    {
        ScriptedDialogs dialogs;
        dialogs.Install();
        BorvFileButton::SetOpenPath(QString());
        BorvFileButton folder(nullptr, true, true);
        folder.click();
        QCOMPARE(dialogs.dirStarts.at(0), QDir::homePath());
        // The fallback is also what the getter reports afterwards, not only where the dialog
        // opened.
        QCOMPARE(BorvFileButton::GetOpenPath(), QDir::homePath());
    }

    // A download folder not made yet: the folder dialog starts at its nearest existing parent,
    // where it can choose, and the folder to be made stays the open path.
    void missingOpenPathStartsAtItsParent_data()
    {
        QTest::addColumn<QString>("below");
        QTest::newRow("one missing folder") << QStringLiteral("Downloads");
        QTest::newRow("two missing folders") << QStringLiteral("Downloads/Vantory");
        QTest::newRow("an existing folder") << QString();
    }

    void missingOpenPathStartsAtItsParent()
    {
        QFETCH(QString, below);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The slash is added only when something follows it, because the open path is later
        // compared character by character.
        const QString open = below.isEmpty() ? home.path() : home.path() + QLatin1Char('/') + below;
        ScriptedDialogs dialogs;
        dialogs.Install();
        BorvFileButton::SetOpenPath(open);
        BorvFileButton folder(nullptr, true, true);
        folder.click();
        // With two missing folders the search climbs two levels to the temporary home. Comparing
        // the whole list also proves that a single dialog opened.
        QCOMPARE(dialogs.dirStarts, QStringList{QDir::toNativeSeparators(home.path())});
        // The dialog was cancelled and the folder still does not exist, yet the path set at the
        // start must be kept as it was.
        QCOMPARE(BorvFileButton::GetOpenPath(), open);
    }

    // The tooltip names what the next click will do, not the present state, so it must change both
    // when the check is set from code and when the button is clicked.
    void deviceFilterTooltip()
    {
        BorvDevFilterButton button;
        QVERIFY(button.isCheckable());
        QCOMPARE(button.size(), QSize(28, 28));
        QCOMPARE(button.toolTip(), QStringLiteral("<a>Show unadded devices only</a>"));
        button.setChecked(true);
        QCOMPARE(button.toolTip(), QStringLiteral("<a>Show all devices</a>"));
        button.click();
        QCOMPARE(button.toolTip(), QStringLiteral("<a>Show unadded devices only</a>"));
    }

    void playButtonImageFollowsThePress()
    {
        BorvPlayButton button;
        button.resize(32, 32);
        button.show();
        QVERIFY(button.CurrentImagePath().endsWith(QStringLiteral("play_btn_normal.png")));
        // Puts the button down without a mouse, so the image has to follow the button's state and
        // not mouse events.
        button.setDown(true);
        QVERIFY(button.CurrentImagePath().endsWith(QStringLiteral("play_btn_pressed.png")));
        // Loading the image shows that the path leads to a real picture, which its ending alone
        // does not.
        QVERIFY(!QPixmap(button.CurrentImagePath()).isNull());
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestFieldButtons)
#include "tst_FieldButtons.moc"
