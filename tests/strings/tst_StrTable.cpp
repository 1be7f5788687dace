// String table: lookups by id and key, escape expansion, section and colon forms, and the
// English catalogue as it is compiled into the client.
#include <QApplication>
#include <QTranslator>
#include <QtTest>

#include <thread>
#include <vector>

#include "strings/StrTable.h"

namespace {

// A translator with a few fixed texts; every other key is left untranslated.
class FixedTranslator : public QTranslator
{
public:
    QHash<QString, QString> texts;
    // No file is loaded, so the base class would report the translator as empty, and
    // installTranslator() does not count an empty one as successfully installed.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "global") != 0) {
            // A null text tells Qt that this translator has nothing to offer, and the one
            // installed before it is asked next. The lookup below gives the same for a key that is
            // not in the table.
            return QString();
        }
        return texts.value(QString::fromLatin1(source));
    }
};

}  // namespace

class TestStrTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StrTable::InitStrTable();
        // The catalogue stays installed for all slots. Translators that a slot installs later are
        // asked first and so cover it until they are removed.
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    // The key index is built by the first lookup: lookups that start together on several
    // threads, the first of the process among them, all find their ids.
    void firstLookupsOnManyThreads()
    {
        // This has to stay the first slot that looks up a key, since any earlier lookup would
        // build the index on a single thread. The second key is asked in capitals, and the third
        // does not exist.
        const QStringList keys{QStringLiteral("action_rule_access_denied"),
                               QStringLiteral("LOCALDISPLAY_DNS_SERVER"), QStringLiteral("no_such_key_here")};
        const QList<int> expected{1, int(StrTable::localdisplay_DNS_server), -1};
        // The vector has its final size before the threads start, so the references to its
        // elements stay valid. Each thread writes only to its own list, which needs no lock.
        std::vector<QList<int>> found(8);
        std::vector<std::thread> threads;
        for (QList<int> &ids : found) {
            threads.emplace_back([&keys, &ids] {
                for (const QString &key : keys) {
                    ids << StrTable::LookupStrID(key);
                }
            });
        }
        // All threads are joined before the first comparison, because a failing one leaves the
        // slot, and destroying a thread that is still joinable ends the process.
        for (std::thread &thread : threads) {
            thread.join();
        }
        for (const QList<int> &ids : found) {
            QCOMPARE(ids, expected);
        }
    }

    void loadById_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0 << "Access controller";
        QTest::newRow("and") << int(StrTable::camera_cam_param_date_time) << "Date & Time";
        QTest::newRow("osname") << int(StrTable::localdisplay_crvm_blocking_tasks_warning)
                                << "Some tasks in CRVM are still processing, please try again later.";
        QTest::newRow("gts") << int(StrTable::liveview_alert_tip_set_analytics_in_camera)
                             << "Please configure Live View Analytics in IP Camera > Applications.";
        QTest::newRow("placeholder kept")
            << int(StrTable::taskqueue_add_file_download_queue) << "Added {0} files to Download Queue.";
        // Ids run from 0 to kStringCount - 1, so the count itself is the first invalid id. Ids
        // outside the range give an empty text.
        QTest::newRow("past the end") << StrTable::kStringCount << "";
        QTest::newRow("negative") << -1 << "";
        // The bit pattern becomes the lowest int, -2147483648, the far end of the negative range.
        QTest::newRow("very negative") << int(0x80000000) << "";
    }
    void loadById()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(StrTable::LoadStr(id), text);
    }

    void lastIdIsLastKey()
    {
        // Ties the count to the last enumerator, so a key added at the end without the count
        // following would show up here.
        QCOMPARE(StrTable::kStringCount - 1, int(StrTable::youtube_live_youtube_settings_desc));
        QVERIFY(StrTable::LoadStr(StrTable::kStringCount - 1)
                    .startsWith(QStringLiteral("To transfer the stream")));
    }

    void escapes_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup") << "@LTS@b@GTS@Note:@LTS@/b@GTS@"
                                << "<b>Note:</b>";
        // The source literal holds a backslash and the letter n as two characters, and they are
        // shown as one line feed. The row after next has a real line feed, which passes unchanged.
        QTest::newRow("backslash n") << "one\\ntwo"
                                     << "one\ntwo";
        QTest::newRow("backslash t") << "a\\tb"
                                     << "a\tb";
        QTest::newRow("real line feed kept") << "one\ntwo"
                                             << "one\ntwo";
        // Marks are matched by exact case, so these stay as ordinary text.
        QTest::newRow("case matters") << "@and@ @And@ _osname_"
                                      << "@and@ @And@ _osname_";
        // Neighbouring marks do not share their @ signs: the text splits into @AND@, @AND@ and
        // @GTS@, which gives two ampersands and a greater-than sign.
        QTest::newRow("every occurrence") << "@AND@@AND@@GTS@"
                                          << "&&>";
        QTest::newRow("placeholders untouched") << "{0} %1 _CORVALE_ _MEGABYTE_"
                                                << "{0} %1 _CORVALE_ _MEGABYTE_";
    }
    void escapes()
    {
        QFETCH(QString, translation);
        QFETCH(QString, shown);
        FixedTranslator translator;
        translator.texts.insert(QStringLiteral("event_playlist"), translation);
        // Newer translators are asked first, so this text hides the English one for the same key.
        // If the comparison fails and the removal is skipped, the translator's destructor still
        // takes it out.
        QCoreApplication::installTranslator(&translator);
        QCOMPARE(StrTable::LoadStr(StrTable::event_playlist), shown);
        QCoreApplication::removeTranslator(&translator);
    }

    void languageChangeTakesEffectOnNextCall()
    {
        const QString before = StrTable::LoadStr(StrTable::event_playlist);
        QCOMPARE(before, QStringLiteral("Playlist"));
        FixedTranslator other;
        other.texts.insert(QStringLiteral("event_playlist"), QStringLiteral("Wiedergabeliste"));
        QCoreApplication::installTranslator(&other);
        QCOMPARE(StrTable::LoadStr(StrTable::event_playlist), QStringLiteral("Wiedergabeliste"));
        // The text fetched earlier is a value of its own and does not follow the language. Whoever
        // shows it has to load it again after a change.
        QCOMPARE(before, QStringLiteral("Playlist"));
        QCoreApplication::removeTranslator(&other);
    }

    void withoutTranslatorTheKeyShows()
    {
        QCoreApplication::removeTranslator(&m_english);
        // With no translator, Qt hands back the source text, which here is the key itself.
        QCOMPARE(StrTable::LoadStr(StrTable::action_rule_access_denied),
                 QStringLiteral("action_rule_access_denied"));
        // The later slots expect English texts, so the catalogue has to go back in.
        QCoreApplication::installTranslator(&m_english);
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("id");
        QTest::newRow("exact") << "action_rule_access_denied" << 1;
        QTest::newRow("capitals") << "ACTION_RULE_ACCESS_DENIED" << 1;
        // The key is spelled with capital letters in the table, so the table's side has to be
        // compared without regard to case as well.
        QTest::newRow("capital key asked in small letters")
            << "localdisplay_dns_server" << int(StrTable::localdisplay_DNS_server);
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("unknown") << "no_such_key_here" << -1;
        // Only a whole key matches; the beginning of one is not enough.
        QTest::newRow("prefix only") << "action_rule_access" << -1;
    }
    void lookup()
    {
        QFETCH(QString, key);
        QFETCH(int, id);
        QCOMPARE(StrTable::LookupStrID(key), id);
    }

    void byteOrderOfIds()
    {
        // A capital sorts before the underscore and the underscore before small letters.
        QVERIFY(int(StrTable::localdisplay_DNS_server) < int(StrTable::localdisplay_admin_account));
        // Both names share "alpha". The next characters are T, code 84, and n, code 110, so the
        // name with the capital comes first.
        QVERIFY(int(StrTable::extlang_alphaText) < int(StrTable::extlang_alphanumText));
    }

    void sectionAndColonForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        const QString denied = QStringLiteral("Access denied");
        QTest::newRow("section+key") << "section"
                                     << "action_rule"
                                     << "access_denied" << denied;
        // Section and key are joined with an underscore. When the joined key is unknown, this form
        // gives back that key, whereas the colon form in the row after next gives an empty text.
        QTest::newRow("section+unknown") << "section"
                                         << "action_rule"
                                         << "nothing"
                                         << "action_rule_nothing";
        QTest::newRow("colon ref") << "colon"
                                   << "action_rule:access_denied"
                                   << "" << denied;
        QTest::newRow("colon unknown") << "colon"
                                       << "action_rule:nothing"
                                       << ""
                                       << "";
        // Only a text with exactly one colon is taken as a reference. With two, it comes back
        // unchanged, which keeps a time such as 10:20:30 intact below.
        QTest::newRow("two colons") << "colon"
                                    << "a:b:c"
                                    << ""
                                    << "a:b:c";
        QTest::newRow("no colon") << "colon"
                                  << "plain text"
                                  << ""
                                  << "plain text";
        // One colon makes this a reference, though both its parts are empty. No key fits, so the
        // result is empty and not the colon.
        QTest::newRow("colon alone") << "colon"
                                     << ":"
                                     << ""
                                     << "";
        QTest::newRow("if colon: with") << "ifcolon"
                                        << "action_rule:access_denied"
                                        << "" << denied;
        QTest::newRow("if colon: without") << "ifcolon"
                                           << "Just text"
                                           << ""
                                           << "Just text";
        QTest::newRow("if colon: two") << "ifcolon"
                                       << "10:20:30"
                                       << ""
                                       << "10:20:30";
    }
    void sectionAndColonForms()
    {
        QFETCH(QString, form);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, result);
        // Only the section form uses the second argument; the rows for the two colon forms leave
        // it empty.
        if (form == QLatin1String("section")) {
            QCOMPARE(LoadStr(a, b), result);
        } else if (form == QLatin1String("colon")) {
            QCOMPARE(LoadStrWithColonFormat(a), result);
        } else {
            QCOMPARE(LoadStrIfColonExist(a), result);
        }
    }

    void colonForm()
    {
        QCOMPARE(LoadStrColon(StrTable::action_rule_access_controller), QStringLiteral("Access controller:"));
        // The count is not a valid id, so the text is empty and only the added colon is left.
        QCOMPARE(LoadStrColon(static_cast<StrTable::StringID>(StrTable::kStringCount)), QStringLiteral(":"));
    }

    void everyKeyHasEnglishText()
    {
        for (int id = 0; id < StrTable::kStringCount; ++id) {
            const QString text = StrTable::LoadStr(id);
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(id)));
            // An untranslated text is the key itself, and looking that up would lead back to the
            // same id. A text that does so in any spelling of capitals is therefore reported as
            // missing from the catalogue.
            QVERIFY2(StrTable::LookupStrID(text) != id, qPrintable(text));
        }
    }

    // A text that starts with a blank is likely the tail of a longer one (a text that quotes
    // words was once cut at its last quote). Two are meant so: the restore progress is
    // appended to a status, and the patrol question keeps its wording.
    void textsStartWithTheirFirstWord()
    {
        const QSet<int> meant{StrTable::cms_restoring_progress, StrTable::camera_ptz_del_patrol_confirm};
        for (int id = 0; id < StrTable::kStringCount; ++id) {
            const QString text = StrTable::LoadStr(id);
            // The check for an empty text comes first because at(0) must not be called on one. The
            // two ids in the set are left out altogether.
            if (!meant.contains(id))
                QVERIFY2(!text.isEmpty() && !text.at(0).isSpace(), qPrintable(text));
        }
    }

private:
    // A member and not a local, since the application keeps only a pointer to an installed
    // translator and this one has to last through all the slots.
    QTranslator m_english;
};

QTEST_MAIN(TestStrTable)
#include "tst_StrTable.moc"
