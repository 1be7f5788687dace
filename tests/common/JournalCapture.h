#pragma once
// Test helper: creates the journal for a unique identifier, writing into a temporary folder with
// every category at "debug3" and millisecond time stamps, so that a test can check what was
// logged.
//
//   JournalCapture journal;
//   ... code under test ...
//   QVERIFY(journal.Contains("Request [login] failed"));
//
// Only one capture may exist at a time; a journal sender that already exists is freed first.
// The journal is freed when the capture is destroyed.
#include <QStringList>
#include <QTemporaryDir>

class JournalConfigurer;

class JournalCapture
{
public:
    JournalCapture();
    ~JournalCapture();
    JournalCapture(const JournalCapture &) = delete;
    JournalCapture &operator=(const JournalCapture &) = delete;

    // The lines of the live journal written so far, without their newlines (repeats that the
    // journal folded so far are written first, as one line).
    QStringList Lines() const;
    // True when a line written so far contains the text.
    bool Contains(const QString &text) const;
    // The lines written since the previous call (the first call: since the capture began), for
    // a check that one step wrote exactly the lines it should.
    QStringList TakeNewLines();

    QString Folder() const { return m_dir.path(); }
    QString JournalPath() const;
    QString Identifier() const { return m_identifier; }
    // The configurer of the captured journal's sender: changes (levels, time unit, enable) take
    // effect at once in this process; an enable or folder change is applied when the posted
    // events run (QCoreApplication::sendPostedEvents()).
    JournalConfigurer *Configurer() const;

    // A name no other test run uses (for shared-memory keys); its key file is removed when the
    // test program ends.
    static QString UniqueIdentifier(const QString &prefix);

private:
    QTemporaryDir m_dir;
    QString m_identifier;
    int m_taken = 0;
};
