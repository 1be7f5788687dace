/*
 * Loads the skin's values into tables indexed by module id and key id, and serves them through
 * typed getters. The registry gives each id its name; a load then fills the values either from
 * three JSON documents, merged and matched by name, or from the built-in tables. Both roads leave
 * a report of duplicated, redundant and missing names. Getters go through Lookup and return a
 * fallback when a value is absent or of the wrong form. GetSkinInstance holds readers back while a
 * background load is filling the tables.
 */
#include "skin/Skin.h"

#include <QFile>
#include <QTextStream>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/DpiInfo.h"
#include "core/JournalSender.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "platform/CpuAway.h"

// The skin files and images are embedded in this static library; referencing the
// initialisers keeps the linker from dropping them.
static void SkinInitEmbeddedResources()
{
    // The macro declares the initialiser in the scope where it is used, so this function has to
    // stay outside any namespace.
    Q_INIT_RESOURCE(skin);
    Q_INIT_RESOURCE(images);
}

namespace SkinLocal {

#include "skin/SkinRegistry.inc"

// The arguments are the key's name and id, the module's name and id, and the wanted type, in the
// order LogConversionFailure passes them.
const char *const kConversionFormat = "The data for key %s(%d) of module %s(%d) cannot be converted to %s";

}  // namespace SkinLocal

// Only the names are filled here. The value tables stay empty until a load, so Lookup finds
// nothing before then.
Skin::Skin()
{
    for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
        m_moduleNames[m].clear();
        m_keyNames[m].clear();
        m_values[m].clear();
    }
    InitIndexMap();
}

void Skin::InitIndexMap()
{
    SkinLocal::FillSkinRegistry(m_moduleNames, m_keyNames);
}

namespace SkinLocal {

// Failures are only logged, not returned. When the file cannot be opened the document is left as
// it was passed in, which for LoadSkin is null, and TakeDocuments then lists the path as
// unreadable.
void ReadJsonFile(Json::Value &document, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        VTRY_LOG(LOG_CATEG_SKIN, LOG_LEVEL_ERROR, "Failed to open file %s", path.toUtf8().constData());
        return;
    }
    const QByteArray all = file.readAll();
    std::string buffer;
    if (!all.contains('\0')) {
        buffer.assign(all.constData(), static_cast<size_t>(all.size()));
    } else {
        // A line ends at its first NUL.
        int start = 0;
        while (start < all.size()) {
            const int newline = all.indexOf('\n', start);
            const int end = newline < 0 ? all.size() : newline + 1;
            // The rest of a line from its first NUL on is dropped, its newline included. For the
            // bytes "ab", NUL, "cd", newline, "ef" the first round appends "ab" and jumps past the
            // newline, the second appends "ef", and the parser sees "abef".
            const int nul = all.indexOf('\0', start);
            const int stop = nul >= 0 && nul < end ? nul : end;
            buffer.append(all.constData() + start, static_cast<size_t>(stop - start));
            start = end;
        }
    }
    if (VTRYJson::Parse(buffer, document, true) != 0) {
        VTRY_LOG(LOG_CATEG_SKIN, LOG_LEVEL_ERROR, "Failed to load json for %s", path.toUtf8().constData());
    }
}

// The three files read and parsed side by side.
void ReadDocuments(const QString (&paths)[3], Json::Value (&documents)[3])
{
    // Each reader holds its promise: it may still be leaving set_value when this goes on.
    std::future<void> read[2];
    // Documents 1 and 2 go to threads of their own, and document 0 is read on the caller. Each
    // reader writes only its own element, so the array needs no lock.
    for (int i = 1; i < 3; ++i) {
        auto done = std::make_shared<std::promise<void>>();
        read[i - 1] = done->get_future();
        CpuAway::Start([&documents, &paths, i, done] {
            ReadJsonFile(documents[i], paths[i]);
            done->set_value();
        });
    }
    ReadJsonFile(documents[0], paths[0]);
    // Both waits must come before returning, because the threads hold references to the caller's
    // paths and documents.
    read[0].wait();
    read[1].wait();
}

}  // namespace SkinLocal

// Reads one file into the caller's document without touching the loaded values or the report.
void Skin::GetJsonSkinData(Json::Value &document, const QString &path) const
{
    SkinLocal::ReadJsonFile(document, path);
}

// The order of the paths is their precedence: where two files give the same key of a module, the
// later file's value stays.
void Skin::LoadSkin(const QString &first, const QString &second, const QString &third)
{
    SkinInitEmbeddedResources();
    const QString paths[3] = {first, second, third};
    Json::Value documents[3];
    SkinLocal::ReadDocuments(paths, documents);
    TakeDocuments(paths, documents);
}

// Merges the documents into one and passes it to LoadJson. The values are moved out, so the
// caller's documents must not be used for their contents afterwards.
void Skin::TakeDocuments(const QString (&paths)[3], Json::Value (&documents)[3])
{
    // Starts from an empty report, so a second load does not add to the lists of the first.
    m_report = LoadReport();
    // Keys are told apart by their joined "module__key" names, as the report names them. A module
    // met for the first time moves over whole; a module that an earlier document had gets the
    // keys one by one, and a key it already has is a duplicate (the later document's value wins).
    // Two keys of different modules can only share a joined name when the one's module name and
    // the other's key name hold "__": the joined names of those alone are kept to be compared.
    const auto joins = [](const char *begin, const char *end) {
        // Tests neighbouring characters for a pair of underscores: "a_b" gives false and "a__b"
        // gives true.
        for (const char *c = begin; c + 1 < end; ++c) {
            if (c[0] == '_' && c[1] == '_') {
                return true;
            }
        }
        return false;
    };
    // Holds the joined names of the keys that need comparing across modules. Module "A__B" with
    // key "c" and module "A" with key "B__c" both give "A__B__c", so the second is reported as
    // duplicated, although both values stay in the merged document.
    std::unordered_set<std::string> seen;
    // A set, because the same name can be found by both checks below; it is reported once, in
    // ascending order.
    std::set<std::string> duplicated;
    Json::Value merged(Json::objectValue);
    for (int i = 0; i < 3; ++i) {
        Json::Value &doc = documents[i];
        const QByteArray path = paths[i].toUtf8();
        // A file that could not be read arrives here as null. It is noted and skipped, and the
        // other documents are still merged.
        if (!doc.isObject()) {
            VTRY_LOG(LOG_CATEG_SKIN, LOG_LEVEL_WARNING, "The skin json(%s) must be an object",
                     path.constData());
            m_report.unreadable.append(paths[i]);
            continue;
        }
        for (Json::Value::iterator moduleIt = doc.begin(); moduleIt != doc.end(); ++moduleIt) {  // ascending byte order
            const char *moduleEnd = nullptr;
            const char *moduleName = moduleIt.memberName(&moduleEnd);
            Json::Value &module = *moduleIt;
            if (!module.isObject()) {
                VTRY_LOG(LOG_CATEG_SKIN, LOG_LEVEL_WARNING, "The skin json(%s) module(%s) must be an object",
                         path.constData(), std::string(moduleName, moduleEnd).c_str());
                // Only this module is left out; the rest of the document still counts. If no other
                // document supplies it, LoadJson reports it as missing.
                continue;
            }
            if (module.empty()) {  // a module without keys adds nothing, not even itself
                continue;
            }
            const bool moduleJoins = joins(moduleName, moduleEnd);
            const auto joined = [&](const char *keyName, const char *keyEnd) {
                return std::string(moduleName, moduleEnd) + "__" + std::string(keyName, keyEnd);
            };
            // This pass has to run before the merge below, which may move the whole module away
            // and leave no keys to look at.
            for (Json::Value::const_iterator keyIt = module.begin(); keyIt != module.end(); ++keyIt) {
                const char *keyEnd = nullptr;
                const char *keyName = keyIt.memberName(&keyEnd);
                if (moduleJoins || joins(keyName, keyEnd)) {
                    std::string name = joined(keyName, keyEnd);
                    if (!seen.insert(name).second) {
                        duplicated.insert(std::move(name));
                    }
                }
            }
            // The member is created as null when it is not there yet. Only objects with keys are
            // ever stored, so null here means that no earlier document had this module.
            Json::Value &target = *merged.demand(moduleName, moduleEnd);
            if (target.isNull()) {
                target = std::move(module);
                continue;
            }
            for (Json::Value::iterator keyIt = module.begin(); keyIt != module.end(); ++keyIt) {
                const char *keyEnd = nullptr;
                const char *keyName = keyIt.memberName(&keyEnd);
                // Tests for the key's presence, not its value, so a key stored earlier with a null
                // value is a duplicate too.
                if (target.find(keyName, keyEnd)) {
                    duplicated.insert(joined(keyName, keyEnd));
                }
                // Each document is read once: its values move over rather than being copied.
                *target.demand(keyName, keyEnd) = std::move(*keyIt);
            }
        }
    }
    for (const std::string &entry : duplicated) {
        m_report.duplicated.append(QString::fromStdString(entry));
    }
    LogDuplicated();
    // LoadJson replaces only the missing and redundant lists, so the duplicated and unreadable
    // ones gathered here survive.
    LoadJson(std::move(merged));
}

void Skin::LogDuplicated() const
{
    if (!m_report.duplicated.isEmpty()) {
        VTRY_LOG(LOG_CATEG_SKIN, LOG_LEVEL_WARNING, "There are duplicated keys of the skin: %s",
                 m_report.duplicated.join(QStringLiteral(", ")).toUtf8().constData());
    }
}

// Fills the value tables from one merged document. Suppose the registry has module A with keys x
// and y, and module B, and the document is {"A":{"x":1,"w":2},"Z":{"q":3}}. Then A's x gets its
// value, A__y and B__ALL_MEMBERS are missing, and A__w and Z__ALL_MEMBERS are redundant, in that
// order.
void Skin::LoadJson(Json::Value document)
{
    QStringList missing;
    QStringList redundant;
    // The document is walked once, member by member, and each member found in the registry by
    // name; what the registry names and the document lacks is missing, the rest redundant.
    std::unordered_map<std::string, int> moduleIndex;
    for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
        moduleIndex.emplace(m_moduleNames[m].toStdString(), m);
    }
    // Points into the document, which this method owns and does not change, so the pointers hold
    // until it returns. A null entry means that the document lacks the module.
    std::vector<const Json::Value *> modules(SKIN_MODULE::kCount, nullptr);
    if (document.isObject()) {
        for (Json::Value::const_iterator it = document.begin(); it != document.end(); ++it) {
            const auto found = moduleIndex.find(it.name());
            if (found == moduleIndex.end()) {
                redundant.append(QString::fromStdString(it.name()) + QStringLiteral("__ALL_MEMBERS"));
            } else {
                modules[static_cast<size_t>(found->second)] = &*it;
            }
        }
    }
    // Unknown modules come last, as they always have.
    QStringList unknownModules;
    // Sets the unknown modules aside and leaves the list empty for the unknown keys, which are
    // collected first.
    unknownModules.swap(redundant);
    for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
        const int keyCount = m_keyNames[m].size();
        // Discards the values of an earlier load and makes one invalid QVariant for each
        // registered key. This comes before the check for a missing module, so after a load every
        // registered id is in range even where no value was given.
        m_values[m] = QVector<QVariant>(keyCount);
        const Json::Value *module = modules[static_cast<size_t>(m)];
        if (!module) {
            missing.append(m_moduleNames[m] + QStringLiteral("__ALL_MEMBERS"));
            continue;
        }
        // Presence is tracked apart from the values, so a key that is there with a null value does
        // not count as missing.
        std::vector<bool> found(static_cast<size_t>(keyCount), false);
        // A module that is there but is not an object has its keys reported one by one, not as
        // ALL_MEMBERS.
        if (module->isObject()) {
            std::unordered_map<std::string, int> keyIndex;
            keyIndex.reserve(static_cast<size_t>(keyCount));
            for (int k = 0; k < keyCount; ++k) {
                keyIndex.emplace(m_keyNames[m][k].toStdString(), k);
            }
            for (Json::Value::const_iterator it = module->begin(); it != module->end(); ++it) {
                const auto key = keyIndex.find(it.name());
                if (key == keyIndex.end()) {
                    redundant.append(m_moduleNames[m] + QStringLiteral("__") + QString::fromStdString(it.name()));
                    continue;
                }
                m_values[m][key->second] = VTRYJson::ToQVariant(*it);
                found[static_cast<size_t>(key->second)] = true;
            }
        }
        // Missing keys are listed in the order of the registry, while the redundant ones above
        // follow the document.
        for (int k = 0; k < keyCount; ++k) {
            if (!found[static_cast<size_t>(k)]) {
                missing.append(m_moduleNames[m] + QStringLiteral("__") + m_keyNames[m][k]);
            }
        }
    }
    redundant.append(unknownModules);
    m_report.missing = missing;
    m_report.redundant = redundant;
    LogRedundantAndMissing();
}

void Skin::LogRedundantAndMissing() const
{
    if (!m_report.redundant.isEmpty()) {
        VTRY_LOG(LOG_CATEG_SKIN, LOG_LEVEL_WARNING, "There are redundant members: %s",
                 m_report.redundant.join(QStringLiteral(", ")).toUtf8().constData());
    }
    if (!m_report.missing.isEmpty()) {
        VTRY_LOG(LOG_CATEG_SKIN, LOG_LEVEL_WARNING, "There are missing members: %s",
                 m_report.missing.join(QStringLiteral(", ")).toUtf8().constData());
    }
}

namespace SkinLocal {

#include "skin/SkinBuiltIn.inc"

// The array has to end with a null pointer, which is the only thing that stops the loop. An array
// holding just that gives an empty list.
QStringList NameList(const char *const *names)
{
    QStringList list;
    for (; *names; ++names) {
        list.append(QString::fromLatin1(*names));
    }
    return list;
}

}  // namespace SkinLocal

// Fills the tables without reading or parsing JSON files. The report comes from built-in lists as
// well, so the log shows the same kinds of warnings as a load from documents.
void Skin::LoadBuiltIn()
{
    SkinInitEmbeddedResources();
    for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
        // The filler table is indexed by module id, so it needs an entry for every id below
        // kCount, in the same order.
        SkinLocal::kFillBuiltInModule[m](m_values[m]);
    }
    m_report = LoadReport();
    m_report.duplicated = SkinLocal::NameList(SkinLocal::kBuiltInDuplicated);
    m_report.redundant = SkinLocal::NameList(SkinLocal::kBuiltInRedundant);
    m_report.missing = SkinLocal::NameList(SkinLocal::kBuiltInMissing);
    LogDuplicated();
    LogRedundantAndMissing();
}

// The pointer leads into the value tables, so it must not be kept across another load, which
// replaces them. A key that is registered but was not supplied gives a pointer to an invalid
// QVariant, not null.
const QVariant *Skin::Lookup(int module, int key) const
{
    // Ids are range-checked: an id outside the registry (or a read before the load) is a
    // missing value, never a read outside the tables.
    if (module < 0 || module >= SKIN_MODULE::kCount || key < 0 || key >= m_values[module].size()) {
        return nullptr;
    }
    return &m_values[module][key];
}

QString Skin::GetModuleName(int module) const
{
    return (module >= 0 && module < SKIN_MODULE::kCount) ? m_moduleNames[module] : QString();
}

QString Skin::GetKeyName(int module, int key) const
{
    // Checked against the names and not the values, so names can be asked for before any load.
    if (module < 0 || module >= SKIN_MODULE::kCount || key < 0 || key >= m_keyNames[module].size()) {
        return QString();
    }
    return m_keyNames[module][key];
}

int Skin::GetKeyCount(int module) const
{
    return (module >= 0 && module < SKIN_MODULE::kCount) ? m_keyNames[module].size() : 0;
}

// Reports the getter's name as the function, which is why it calls the journal directly with the
// name passed in. For ids outside the registry the names come out empty, but the numbers still
// tell which value was asked for.
void Skin::LogConversionFailure(const char *function, int module, int key, const char *type) const
{
    JournalSender *journal = JournalSender::GetInstance();
    if (!journal) {
        return;
    }
    journal->JournalPrintf(LOG_CATEG_SKIN, LOG_LEVEL_WARNING, __FILE__, __LINE__, function,
                           SkinLocal::kConversionFormat, GetKeyName(module, key).toUtf8().constData(), key,
                           GetModuleName(module).toUtf8().constData(), module, type);
}

// Returns a copy, and an invalid QVariant for an unknown id, so callers need no null check.
QVariant Skin::Get(int module, int key) const
{
    const QVariant *value = Lookup(module, key);
    return value ? *value : QVariant();
}

// Text that holds a number is converted too, so "12" gives 12. On failure the result is 0, which
// only the log tells apart from a stored 0.
int Skin::GetInt(int module, int key) const
{
    const QVariant value = Get(module, key);
    bool ok = false;
    const int result = value.toInt(&ok);
    if (!ok) {
        LogConversionFailure("GetInt", module, key, "int");
    }
    return result;
}

// Takes the forms QColor understands, such as "#rrggbb" or a colour name. On failure the returned
// colour is invalid, which callers can test with isValid.
QColor Skin::GetColor(int module, int key) const
{
    QColor color;
    color.setNamedColor(Get(module, key).toString());
    if (!color.isValid()) {
        LogConversionFailure("GetColor", module, key, "color");
    }
    return color;
}

QString Skin::GetString(int module, int key) const
{
    const QVariant value = Get(module, key);
    // Numbers pass and come back as text, so 5 gives "5". Lists and maps are refused explicitly,
    // as they have no single text form here.
    if (!value.canConvert<QString>() || value.type() == QVariant::List || value.type() == QVariant::Map) {
        LogConversionFailure("GetString", module, key, "string");
        return QString();
    }
    return value.toString();
}

QString Skin::GetPath(int module, int key) const
{
    QString path = GetString(module, key);
    // The image path depends on the screen's ratio, which DpiInfo knows. Until its instance
    // exists, the placeholder is filled in for ratio 1.
    if (const DpiInfo *dpi = DpiInfo::GetInstance()) {
        return dpi->GetImageDprReplacedPath(path, 0);
    }
    DpiInfo::ReplaceDprPlaceholder(path, 1);
    return path;
}

QStringList Skin::SplitValue(int module, int key) const
{
    // Empty parts are kept so that the callers' count checks see them: "1,,2" makes three parts
    // and is not taken for a point. An empty string makes one empty part, so a missing value fails
    // those checks as well and is logged by both getters.
    return GetString(module, key).split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// Expects "x,y", with blanks allowed around the numbers: "10, 20" gives (10, 20). Only the number
// of parts is checked; a part that is not a whole number counts as 0.
QPoint Skin::GetPoint(int module, int key) const
{
    const QStringList parts = SplitValue(module, key);
    if (parts.size() != 2) {
        LogConversionFailure("GetPoint", module, key, "QPoint");
        return QPoint(0, 0);
    }
    return QPoint(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt());
}

QSize Skin::GetSize(int module, int key) const
{
    const QStringList parts = SplitValue(module, key);
    if (parts.size() != 2) {
        LogConversionFailure("GetSize", module, key, "QSize");
        // Qt treats a size of -1,-1 as invalid, so callers can tell a failure from a stored "0,0".
        return QSize(-1, -1);
    }
    return QSize(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt());
}

QMargins Skin::GetMargins(int module, int key) const
{
    const QStringList parts = SplitValue(module, key);
    if (parts.size() != 4) {
        LogConversionFailure("GetMargins", module, key, "QMargins");
        return QMargins(0, 0, 0, 0);
    }
    // The order is left, top, right, bottom, as in the QMargins constructor, so "1,2,3,4" gives a
    // right margin of 3.
    return QMargins(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt(),
                    parts.at(2).trimmed().toInt(), parts.at(3).trimmed().toInt());
}

QRect Skin::GetRect(int module, int key) const
{
    const QStringList parts = SplitValue(module, key);
    if (parts.size() != 4) {
        LogConversionFailure("GetRect", module, key, "QRect");
        return QRect(0, 0, 0, 0);
    }
    // The last two numbers are width and height, not the far corner: "5,6,10,20" covers x from 5
    // to 14 and y from 6 to 25.
    return QRect(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt(), parts.at(2).trimmed().toInt(),
                 parts.at(3).trimmed().toInt());
}

namespace SkinLocal {

// Gives the one Skin without waiting for a load. It is made at the first call, and the language
// guarantees that this happens once even when threads meet here.
Skin *Instance()
{
    static Skin SkinInstance;
    return &SkinInstance;
}

// A load started by LoadBuiltInInBackground: readers wait until it has ended.
std::atomic<bool> g_loading{false};
// Guards g_backgroundStarted and the changes of g_loading. Readers look at g_loading without it
// first, so they take the lock only while a load runs.
std::mutex g_loadLock;
std::condition_variable g_loadEnded;
// Never reset, so at most one background load starts in the life of the process.
bool g_backgroundStarted = false;

}  // namespace SkinLocal

Skin *GetSkinInstance()
{
    // The acquire pairs with the loader's release store: a reader that sees false after the load
    // also sees the values it wrote. Only the background load is waited for, not a direct call of
    // LoadSkin or LoadBuiltIn.
    if (SkinLocal::g_loading.load(std::memory_order_acquire)) {
        std::unique_lock<std::mutex> lock(SkinLocal::g_loadLock);
        SkinLocal::g_loadEnded.wait(lock,
                                    [] { return !SkinLocal::g_loading.load(std::memory_order_acquire); });
    }
    return SkinLocal::Instance();
}

void Skin::LoadBuiltInInBackground()
{
    // The embedded files (the style sheet and images among them) are there for the caller's
    // thread from here on, not only once the load has run.
    SkinInitEmbeddedResources();
    {
        std::lock_guard<std::mutex> lock(SkinLocal::g_loadLock);
        if (SkinLocal::g_backgroundStarted) {
            return;
        }
        SkinLocal::g_backgroundStarted = true;
        // Set before the thread is started, so a GetSkinInstance call right after this method
        // waits for the values and does not find empty tables.
        SkinLocal::g_loading.store(true, std::memory_order_release);
    }
    CpuAway::StartBehind([] {
        // Goes through Instance because GetSkinInstance would wait here for the very load this
        // thread is to do.
        SkinLocal::Instance()->LoadBuiltIn();
        {
            std::lock_guard<std::mutex> lock(SkinLocal::g_loadLock);
            // Changed under the lock so that a reader cannot test the flag, miss the notification
            // and then sleep for good.
            SkinLocal::g_loading.store(false, std::memory_order_release);
        }
        // Sent after the lock is released, so the woken readers do not run into it still held.
        SkinLocal::g_loadEnded.notify_all();
    });
}
