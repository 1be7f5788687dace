// Skin store: the shipped skin loads completely, the registry follows the id rule, and the
// getters apply their parse rules and fallbacks.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "skin/Skin.h"

// Most tests read one shared skin, which GetSkinInstance() hands out and initTestCase() fills once
// from the embedded JSON files. They only read it, so their order does not matter. Tests that need
// other input build a local Skin, write small JSON files through Write() into m_dir and load
// those, which leaves the shared skin as it was. Functions ending in _data supply rows to the test
// of the same name, which Qt Test runs once per row.
class TestSkin : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the first test, and a failed check here stops the tests from
    // running. The load result is not checked at this point; shippedSkinIsComplete() does that
    // through the load report.
    void initTestCase()
    {
        GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_image.json"));
        QVERIFY(m_dir.isValid());
    }

    // A key that is in the registry but not in the files shows up as missing, and the reverse as
    // redundant, so a change to one side without the other fails here.
    void shippedSkinIsComplete()
    {
        const Skin::LoadReport &report = GetSkinInstance()->GetLoadReport();
        QCOMPARE(report.missing, QStringList());
        QCOMPARE(report.redundant, QStringList());
        QCOMPARE(report.duplicated, QStringList());
        QCOMPARE(report.unreadable, QStringList());
    }

    // Ids are plain indexes into names sorted by byte value, for modules and for the keys within a
    // module. The strict comparison also rules out a name that occurs twice.
    void registryFollowsIdRule()
    {
        const Skin *skin = GetSkinInstance();
        int keys = 0;
        for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
            QVERIFY(!skin->GetModuleName(m).isEmpty());
            QCOMPARE(skin->GetModuleName(m), skin->GetModuleName(m).toLower());
            if (m > 0) {
                // The order is that of the Latin-1 bytes, where an underscore (0x5F) comes before
                // a lower-case letter (0x61 and up). That is how LIVE_BROADCAST gets 109 and
                // LIVEVIEW 110.
                QVERIFY(skin->GetModuleName(m - 1).toLatin1() < skin->GetModuleName(m).toLatin1());
            }
            // Starting at 1 gives each key a predecessor to compare with; a module with fewer than
            // two keys passes through.
            for (int k = 1; k < skin->GetKeyCount(m); ++k) {
                QVERIFY(skin->GetKeyName(m, k - 1).toLatin1() < skin->GetKeyName(m, k).toLatin1());
            }
            keys += skin->GetKeyCount(m);
        }
        // These totals and ids are fixed on purpose: a new name moves up the ids of those sorted
        // after it, so adding or removing a module or key means updating the numbers here and in
        // builtInSkinIsTheFilesRead().
        QCOMPARE(SKIN_MODULE::kCount, 134);
        QCOMPARE(keys, 2415);
        QCOMPARE(int(SKIN_MODULE::LIVE_BROADCAST), 109);
        QCOMPARE(int(SKIN_MODULE::LIVEVIEW), 110);
        QCOMPARE(int(SKIN_MODULE::GENERAL), 97);
        QCOMPARE(int(SKIN_GENERAL::FONT_SIZE_LIVE_BROADCAST_LIVE), 45);
        QCOMPARE(int(SKIN_GENERAL::TREE_ITEM_HEIGHT), 108);
        QCOMPARE(skin->GetModuleName(SKIN_MODULE::GENERAL), QStringLiteral("general"));
    }

    // Spot checks on the shipped files, one or more for each of several getters, so that a value
    // stored in the wrong form is noticed, not just a value that is absent.
    void shippedValues()
    {
        const Skin *skin = GetSkinInstance();
        QCOMPARE(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), 12);
        QCOMPARE(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TOOL_TIP_OPACITY), 191);
        QCOMPARE(skin->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_BTN_SIZE), QSize(26, 26));
        QCOMPARE(skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS),
                 QMargins(4, 8, 4, 8));
        // Values read as sizes and margins are written as such (a bare number reads as none).
        QCOMPARE(skin->GetSize(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_CAMERA_SIZE_M),
                 QSize(185, 138));
        QCOMPARE(skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_MARGIN),
                 QMargins(4, 4, 4, 4));
        QCOMPARE(skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::LAYOUT_PANEL_MARGIN),
                 QMargins(4, 0, 4, 0));
        QCOMPARE(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_STYLE),
                 QStringLiteral("rgba(0, 0, 0, 0.7)"));
        // The same text that GetString() returns unchanged is no colour for GetColor(), which
        // gives an invalid QColor. Code that needs this value has to take it as text.
        QVERIFY(!skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_STYLE).isValid());
        QCOMPARE(skin->GetPath(SKIN_MODULE::GENERAL, SKIN_GENERAL::LOADING_GIF_S),
                 QStringLiteral(":/ux/images/1x/loading/loading_spinner_s.gif"));
    }

    // Each row pairs the chosen and unchosen mark of one state. The ids are cast to int because
    // the type streamed into a row must match its column's type.
    void radioMarksTellChosenFromNot_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("unchecked");
        QTest::newRow("normal") << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_CHK_NORMAL)
                                << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_NORMAL);
        QTest::newRow("hover") << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_CHK_HOVER)
                               << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_HOVER);
        QTest::newRow("pressed") << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_CHK_PRESSED)
                                 << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_PRESSED);
        QTest::newRow("disabled") << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_CHK_DISABLED)
                                  << int(SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_DISABLED);
    }
    // The radio marks that tables paint as row icons (the server tables of the add and migration
    // wizards): a chosen row's mark is not an unchosen row's, at both pixel ratios.
    void radioMarksTellChosenFromNot()
    {
        QFETCH(int, checked);
        QFETCH(int, unchecked);
        const Skin *skin = GetSkinInstance();
        for (const QString &ratio : {QStringLiteral("1x"), QStringLiteral("2x")}) {
            QString on = skin->GetPath(SKIN_MODULE::BORV_RADIO_BUTTON, checked);
            QString off = skin->GetPath(SKIN_MODULE::BORV_RADIO_BUTTON, unchecked);
            // GetPath() returns the 1x path, so the 2x file is reached by swapping the directory.
            // The slashes on both sides keep a "1x" inside a file name from being changed; for the
            // ratio "1x" the replacement changes nothing.
            on.replace(QStringLiteral("/1x/"), QLatin1Char('/') + ratio + QLatin1Char('/'));
            off.replace(QStringLiteral("/1x/"), QLatin1Char('/') + ratio + QLatin1Char('/'));
            const QImage onImage(on);
            const QImage offImage(off);
            // This has to come before the comparison: a null image differs from a loaded one, so a
            // single missing file would otherwise pass as "different".
            QVERIFY2(!onImage.isNull() && !offImage.isNull(), qPrintable(on + QLatin1Char(' ') + off));
            // QImage also counts images of different formats as unequal. Converting both to ARGB32
            // makes the result depend on the pixels, so the same picture saved in two formats is
            // still caught.
            QVERIFY2(onImage.convertToFormat(QImage::Format_ARGB32) != offImage.convertToFormat(QImage::Format_ARGB32),
                     qPrintable(on + QStringLiteral(" looks like ") + off));
        }
    }

    void everyConcreteImageExists()
    {
        // Every image path of the skin without a caller-filled marker names an embedded file.
        const Skin *skin = GetSkinInstance();
        int checked = 0;
        for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
            for (int k = 0; k < skin->GetKeyCount(m); ++k) {
                // The raw value is taken with Get(), since GetPath() would already have turned the
                // "%x/" marker into "1x/". A value without a text form gives an empty string and
                // is skipped below.
                const QString raw = skin->Get(m, k).toString();
                // Only resource paths with the scale marker and no other placeholder are checked:
                // ":/a/%x/b.png" is, ":/a/%x/b_%1.png" is not, because its file name is known only
                // once a caller fills in "%1".
                if (!raw.startsWith(QLatin1String(":/")) || !raw.contains(QLatin1String("%x/")) ||
                    raw.contains(QRegularExpression(QStringLiteral("%[0-9d]")))) {
                    continue;
                }
                for (const char *scale : {"1x/", "2x/"}) {
                    QString path = raw;
                    path.replace(QLatin1String("%x/"), QLatin1String(scale));
                    QVERIFY2(QFile::exists(path), qPrintable(path));
                    ++checked;
                }
            }
        }
        // Without a lower bound the test would pass if the filter skipped everything. Each key
        // adds two checks, so more than 500 keys must have got through.
        QVERIFY(checked > 1000);
    }

    void everySheetImageExists()
    {
        // Every image the application sheet names is embedded: Qt draws nothing where a sheet's
        // image is missing, and only says so in a warning when the rule first applies.
        QFile sheet(QStringLiteral(":/css/BorvStyleSheet.css"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(sheet.readAll());
        // The capture starts at ":/" and stops at a closing parenthesis, a double quote or a
        // blank, so the path comes out the same with or without double quotes around it.
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("url\\(\\s*\"?(:/[^)\"\\s]+)")).globalMatch(text);
        // Missing files are collected and not reported one at a time, so a single run names them
        // all.
        QStringList missing;
        int checked = 0;
        while (it.hasNext()) {
            const QString raw = it.next().captured(1);
            for (const char *scale : {"1x/", "2x/"}) {
                QString path = raw;
                // A path without the marker stays as it is and is then looked up, and counted,
                // twice.
                path.replace(QLatin1String("%x/"), QLatin1String(scale));
                if (!QFile::exists(path)) {
                    missing << path;
                }
                ++checked;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
        QVERIFY(checked > 100);
    }

    void stylesheetFontIsInstalled()
    {
        // "DejaVu Sans" stands in for the product font; it must be installed and named by the sheet.
        QVERIFY(QFontDatabase().families().contains(QStringLiteral("DejaVu Sans")));
        QFile sheet(QStringLiteral(":/css/BorvStyleSheet.css"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // This is a byte-for-byte search, so the sheet must keep this exact spelling, with one
        // space after the colon and double quotes.
        QVERIFY(sheet.readAll().contains("font-family: \"DejaVu Sans\""));
    }

    void stylesheetExactClassRulesAreIndexed()
    {
        // Qt finds a rule by the class names of its last part's type; a last part without a type
        // (".Name") is tried on every widget that is polished. Exact-class rules are written
        // "Name.Name".
        QFile sheet(QStringLiteral(":/css/BorvStyleSheet.css"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(sheet.readAll());
        text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                       QRegularExpression::DotMatchesEverythingOption));
        // Each rule's block ends its selector list.
        text.replace(QRegularExpression(QStringLiteral("\\{[^}]*\\}")), QStringLiteral(","));
        QStringList untyped;
        // With the blocks turned into commas, one split gives the single selectors. "A.A, B > .C {
        // color: red }" becomes "A.A, B > .C ,", which yields "A.A", "B > .C" and an empty piece;
        // the second ends in ".C" and is reported.
        for (const QString &selector : text.split(QLatin1Char(','))) {
            // Trimming comes before the split, as a trailing blank would otherwise make the last
            // part empty and hide an untyped one. An empty piece still yields one empty part, so
            // last() has something to return.
            const QString last =
                selector.trimmed().split(QRegularExpression(QStringLiteral("[\\s>]+"))).last();
            if (last.startsWith(QLatin1Char('.'))) {
                untyped << selector.trimmed();
            }
        }
        QVERIFY2(untyped.isEmpty(), qPrintable(untyped.join(QStringLiteral(" | "))));
    }

    // kCount is the first id past the end, so those rows test the exact upper limit. The key rows
    // use a valid module, so that only the key is out of range.
    void outOfRangeIdsAreMissingValues_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("key");
        QTest::newRow("module past end") << SKIN_MODULE::kCount << 0;
        QTest::newRow("negative module") << -1 << 0;
        QTest::newRow("key past end") << int(SKIN_MODULE::GENERAL) << SKIN_GENERAL::kCount;
        QTest::newRow("negative key") << int(SKIN_MODULE::GENERAL) << -5;
    }
    // An id outside the registry must give the getter's fallback and not a read past the tables.
    // The fallbacks differ: a size is (-1, -1), which QSize treats as invalid, while a rectangle
    // is all zeros.
    void outOfRangeIdsAreMissingValues()
    {
        QFETCH(int, module);
        QFETCH(int, key);
        const Skin *skin = GetSkinInstance();
        QCOMPARE(skin->GetInt(module, key), 0);
        QCOMPARE(skin->GetString(module, key), QString());
        QCOMPARE(skin->GetSize(module, key), QSize(-1, -1));
        QCOMPARE(skin->GetRect(module, key), QRect(0, 0, 0, 0));
        QVERIFY(!skin->Get(module, key).isValid());
    }

    // The json column is pasted into the file as it stands, so its inner quotes decide whether the
    // value is a JSON string or a number. Margins are expected as the text
    // "left,top,right,bottom", which parseRules() builds from the result.
    void parseRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("size with blanks") << "\"26, 26\""
                                          << "size" << QVariant(QSize(26, 26));
        QTest::newRow("size without blanks") << "\"26,26\""
                                             << "size" << QVariant(QSize(26, 26));
        QTest::newRow("size single text") << "\"26\""
                                          << "size" << QVariant(QSize(-1, -1));
        // The comma at the end makes a third, empty part, and a size needs exactly two, so the
        // whole value falls back.
        QTest::newRow("size trailing comma") << "\"26, 26,\""
                                             << "size" << QVariant(QSize(-1, -1));
        QTest::newRow("size json number") << "26"
                                          << "size" << QVariant(QSize(-1, -1));
        // The number of parts is right here, so there is no fallback; the part that is no number
        // reads as 0 and the other is kept.
        QTest::newRow("size not a number") << "\"x, 5\""
                                           << "size" << QVariant(QSize(0, 5));
        QTest::newRow("point") << "\"15, 7\""
                               << "point" << QVariant(QPoint(15, 7));
        QTest::newRow("point wrong count") << "\"1, 2, 3\""
                                           << "point" << QVariant(QPoint(0, 0));
        QTest::newRow("rect") << "\"-68, 20, 80, 20\""
                              << "rect" << QVariant(QRect(-68, 20, 80, 20));
        QTest::newRow("margins") << "\"4, 8, 4, 8\""
                                 << "margins" << QVariant(QString("4,8,4,8"));
        QTest::newRow("margins wrong count") << "\"4, 8\""
                                             << "margins" << QVariant(QString("0,0,0,0"));
        QTest::newRow("int from text") << "\"175\""
                                       << "int" << QVariant(175);
        QTest::newRow("int trailing blank") << "\"191 \""
                                            << "int" << QVariant(191);
        QTest::newRow("int negative") << "-3"
                                      << "int" << QVariant(-3);
        QTest::newRow("int from array") << "[1]"
                                        << "int" << QVariant(0);
        QTest::newRow("int from null") << "null"
                                       << "int" << QVariant(0);
        // Eight digits are read as alpha, red, green, blue: "80" is alpha 128 and the rest is
        // black.
        QTest::newRow("colour alpha first") << "\"#80000000\""
                                            << "color" << QVariant(QColor(0, 0, 0, 128));
        QTest::newRow("colour rgb") << "\"#0086E5\""
                                    << "color" << QVariant(QColor(0, 0x86, 0xE5));
        QTest::newRow("colour rgba text") << "\"rgba(0, 0, 0, 0.7)\""
                                          << "color" << QVariant(QColor());
        QTest::newRow("string of object") << "{\"a\": 1}"
                                          << "string" << QVariant(QString());
        QTest::newRow("path without marker") << "\":/a/b.png\""
                                             << "path" << QVariant(QString(":/a/b.png"));
        // Only the scale marker is filled in; "%1" stays for the caller. The next row shows that
        // "%x" without its slash is left alone.
        QTest::newRow("path marker") << "\":/a/%x/b_%1.png\""
                                     << "path" << QVariant(QString(":/a/1x/b_%1.png"));
        QTest::newRow("path marker without slash") << "\":/a/%xb.png\""
                                                   << "path" << QVariant(QString(":/a/%xb.png"));
    }
    // One key serves for all getters, because the type comes from the getter called and not from
    // the key. The colour and image files are empty objects, so the value under test comes from
    // the geometry file alone.
    void parseRules()
    {
        QFETCH(QString, json);
        QFETCH(QString, getter);
        QFETCH(QVariant, expected);
        Skin skin;
        const QString geometry = Write("g.json", "{\"general\": {\"font_size_normal\": " + json + "}}");
        skin.LoadSkin(geometry, Write("c.json", "{}"), Write("i.json", "{}"));
        const int m = SKIN_MODULE::GENERAL;
        const int k = SKIN_GENERAL::FONT_SIZE_NORMAL;
        QVariant actual;
        if (getter == QLatin1String("size"))
            actual = skin.GetSize(m, k);
        else if (getter == QLatin1String("point"))
            actual = skin.GetPoint(m, k);
        else if (getter == QLatin1String("rect"))
            actual = skin.GetRect(m, k);
        else if (getter == QLatin1String("margins")) {
            const QMargins g = skin.GetMargins(m, k);
            actual = QStringLiteral("%1,%2,%3,%4").arg(g.left()).arg(g.top()).arg(g.right()).arg(g.bottom());
        } else if (getter == QLatin1String("int"))
            actual = skin.GetInt(m, k);
        else if (getter == QLatin1String("color"))
            actual = skin.GetColor(m, k);
        else if (getter == QLatin1String("path"))
            actual = skin.GetPath(m, k);
        else
            actual = skin.GetString(m, k);
        QCOMPARE(actual, expected);
    }

    // Report entries are written "module__key", or "module__ALL_MEMBERS" when a whole module is
    // concerned. An empty inRedundant means the list is not checked, not that it must be empty.
    void loadReports_data()
    {
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("inMissing");
        QTest::addColumn<QString>("inRedundant");
        QTest::addColumn<QStringList>("duplicated");
        QTest::newRow("unknown key") << "{\"general\": {\"no_such_key\": 1}}"
                                     << "{}"
                                     << "general__font_size_normal"
                                     << "general__no_such_key" << QStringList();
        // Module names are matched with their case, so "General" is unknown and "general" is
        // missing, and both lists get an entry.
        QTest::newRow("upper-case module") << "{\"General\": {\"font_size_normal\": 1}}"
                                           << "{}"
                                           << "general__ALL_MEMBERS"
                                           << "General__ALL_MEMBERS" << QStringList();
        QTest::newRow("empty module is missing") << "{\"general\": {}}"
                                                 << "{}"
                                                 << "general__ALL_MEMBERS"
                                                 << "" << QStringList();
        // "general" is present in this row, so another module that neither file has serves as the
        // missing one.
        QTest::newRow("duplicate across files") << "{\"general\": {\"font_size_normal\": 1}}"
                                                << "{\"general\": {\"font_size_normal\": 2}}"
                                                << "act_rule__ALL_MEMBERS"
                                                << "" << QStringList{"general__font_size_normal"};
        // Duplicates are found by the joined name: "a" with "b__c" and "a__b" with "c" both give
        // "a__b__c", although module and key differ.
        QTest::newRow("joined names collide") << "{\"a\": {\"b__c\": 1}, \"a__b\": {\"c\": 2}}"
                                              << "{}"
                                              << "general__ALL_MEMBERS"
                                              << "a__ALL_MEMBERS" << QStringList{"a__b__c"};
        QTest::newRow("module not an object") << "{\"general\": 5}"
                                              << "{}"
                                              << "general__ALL_MEMBERS"
                                              << "" << QStringList();
    }
    void loadReports()
    {
        QFETCH(QString, geometry);
        QFETCH(QString, image);
        QFETCH(QString, inMissing);
        QFETCH(QString, inRedundant);
        QFETCH(QStringList, duplicated);
        Skin skin;
        skin.LoadSkin(Write("g.json", geometry), Write("c.json", "{}"), Write("i.json", image));
        const Skin::LoadReport &report = skin.GetLoadReport();
        QVERIFY2(report.missing.contains(inMissing), qPrintable(report.missing.mid(0, 5).join(',')));
        if (!inRedundant.isEmpty()) {
            QVERIFY2(report.redundant.contains(inRedundant), qPrintable(report.redundant.join(',')));
        }
        QCOMPARE(report.duplicated, duplicated);
        // The files load as geometry, colour, image, so the image file's 2 must replace the
        // geometry file's 1. The colliding-names row is left out by the second condition, since it
        // sets no value in "general".
        if (!duplicated.isEmpty() && geometry.contains(QLatin1String("general"))) {
            QCOMPARE(skin.GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), 2);  // last file wins
        }
    }

    void builtInSkinIsTheFilesRead()
    {
        // The values the build took from the embedded files are the ones a load of the files
        // gives, each of the same type (a number kept as a number, not as its text), and so is
        // the report.
        const Skin *files = GetSkinInstance();
        Skin builtIn;
        builtIn.LoadBuiltIn();
        int compared = 0;
        for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
            QCOMPARE(builtIn.GetKeyCount(m), files->GetKeyCount(m));
            for (int k = 0; k < files->GetKeyCount(m); ++k) {
                const QVariant expected = files->Get(m, k);
                const QVariant actual = builtIn.Get(m, k);
                const QByteArray where = (files->GetModuleName(m) + QStringLiteral("__") + files->GetKeyName(m, k)).toUtf8();
                // The type is checked on its own because comparing two QVariants may convert one
                // of them, so the number 12 and the text "12" could count as equal.
                QVERIFY2(actual.userType() == expected.userType(), where.constData());
                QVERIFY2(actual == expected, where.constData());
                compared += expected.isValid() ? 1 : 0;
            }
        }
        // Only valid values are counted, so reaching the registry's total proves that no key
        // passed merely by being invalid on both sides.
        QCOMPARE(compared, 2415);
        const Skin::LoadReport &report = builtIn.GetLoadReport();
        QCOMPARE(report.missing, files->GetLoadReport().missing);
        QCOMPARE(report.redundant, files->GetLoadReport().redundant);
        QCOMPARE(report.duplicated, files->GetLoadReport().duplicated);
        QCOMPARE(report.unreadable, QStringList());
    }

    // The three arguments cover three failures: a file that is absent, one cut off in the middle,
    // and one that is valid JSON but has an array at the top.
    void unreadableFiles()
    {
        Skin skin;
        skin.LoadSkin(m_dir.filePath(QStringLiteral("absent.json")), Write("bad.json", "{ \"general\": "),
                      Write("arr.json", "[1, 2]"));
        // A file that cannot be opened and one that is not an object are skipped; what the reader
        // produced from the broken file is kept (a module that is no object is skipped too).
        const QStringList unreadable = skin.GetLoadReport().unreadable;
        // The cut-off file is not listed, which leaves two entries, in the order in which the
        // files were given.
        QCOMPARE(unreadable.size(), 2);
        QVERIFY(unreadable.at(0).endsWith(QLatin1String("absent.json")));
        QVERIFY(unreadable.at(1).endsWith(QLatin1String("arr.json")));
        QCOMPARE(skin.GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), 0);
    }

    // With the rest of the second line dropped, the text reads {"general": {"font_size_normal": 3}
    // and then the closing brace from the third line, a complete object. Were the rest read, the
    // open "[" would meet that brace and break the file.
    void nulEndsItsLine()
    {
        // What follows a NUL on its line is not read; the next line is.
        QString geometry = QStringLiteral("{\"general\":\n{\"font_size_normal\": 3}");
        geometry += QChar(0);
        geometry += QStringLiteral(", \"junk\": [\n}");
        Skin skin;
        skin.LoadSkin(Write("nul.json", geometry), Write("c.json", "{}"), Write("i.json", "{}"));
        QVERIFY(skin.GetLoadReport().unreadable.isEmpty());
        QCOMPARE(skin.GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), 3);
    }

private:
    // Returns the full path, so a call can stand directly as a LoadSkin() argument. The file is
    // closed when the local QFile goes out of scope, so the text is on disk before the load
    // starts.
    QString Write(const char *name, const QString &text)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        // Rows reuse names such as "g.json"; truncating keeps the end of a longer earlier text
        // from staying behind the new one.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
        return path;
    }

    // Lives as long as the test object and by default deletes its directory when destroyed, so the
    // files written by the tests need no cleanup.
    QTemporaryDir m_dir;
};

// This main creates an application object before the tests run, which QFontDatabase in
// stylesheetFontIsInstalled() depends on.
QTEST_MAIN(TestSkin)
#include "tst_Skin.moc"
