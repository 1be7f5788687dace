#pragma once
// Test helper: a UI language held in memory, for tests of texts that follow a language switch.
// It translates the string keys it holds and leaves every other text to the translators
// installed before it.
//
//   FixedTranslator other;
//   other.texts.insert("camera_cbr", "Konstant");
//   QCoreApplication::installTranslator(&other);
#include <QHash>
#include <QString>
#include <QTranslator>

class FixedTranslator : public QTranslator
{
public:
    QHash<QString, QString> texts;
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return texts.value(QString::fromLatin1(source));
    }
};
