#pragma once
// The skin: sizes, colours, margins, style-sheet fragments and image paths of every widget,
// read once from the three skin files and looked up by module id and key id.

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <json/json.h>

#include "skin/SkinIds.h"

class Skin
{
public:
    // What the last load reported; every list empty for a complete, consistent skin.
    struct LoadReport
    {
        QStringList missing;
        QStringList redundant;
        QStringList duplicated;
        QStringList unreadable;  // files whose document is no JSON object (unopenable, not an object)
    };

    Skin();
    Skin(const Skin &) = delete;
    Skin &operator=(const Skin &) = delete;

    void LoadSkin(const QString &first, const QString &second, const QString &third);
    // The embedded skin files' values and report, as LoadSkin of them gives them: taken from the
    // build, which reads the files once (skin/gen_skin_builtin.py), not from JSON at every start.
    void LoadBuiltIn();
    // LoadBuiltIn of the process-wide skin on a thread of its own, once per process (later calls
    // do nothing); GetSkinInstance waits until it has ended. Needs no application object. The
    // thread runs behind the start-up's others (CpuAway::StartBehind): fontconfig's reading,
    // which the GUI thread waits for first, keeps the processor the two share.
    static void LoadBuiltInInBackground();
    void GetJsonSkinData(Json::Value &document, const QString &path) const;
    void LoadJson(Json::Value document);

    int GetInt(int module, int key) const;
    QColor GetColor(int module, int key) const;
    QString GetString(int module, int key) const;
    QString GetPath(int module, int key) const;
    QPoint GetPoint(int module, int key) const;
    QSize GetSize(int module, int key) const;
    QMargins GetMargins(int module, int key) const;
    QRect GetRect(int module, int key) const;
    // The stored value without conversion or message; invalid for an unknown id.
    QVariant Get(int module, int key) const;

    const LoadReport &GetLoadReport() const { return m_report; }
    QString GetModuleName(int module) const;
    QString GetKeyName(int module, int key) const;
    int GetKeyCount(int module) const;

private:
    void InitIndexMap();
    // What LoadSkin does with the files once read.
    void TakeDocuments(const QString (&paths)[3], Json::Value (&documents)[3]);
    // The stored value, or null (with the caller's message) for an id outside the registry.
    const QVariant *Lookup(int module, int key) const;
    void LogConversionFailure(const char *function, int module, int key, const char *type) const;
    // The journal's lines of the report's lists, as a load writes them.
    void LogDuplicated() const;
    void LogRedundantAndMissing() const;
    QStringList SplitValue(int module, int key) const;

    QString m_moduleNames[SKIN_MODULE::kCount];
    QVector<QString> m_keyNames[SKIN_MODULE::kCount];
    QVector<QVariant> m_values[SKIN_MODULE::kCount];
    LoadReport m_report;
};

// The process-wide skin, created on the first call; while a background load runs, the call
// waits until it has ended. Any thread.
Skin *GetSkinInstance();
