// The event detection tab of the camera editor without a server: detection parts read per mode
// (keys at a field's start only, missing keys, number forms, application masks and indexes), the
// stream paths (host, redirect, camera-mode flag, encoding), the worker's reads through a scripted
// reader (back-off and its cap, oversized and long parts), the level bar's geometry and colours,
// the fixed-ratio sizes, the sub-tabs and titles from camera records, the related events, and the
// motion page: controls per source, kept settings, the mode list, dirty state, legality, save
// parameters, footnotes, region cells and the overlay; the PIR and audio pages: controls per
// source, kept settings and capability, dirty state against the committed controls (PIR) or the
// stored record (audio), legality, save parameters, save replies, footnotes and the detections
// that raise motion events; the tampering page: controls per source, never dirty before a load,
// dirty state and legality against the loaded parameters, save bodies and replies; the three
// sensor pages alike: a Revert before a load changes nothing, and after a Revert or a new load
// the page's warning says what the controls now show; the camera
// applications page: rows from records, a new list, buttons, dirty and revert, save body,
// applications the camera cannot enable, camera addresses and the delegate's tooltip area; the
// display-area window's flags and save replies; the motion-detection application page: load and
// controls, save bodies and replies, web addresses by installation and firmware.
#include <QBuffer>
#include <QPainter>
#include <QtTest>

#include <deque>
#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QStandardItemModel>
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/detection/DetectPartReader.h"
#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/DetectValueWorker.h"
#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionAcapDelegate.h"
#include "apps/camera/detection/EventDetectionAcapLvEdit.h"
#include "apps/camera/detection/EventDetectionAcapVmd.h"
#include "apps/camera/detection/EventDetectionAudio.h"
#include "apps/camera/detection/EventDetectionGroup.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionPir.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/EventDetectionTampering.h"
#include "apps/camera/detection/EventDetectionTriggerWin.h"
#include "apps/camera/detection/FixedRatioResizer.h"
#include "apps/camera/detection/LevelBar.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "core/VTRYJson.h"
#include "player/AcapDetectionRegion.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace tst_EventDetection_ {

// A reader that answers from a script: each step a part (its text) or a failure code.
class ScriptedReader : public DetectPartReader
{
public:
    // One scripted answer. A code of 0 hands out the text as a part and a nonzero code stands for
    // a failed read. The separate length lets a step announce more bytes than it holds, such as
    // 65537 for a nine-byte text, so the size limit can be tried without building such a body.
    struct Step
    {
        int code = 0;
        QByteArray text;
        unsigned length = 0;  // 0: the text's
    };
    // Used up from the front, one step per NextPartInfo. Tests may add steps after the worker has
    // taken the reader, because they keep a raw pointer to it.
    std::deque<Step> steps;
    // Counts the worker's calls to SetReconnect, by which it gives up the present connection. The
    // oversized part expects exactly one.
    int reconnects = 0;
    int fetches = 0;
    Step current;

    int NextPartInfo(unsigned &bodyLength, char *, unsigned) override
    {
        // An exhausted script answers with the same failure code the back-off test scripts on
        // purpose. A worker that reads more often than planned therefore sees failed reads and
        // keeps its last values, and does not meet an old part again.
        if (steps.empty())
            return 4;
        // Copied before pop_front destroys the step: FetchContent is called later and takes the
        // body from current.
        current = steps.front();
        steps.pop_front();
        bodyLength = current.length ? current.length : unsigned(current.text.size());
        return current.code;
    }
    int FetchContent(unsigned char *dst, unsigned dstLength) override
    {
        // Counted before the size check, so a refused fetch counts as well. That lets workerReads
        // prove that an oversized part is not even asked for.
        ++fetches;
        // A part larger than the buffer is refused whole with a failure code. Nothing is copied,
        // so the destination is not overrun and no cut part reaches the parser.
        if (unsigned(current.text.size()) > dstLength)
            return 7;
        // Copies the bytes of the text and no NUL after them. The reader of the buffer has to keep
        // to the announced length, which is also what the parser is tested for.
        memcpy(dst, current.text.constData(), size_t(current.text.size()));
        return 0;
    }
    void SetReconnect() override { ++reconnects; }
    void AbortConnection() override {}
};

// A camera's detection stream as the worker meets it on the connection: the camera sends one
// part every `intervalMs` of the test's clock, each telling the state of that moment (the line
// application `appIdx` crossed from `crossFrom` until `crossTo`). The parts queue until read; a
// read with none arrived waits, the clock moving on to the next part.
class CameraStream : public DetectPartReader
{
public:
    // The clock is taken by reference and shared with the test: the stream moves it on when a read
    // has to wait, and the test moves it on between reads. It must outlive the stream. The end of
    // the crossing is exclusive.
    CameraStream(qint64 &clock, int intervalMs, int appIdx, qint64 crossFrom, qint64 crossTo)
        : m_clock(clock), m_interval(intervalMs), m_appIdx(appIdx), m_crossFrom(crossFrom), m_crossTo(crossTo)
    {
    }
    int NextPartInfo(unsigned &bodyLength, char *, unsigned) override
    {
        // Stands in for a blocking read. With the clock at 180 and the next part due at 250, the
        // read returns with the clock at 250. If the part is already due the clock stays, since a
        // queued part costs no waiting.
        if (m_next > m_clock)
            m_clock = m_next;
        // Judged by the moment the part was sent, not by the moment it is read. A worker that
        // falls behind the queue therefore gets an old state, which is what the timing checks of
        // overlayFollowsTheCamera would notice. The interval is half open: a part sent at crossTo
        // already tells of no crossing.
        const bool crossed = m_next >= m_crossFrom && m_next < m_crossTo;
        // The trigger value is a bit mask over application indexes: for index 2 a crossing is sent
        // as 4, no crossing as 0. The second line carries the drawing data of the same
        // application, a display flag of 3 and a line of two points, and it is sent whether or not
        // the line is crossed.
        m_text = QStringLiteral("AppTrigger=%1\nappIdx=%2&showAreaFlag=3&x=-0.8,y=0.1&x=0.8,y=-0.1")
                     .arg(crossed ? 1 << m_appIdx : 0)
                     .arg(m_appIdx)
                     .toLatin1();
        // Counts from the sending time and not from the clock, so a slow reader builds up a
        // backlog. At 40 ms a part, a reader that comes back at 180 after reading the part of 0
        // finds those of 40, 80, 120 and 160 waiting.
        m_next += m_interval;
        bodyLength = unsigned(m_text.size());
        return 0;
    }
    int FetchContent(unsigned char *dst, unsigned dstLength) override
    {
        if (unsigned(m_text.size()) > dstLength)
            return 7;
        memcpy(dst, m_text.constData(), size_t(m_text.size()));
        return 0;
    }
    // Tells whether a further part has already arrived, so that the worker can read on to the
    // newest one. Once m_next lies ahead of the clock, another read would wait.
    bool IsPartWaiting() override { return m_next <= m_clock; }
    void SetReconnect() override {}
    void AbortConnection() override {}

private:
    // A reference to the test's variable, not a copy; both sides advance the same time.
    qint64 &m_clock;
    const int m_interval;
    const int m_appIdx;
    const qint64 m_crossFrom;
    const qint64 m_crossTo;
    // Sending time of the next part. It starts at 0, so the first read at clock 0 returns at once.
    qint64 m_next = 0;
    // The part last announced. It is built in NextPartInfo and copied out by FetchContent, so the
    // two have to be called in that order.
    QByteArray m_text;
};

// CRC-32 of PNG chunks.
quint32 Crc32(const QByteArray &data)
{
    // The register starts with all bits set and is inverted at the end, as the PNG checksum asks.
    // Both steps are needed: without them the value differs from the one a PNG reader computes,
    // and the changed header in snapshotBodies_data would be refused for its checksum and not for
    // its size.
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        // The cast matters where char is signed: a byte of 0x89 would otherwise be widened to
        // 0xffffff89 and disturb the upper 24 bits of the register.
        crc ^= quint8(c);
        // Eight shifts for the eight bits of the byte, lowest bit first. The term 0u - (crc & 1u)
        // is all ones when the low bit is set and zero when it is not, so the polynomial is mixed
        // in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// Turns a JSON literal of a test into a value. No outcome of the parse is checked here, so a
// typing error in a literal shows up only through the checks of the test that uses it.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Wraps one camera record as the media information reply that RequestMediaInfoDone takes: an
// object whose "cameras" member is a list holding just this record.
Json::Value Reply(const Json::Value &record)
{
    Json::Value reply(Json::objectValue);
    reply["cameras"].append(record);
    return reply;
}

// Edits of a PIR or audio form, ";"-separated: "text:T" types T into the number field,
// "source:N" selects source N, "keep:0|1" and "trigger:0|1" set the two check boxes.
void Edit(const DetectionSourceForm &form, const QString &script)
{
    // Empty parts are skipped, so an empty script makes no edit, which rows without edits rely on.
    // The steps run from left to right and the order counts: "text:9;keep:1;keep:0" ends with the
    // committed number, because ticking the keep box replaces the typed one.
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        // Takes everything after the first colon. "text:" therefore gives an empty value and
        // clears the number field, which is how the empty field is tested.
        const QString value = step.section(QLatin1Char(':'), 1);
        // A name that matches none of the branches fails the test through QTest::qFail. That call
        // records the failure without leaving the function, so the remaining steps still run.
        if (name == QLatin1String("text"))
            form.field->setText(value);
        else if (name == QLatin1String("source"))
            form.sourceCombo->SelectByData(value.toInt(), 0);
        else if (name == QLatin1String("keep"))
            form.keepCheck->setChecked(value == QLatin1String("1"));
        else if (name == QLatin1String("trigger"))
            form.triggerCheck->SetChecked(value == QLatin1String("1"));
        else
            QTest::qFail(qPrintable(QStringLiteral("unknown edit ") + step), __FILE__, __LINE__);
    }
}

// Which parts of a form show, in the order keep box, info icon, number field, trigger box.
QString Shown(const DetectionSourceForm &form)
{
    // Asks isHidden and not isVisible. A widget counts as invisible as long as its window is not
    // shown, so with the editor still closed isVisible would give 0000 for every form, while
    // isHidden tells what the page itself decided.
    QString out;
    // The keep box sits in a row of its own and the page may hide either of them, so both have to
    // be unhidden for a 1.
    out += form.keepCheck->isHidden() || form.keepRow->isHidden() ? '0' : '1';
    out += reinterpret_cast<QWidget *>(form.infoIcon)->isHidden() ? '0' : '1';
    out += form.IsFieldShown() ? '1' : '0';
    out += form.triggerCheck->isHidden() ? '0' : '1';
    return out;
}

// A sensor page's form as a reply left it, against the current row's "shown", "enabled", "text"
// and "maximum": the two sources offered, source current.
void CheckLoadedForm(const DetectionSourceForm &form, int source)
{
    // The checks leave only this function when they fail, not the test that called it. Callers
    // therefore ask QTest::currentTestFailed() before they go on. The current data row must have
    // the four named columns with the types QString, bool, QString and int, or QTEST fails on the
    // lookup.
    QList<int> sources;
    for (int i = 0; i < form.sourceCombo->count(); ++i)
        sources << form.sourceCombo->itemData(i).toInt();
    // The order is part of the check: disabled (-1) comes first and by camera (0) second.
    QCOMPARE(sources, QList<int>() << -1 << 0);
    QCOMPARE(form.CurrentSource(), source);
    QTEST(Shown(form), "shown");
    QTEST(form.field->isEnabled(), "enabled");
    QTEST(form.field->text(), "text");
    // The upper bound the field accepts, taken from the reply's maxValue. It is checked even while
    // the field is hidden or shows "--", since a later switch of the source or the keep box uses
    // it again.
    QTEST(form.field->GetIntRange().second, "maximum");
}

// Makes save bodies comparable as text. A Json::Value keeps the members of an object sorted by
// name, so the order in which an expected literal lists them does not matter. Types do matter: a
// number sent as "07" is different from 7.
QByteArray Compact(const Json::Value &value)
{
    return QByteArray::fromStdString(VTRYJson::Write(value));
}

}  // namespace tst_EventDetection_

using namespace tst_EventDetection_;

// Needed so that QMargins can be a column of a data table in resizerSizes_data. The macro has to
// stand at global scope and ahead of the first use of the type with QTest::addColumn.
Q_DECLARE_METATYPE(QMargins)

class tst_EventDetection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure here leaves initTestCase, and Qt Test then runs none of the test functions.
        // The store is set up afterwards and before any editor, as init() builds a whole camera
        // editor for each test.
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }
    void init();
    void cleanup();

    void parts_data();
    void parts();
    void valuesAreCutAndBounded();
    void streamPaths_data();
    void streamPaths();
    void workerReads_data();
    void workerReads();
    void backOffAndCap();
    void overlayFollowsTheCamera_data();
    void overlayFollowsTheCamera();
    void workerResetsOnNewParameters();
    void levelBarGeometry_data();
    void levelBarGeometry();
    void levelBarColours();
    void resizerSizes_data();
    void resizerSizes();
    void resizerWaitsWhileHidden();
    void resizerLeavesALentTarget();
    void subTabs_data();
    void subTabs();
    void initialSubTab();
    void relatedEvents();
    void relatedEventsWindow_data();
    void relatedEventsWindow();
    void playerStartsOnceTheDataIsThere();
    void motionControls_data();
    void motionControls();
    void modeList_data();
    void modeList();
    void dirtyAndLegal();
    void saveParams_data();
    void saveParams();
    void failedLoadKeepsThePage();
    void footnote();
    void regionCells_data();
    void regionCells();
    void overlayNeedsAPlayingServerSource();
    void snapshotBodies_data();
    void snapshotBodies();
    void groupForwardsToTheTab();
    void pirControls_data();
    void pirControls();
    void pirDirtyAndLegal_data();
    void pirDirtyAndLegal();
    void pirSaveParams_data();
    void pirSaveParams();
    void audioControls_data();
    void audioControls();
    void audioDirtyAndLegal_data();
    void audioDirtyAndLegal();
    void audioSaveParams_data();
    void audioSaveParams();
    void saveStatuses_data();
    void saveStatuses();
    void audioSaveKeepsWhatWasSent();
    void sensorFootnotes_data();
    void sensorFootnotes();
    void leftColumnKeepsTheInset_data();
    void leftColumnKeepsTheInset();
    void sensorsRaisingMotion_data();
    void sensorsRaisingMotion();
    void tamperingControls_data();
    void tamperingControls();
    void tamperingNeverDirtyBeforeALoad();
    void tamperingDirtyAndLegal_data();
    void tamperingDirtyAndLegal();
    void tamperingSaveBodies_data();
    void tamperingSaveBodies();
    void tamperingSaveReplies_data();
    void tamperingSaveReplies();
    void sensorRevertBeforeALoad_data();
    void sensorRevertBeforeALoad();
    void sensorRefillSaysWhatItShows_data();
    void sensorRefillSaysWhatItShows();
    void acapRows_data();
    void acapRows();
    void acapNewListDropsOldApplications();
    void acapButtons_data();
    void acapButtons();
    void acapDirtyAndRevert_data();
    void acapDirtyAndRevert();
    void acapSaveBody();
    void acapEnableFailed();
    void cameraPageUrl_data();
    void cameraPageUrl();
    void acapDelegateCells_data();
    void acapDelegateCells();
    void lvEditFlags_data();
    void lvEditFlags();
    void lvEditSaveReplies();
    void vmdLoad_data();
    void vmdLoad();
    void vmdSaveBodies_data();
    void vmdSaveBodies();
    void vmdSaveReplies();
    void vmdWebAddresses_data();
    void vmdWebAddresses();

private:
    EventDetectionTab *Load(const Json::Value &record);
    void LoadMotion(const Json::Value &md);
    EventDetectionPir *LoadPir(const QByteArray &pd);
    EventDetectionAudio *LoadAudio(const QByteArray &ad);
    EventDetectionTampering *LoadTampering(const QByteArray &td);
    EventDetectionAcap *LoadAcap(const QByteArray &list, const char *vendor = "AXIS");
    EventDetectionAcapVmd *LoadVmd(const QByteArray &list);

    // Built anew by init() and deleted by cleanup(). It owns the tab and the pages, so the
    // pointers a test takes from it end with that test.
    FullCameraEdit *m_editor = nullptr;
    EventDetectionTab *m_tab = nullptr;
};

// Qt Test calls this before each data row as well as before each plain test. No row can therefore
// inherit loaded records, edits or the place of the shared player from the row before it.
void tst_EventDetection::init()
{
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    m_tab = m_editor->GetEventDetectionTab();
}

// Deletes the editor alone; the tab goes with it and is not deleted again. Both pointers are
// cleared so that nothing of the finished test stays reachable through them.
void tst_EventDetection::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    m_tab = nullptr;
}

// Stands in for the server's answer: the camera and the wanted sub-tab are set first, then the
// reply is handed straight to the slot that would receive it. A second call within a test starts
// over with the new record, so the page loaders below call it before their own reply.
EventDetectionTab *tst_EventDetection::Load(const Json::Value &record)
{
    m_tab->SetCamData(1, EventDetectionTab::TAB_MOTION);
    m_tab->RequestMediaInfoDone(true, Reply(record), Json::Value(), {});
    return m_tab;
}

// Feeds the motion page its parameters as an enumerate reply. Load has to come first, because the
// sources the page offers depend on the camera record, for example on MDCap.
void tst_EventDetection::LoadMotion(const Json::Value &md)
{
    Json::Value reply(Json::objectValue);
    reply["MDParam"] = md;
    m_tab->GetEventDetectionMotion()->RequestMDEnumDone(true, reply, Json::Value(), {});
}

// The record lists PIR detection alone, with a capability that fits the video type, so the camera
// has a PIR tab. The reply arrives while the motion page is current and the tab is switched
// afterwards; pirControls relies on this order to show that a reply does not take the player away.
EventDetectionPir *tst_EventDetection::LoadPir(const QByteArray &pd)
{
    Load(Parse(R"({"id":1,"type":3,"PDCap":4})"));
    auto *page = qobject_cast<EventDetectionPir *>(m_tab->GetPage(EventDetectionTab::TAB_PIR));
    Json::Value reply(Json::objectValue);
    reply["PDParam"] = Parse(pd.constData());
    page->RequestPirEnumDone(true, reply, Json::Value(), {});
    m_tab->SwitchToTab(EventDetectionTab::TAB_PIR);
    return page;
}

// The audio counterpart of LoadPir. It loads its own camera record, so calling it after LoadPir in
// one test would replace that camera; sensorsRaisingMotion hands the audio reply to the page
// itself for this reason.
EventDetectionAudio *tst_EventDetection::LoadAudio(const QByteArray &ad)
{
    Load(Parse(R"({"id":1,"type":3,"ADCap":4})"));
    auto *page = qobject_cast<EventDetectionAudio *>(m_tab->GetPage(EventDetectionTab::TAB_AUDIO));
    Json::Value reply(Json::objectValue);
    reply["ADParam"] = Parse(ad.constData());
    page->RequestADEnumDone(true, reply, Json::Value(), {});
    m_tab->SwitchToTab(EventDetectionTab::TAB_AUDIO);
    return page;
}

// Loads a camera that has tampering detection and gives the page its parameters. Every call passes
// the reply, so the test of a page that has not loaded does not use it and goes through Load
// alone.
EventDetectionTampering *tst_EventDetection::LoadTampering(const QByteArray &td)
{
    Load(Parse(R"({"id":1,"type":3,"TDCap":4})"));
    auto *page = qobject_cast<EventDetectionTampering *>(m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    Json::Value reply(Json::objectValue);
    reply["TDParam"] = Parse(td.constData());
    page->RequestTDEnumDone(true, reply, Json::Value(), {});
    m_tab->SwitchToTab(EventDetectionTab::TAB_TAMPERING);
    return page;
}

// The camera lists an application with index 7, which is neither of the two motion-detection
// indexes, 0 and 4, so the page for other applications gets its tab for AXIS too. The vendor goes
// into the camera and its application entry alike.
EventDetectionAcap *tst_EventDetection::LoadAcap(const QByteArray &list, const char *vendor)
{
    Load(Parse(QStringLiteral(R"({"id":1,"type":3,"vendor":"%1","AppList":[{"vendor":"%1","idx":7}]})")
                   .arg(QLatin1String(vendor)).toUtf8().constData()));
    auto *page = qobject_cast<EventDetectionAcap *>(m_tab->GetPage(EventDetectionTab::TAB_ACAP));
    // The list is spliced into the reply text as it stands, so it has to be a complete JSON array.
    // The reply goes to the tab, which passes the applications on, and not to the page.
    m_tab->RequestAcapInfoDone(true, Parse(("{\"applicationList\":" + list + "}").constData()), Json::Value(), {});
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP);
    return page;
}

// Lists just the indexes 0 and 4 of AXIS, which gives the camera the tab of the motion-detection
// applications. The list passed in may hold other records than the camera's own entries; vmdLoad
// uses that for applications that are not listed.
EventDetectionAcapVmd *tst_EventDetection::LoadVmd(const QByteArray &list)
{
    Load(Parse(R"({"id":1,"type":3,"vendor":"AXIS","AppList":[{"vendor":"AXIS","idx":0},{"vendor":"AXIS","idx":4}]})"));
    auto *page = qobject_cast<EventDetectionAcapVmd *>(m_tab->GetPage(EventDetectionTab::TAB_ACAP_VMD));
    m_tab->RequestAcapInfoDone(true, Parse(("{\"applicationList\":" + list + "}").constData()), Json::Value(), {});
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP_VMD);
    return page;
}

// ---- Parts ---------------------------------------------------------------------------------

void tst_EventDetection::parts_data()
{
    // For each row: the raw part, the detection mode and application index it is read with, then
    // the expected level, trigger state and the application indexes found in the mask.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("appIdx");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("triggered");
    QTest::addColumn<QList<int>>("apps");

    QTest::newRow("motion") << QByteArray("MDValue=37&MDTrigger=1") << 0 << 0 << 37 << true << QList<int>();
    QTest::newRow("motion text in audio mode") << QByteArray("MDValue=37&MDTrigger=1") << 1 << 0 << 0 << false
                                               << QList<int>();
    // The wanted name also occurs inside XMDValue, one character in. A plain text search would
    // return 99; the name counts only at the start of a field, so the answer is 12.
    QTest::newRow("key inside a longer key") << QByteArray("XMDValue=99&MDValue=12") << 0 << 0 << 12 << false
                                             << QList<int>();
    // Here the longer names begin with the wanted ones. The character after the name has to be
    // "=": MDValueX is passed over in favour of the later MDValue=8, and MDTriggerOld=1 does not
    // set the trigger.
    QTest::newRow("longer key after the name") << QByteArray("MDValueX=5&MDValue=8&MDTriggerOld=1") << 0 << 0 << 8
                                               << false << QList<int>();
    QTest::newRow("no keys") << QByteArray("foo=1&bar=2") << 0 << 0 << 0 << false << QList<int>();
    QTest::newRow("empty value") << QByteArray("MDValue=&MDTrigger=") << 0 << 0 << 0 << false << QList<int>();
    // A name without "=" has no value and reads as 0, and it does not stop the search: the trigger
    // in the following field is still found.
    QTest::newRow("name without =") << QByteArray("MDValue&MDTrigger=1") << 0 << 0 << 0 << true << QList<int>();
    // Blanks and a sign before the digits are accepted and letters after them end the number,
    // giving -7. The trigger +2 shows that any nonzero number counts as triggered, not just 1.
    QTest::newRow("sign, blanks and letters") << QByteArray("ADValue= -7xyz&ADTrigger=+2") << 1 << 0 << -7 << true
                                              << QList<int>();
    // A number beyond the range of int is held at INT_MAX instead of wrapping round to some other
    // value.
    QTest::newRow("too large") << QByteArray("TDValue=99999999999&TDTrigger=0") << 2 << 0 << INT_MAX << false
                               << QList<int>();
    // Line ends separate fields just as "&" does. Without that the value would be searched on as
    // one long field and PDTrigger would not stand at a field's start.
    QTest::newRow("lines") << QByteArray("PDValue=3\r\nPDTrigger=5\n") << 3 << 0 << 3 << true << QList<int>();
    // The mask 4 has bit 2 set, which is the application asked for. An application has no level of
    // its own, so triggered is shown as 100 and not triggered as 0.
    QTest::newRow("app triggered") << QByteArray("AppTrigger=4") << 4 << 2 << 100 << true << (QList<int>() << 2);
    // The mask 3 names the applications 0 and 1. They are listed in the map, while the application
    // asked for, index 2, stays untriggered.
    QTest::newRow("app not triggered") << QByteArray("AppTrigger=3") << 4 << 2 << 0 << false
                                       << (QList<int>() << 0 << 1);
    // The number has just bit 31 set, the sign bit of an int. The application asked for is
    // recognised by it, yet the map stays empty, because it covers the indexes 0 to 15, as the
    // next row shows.
    QTest::newRow("app index 31") << QByteArray("AppTrigger=-2147483648") << 4 << 31 << 100 << true << QList<int>();
    // All bits are set and the index lies beyond the mask. It has to be refused before shifting,
    // since shifting a 32-bit value by 40 is undefined in C++. The map still lists the indexes 0
    // to 15.
    QTest::newRow("app index past 31") << QByteArray("AppTrigger=-1") << 4 << 40 << 0 << false
                                       << (QList<int>() << 0 << 1 << 2 << 3 << 4 << 5 << 6 << 7 << 8 << 9 << 10
                                                        << 11 << 12 << 13 << 14 << 15);
    // A negative index matches no bit and is not used as a shift. The map does not depend on the
    // index asked for and still names application 0.
    QTest::newRow("negative app index") << QByteArray("AppTrigger=1") << 4 << -1 << 0 << false << (QList<int>() << 0);
    // A mode outside the known ones selects no key names, so the motion keys in the part are not
    // picked up.
    QTest::newRow("unknown mode") << QByteArray("MDValue=37&MDTrigger=1") << 9 << 0 << 0 << false << QList<int>();
}

void tst_EventDetection::parts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, mode);
    QFETCH(int, appIdx);
    // The length is passed on its own: the parser works on a byte range and not on a
    // NUL-terminated string.
    const DetectPartResult result = DetectValueParser::Parse(text.constData(), size_t(text.size()), mode, appIdx);
    QTEST(result.value, "value");
    QTEST(result.triggered, "triggered");
    QTEST(result.triggers.keys(), "apps");
    // The flag tells whether the result came from the application mode, and it is set even when no
    // application is triggered.
    QCOMPARE(result.app, mode == DET_MODE_APP);
}

void tst_EventDetection::valuesAreCutAndBounded()
{
    // A value past 1024 characters is cut; a text without its NUL is read to its length only.
    const QByteArray text = "MDValue=" + QByteArray(5000, '7') + "&MDTrigger=1";
    std::string out;
    // A cut value still counts as found. 5000 digits go in and kMaxValueChars come out, so a long
    // field costs a bounded amount of memory and does not make the read fail.
    QVERIFY(DetectValueParser::GetValFromKey(text.constData(), size_t(text.size()), "MDValue", out));
    QCOMPARE(int(out.size()), DetectValueParser::kMaxValueChars);
    // Ten bytes with no NUL behind them. Reading on past the given length would leave the array,
    // so this also guards the end of the search.
    const char unterminated[] = {'M', 'D', 'V', 'a', 'l', 'u', 'e', '=', '4', '2'};
    QVERIFY(DetectValueParser::GetValFromKey(unterminated, sizeof(unterminated), "MDValue", out));
    QCOMPARE(out, std::string("42"));
    // With a length of 7 the range ends right after the name, before the "=". The key counts as
    // missing, and the 42 left from the call before is cleared, so a caller that overlooks the
    // result does not get an old value.
    QVERIFY(!DetectValueParser::GetValFromKey(unterminated, 7, "MDValue", out));
    QVERIFY(out.empty());
}

void tst_EventDetection::streamPaths_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("query");

    // The two placeholders are the camera and the camera-mode flag. The flag is 1 just for source
    // 0, detection by the camera; both detection by the server (1) and disabled (-1) give 0, as
    // the three rows show.
    const QString host = QStringLiteral("entry.cgi?api=BORV.Vantory.Camera&method=DetectValue&version=8&camId=%1&blCamMode=%2");
    QTest::newRow("host, by camera") << 0 << 7 << 0 << host.arg(7).arg(1);
    QTest::newRow("host, by server") << 0 << 7 << 1 << host.arg(7).arg(0);
    QTest::newRow("host, disabled") << 0 << 7 << -1 << host.arg(7).arg(0);
    // For a camera of a recording server the call is written as JSON, to be carried inside another
    // call. Version and camera are strings there, while the flag is a number, and the blank after
    // the version belongs to the text: the test compares it to the character.
    QTest::newRow("recording server, by camera")
        << 5 << 2001 << 0
        << QStringLiteral("{\"api\":\"BORV.Vantory.Camera\",\"method\":\"DetectValue\",\"version\":\"8\", "
                          "\"camId\":\"2001\",\"blCamMode\":1}");
    QTest::newRow("recording server, disabled")
        << 3 << 1001 << -1
        << QStringLiteral("{\"api\":\"BORV.Vantory.Camera\",\"method\":\"DetectValue\",\"version\":\"8\", "
                          "\"camId\":\"1001\",\"blCamMode\":0}");
}

void tst_EventDetection::streamPaths()
{
    QFETCH(int, server);
    QFETCH(QString, query);
    QFETCH(int, camId);
    QFETCH(int, source);
    const QString path = DetectValueParser::StreamPath(server, camId, source);
    // Both forms of the path begin with this fixed part, so it is checked once and cut off before
    // the rest is compared.
    const QString prefix = QStringLiteral("/webapi/") + QString(55, QLatin1Char('_'));
    QVERIFY(path.startsWith(prefix));
    // Server 0 is the host itself: the stream is asked for directly and the query stands in the
    // path as it is.
    if (server == 0) {
        QCOMPARE(path.mid(prefix.size()), query);
        return;
    }
    // Other servers are reached through the host, which passes the call on to the server named by
    // crvId. The inner call is the value of the last parameter, so everything after webAPI=
    // belongs to it.
    const QString redirect =
        QStringLiteral("entry.cgi?api=BORV.Vantory.CMS&version=1&method=Redirect&crvId=%1&isMFStream=true&webAPI=")
            .arg(server);
    QCOMPARE(path.mid(prefix.size(), redirect.size()), redirect);
    const QString encoded = path.mid(prefix.size() + redirect.size());
    // Nothing of the inner call stands raw in the request line; decoded it is the call, as written.
    for (QChar c : QStringLiteral("\"{} :,"))
        QVERIFY2(!encoded.contains(c), qPrintable(encoded));
    // Decoding has to give back the same characters. Together with the loop above this pins the
    // encoding from both sides: nothing that would end the parameter or the request line is left
    // raw, and nothing of the call is lost.
    QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1()), query);
}

void tst_EventDetection::workerReads_data()
{
    // A length of 0 makes the reader announce the size of the text. The other columns are what the
    // worker should report: whether the part was taken, its level, and the number of reconnects it
    // asked for.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<unsigned>("length");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("reconnects");

    QTest::newRow("short part") << QByteArray("MDValue=37&MDTrigger=1") << 0u << true << 37 << 0;
    // The level stands in front of 3000 further bytes, so the worker has to cope with a part of
    // several thousand bytes and still find the values at its beginning.
    QTest::newRow("long part") << ("MDValue=61&MDTrigger=1&pad=" + QByteArray(3000, 'x')) << 0u << true << 61 << 0;
    // One byte above the limit. The part is dropped without fetching its body, and since that body
    // would still be on the connection, the worker asks for a new one: one reconnect and the level
    // left at 0.
    QTest::newRow("part above 64 KiB") << QByteArray("MDValue=5") << (64u * 1024 + 1) << false << 0 << 1;
    // The upper limit itself is accepted. The text before the padding is 14 characters long, so
    // the body comes to exactly 64 KiB and is read like any other.
    QTest::newRow("part of 64 KiB") << ("MDValue=9&pad=" + QByteArray(64 * 1024 - 14, 'y')) << 0u << true << 9 << 0;
}

void tst_EventDetection::workerReads()
{
    QFETCH(QByteArray, text);
    QFETCH(unsigned, length);
    // Filled in by the factory and not owned: the worker holds the reader, so the pointer is good
    // as long as the worker keeps it. It is declared ahead of the worker because the factory
    // refers to it.
    ScriptedReader *reader = nullptr;
    DetectValueWorker worker;
    // Has to be set before SlotSetParam, which asks the factory for a reader. With no factory of
    // its own the worker would have to use a real connection.
    worker.SetReaderFactory([&reader](const DetectStreamTarget &, const QString &) {
        auto made = std::make_unique<ScriptedReader>();
        reader = made.get();
        return std::unique_ptr<DetectPartReader>(std::move(made));
    });
    sMediaInfo info;
    info.cameraId = 1;
    worker.SlotSetParam(info, DET_MODE_MOTION, DET_SRC_SERVER, DetectStreamTarget());
    QVERIFY(reader);
    // The script is filled only now, since the reader does not exist before the parameters are
    // set. The worker's timer plays no part: the test calls FetchDetectData itself and so controls
    // each read.
    reader->steps.push_back({0, text, length});
    QTEST(worker.FetchDetectData(), "parsed");
    QTEST(worker.GetValue(), "value");
    QTEST(reader->reconnects, "reconnects");
    QCOMPARE(reader->fetches, length > DetectValueWorker::kMaxPartBytes ? 0 : 1);
}

// A line crossed at a known time of the camera's stream turns red on the overlay within one read
// step of that time, and blue again within one step of its end, however long the stream has run
// and whether the camera sends faster or slower than the worker reads.
void tst_EventDetection::overlayFollowsTheCamera_data()
{
    // The intervals are chosen on both sides of the worker's pace. With 40 or 100 ms parts pile up
    // unless the worker skips ahead; with 250 ms the worker has to wait for the camera. The late
    // crossings make an accumulated delay visible, which a crossing right at the start would hide.
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<qint64>("crossFrom");
    QTest::newRow("10 parts a second, after 12 s") << 100 << qint64(12000);
    QTest::newRow("25 parts a second, after a minute") << 40 << qint64(60000);
    QTest::newRow("4 parts a second, after 12 s") << 250 << qint64(12000);
}

void tst_EventDetection::overlayFollowsTheCamera()
{
    QFETCH(int, intervalMs);
    QFETCH(qint64, crossFrom);
    constexpr int kAppIdx = 2;
    // The crossing lasts 1.5 seconds, long enough for several reads at each of the three
    // intervals, so the overlay cannot miss it between two of them.
    const qint64 crossTo = crossFrom + 1500;
    // Simulated milliseconds. No real time passes: the clock moves when the stream makes a read
    // wait and when the loop below takes its step, so a minute of stream runs at once and gives
    // the same result each time.
    qint64 clock = 0;
    DetectValueWorker worker;
    worker.SetReaderFactory([&](const DetectStreamTarget &, const QString &) {
        return std::unique_ptr<DetectPartReader>(new CameraStream(clock, intervalMs, kAppIdx, crossFrom, crossTo));
    });
    sMediaInfo info;
    info.cameraId = 5;
    // Tells the worker which bit of the mask is its application. The overlay gets the same index
    // further down; the check against IsTriggered holds only while the two agree.
    worker.SlotSetAppIdx(kAppIdx);
    worker.SlotSetParam(info, DET_MODE_APP, DET_SRC_CAMERA, DetectStreamTarget());
    AcapDetectionRegion overlay(nullptr);
    overlay.SetAppIdx(kAppIdx);
    // Sender and receiver live in the same thread, so the slots run inside FetchDetectData. The
    // maps of the overlay can be read right after the call without an event loop.
    connect(&worker, &DetectValueWorker::SigUpdateAcapTrigger, &overlay, &AcapDetectionRegion::SlotSetTriggerMap);
    connect(&worker, &DetectValueWorker::SigUpdateAcapPosition, &overlay, &AcapDetectionRegion::SlotSetPositionMap);
    // One step late at most: the worker's wait, or the camera's when it sends less often.
    const qint64 bound = qMax<qint64>(DetectValueWorker::kReadIntervalMs, intervalMs);
    // -1 stands for not yet seen. If the overlay never turns, the value stays and fails the lower
    // bound of the checks at the end.
    qint64 redAt = -1;
    qint64 blueAt = -1;
    // Ends when the overlay has turned back, or ten seconds of simulated time after the crossing,
    // so that a worker that never reports the end fails the test instead of hanging it.
    while (clock < crossTo + 10000 && blueAt < 0) {
        QVERIFY(worker.FetchDetectData());
        const bool red = overlay.GetTriggerMap().value(kAppIdx, false);
        // The drawing data have to be there after every read, also while the line is not crossed,
        // since the parts carry them in both states. The two points are the ones the stream
        // writes.
        QCOMPARE(overlay.GetPositionMap().value(kAppIdx).showAreaFlag, 3);
        QCOMPARE(overlay.GetPositionMap().value(kAppIdx).points.size(), 2);
        QCOMPARE(worker.IsTriggered(), red);
        // Only the first red read is recorded, and a blue one counts only after red was seen;
        // otherwise the untriggered time before the crossing would be taken for its end.
        if (red && redAt < 0)
            redAt = clock;
        if (!red && redAt >= 0)
            blueAt = clock;
        // Plays the part of the worker's timer between two reads. Time a read has spent waiting
        // for the camera has already been added to the clock by the stream.
        clock += DetectValueWorker::kReadIntervalMs;
    }
    // Both bounds matter: red before crossFrom would be a false report, and red later than one
    // step means old parts were shown. For a camera of 250 ms and a crossing at 12000 the limit is
    // at least 12250.
    QVERIFY2(redAt >= crossFrom && redAt <= crossFrom + bound,
             qPrintable(QStringLiteral("red at %1 ms for a crossing at %2 ms").arg(redAt).arg(crossFrom)));
    QVERIFY2(blueAt >= crossTo && blueAt <= crossTo + bound,
             qPrintable(QStringLiteral("blue at %1 ms for a crossing ended at %2 ms").arg(blueAt).arg(crossTo)));
}

void tst_EventDetection::backOffAndCap()
{
    // The expected waits follow the count of failures in a row: up to four keep the normal 180 ms,
    // then each doubles it. Five give 360, eight give 2880, and nine would give 5760 but are held
    // at 3000.
    QList<int> delays;
    for (int failures = 0; failures <= 12; ++failures)
        delays << DetectValueWorker::RetryDelayMs(failures);
    QCOMPARE(delays, (QList<int>() << 180 << 180 << 180 << 180 << 180 << 360 << 720 << 1440 << 2880 << 3000 << 3000
                                   << 3000 << 3000));
    // The count has no upper limit, as a camera may be away for days. A wait computed by plain
    // doubling or shifting would overflow long before this number; the cap has to hold regardless.
    QCOMPARE(DetectValueWorker::RetryDelayMs(1000000), 3000);

    // Failures count up while the last values stay; a good part brings the wait back.
    ScriptedReader *reader = nullptr;
    DetectValueWorker worker;
    worker.SetReaderFactory([&reader](const DetectStreamTarget &, const QString &) {
        auto made = std::make_unique<ScriptedReader>();
        reader = made.get();
        return std::unique_ptr<DetectPartReader>(std::move(made));
    });
    worker.SlotSetParam(sMediaInfo(), DET_MODE_MOTION, DET_SRC_SERVER, DetectStreamTarget());
    // One good part, seven failures and another good part. The first sets the values that must
    // survive the failures, the last differs from it in level and trigger so that a real update
    // can be told from a kept one.
    reader->steps.push_back({0, "MDValue=40&MDTrigger=1", 0});
    for (int i = 0; i < 7; ++i)
        reader->steps.push_back({4, QByteArray(), 0});
    reader->steps.push_back({0, "MDValue=3&MDTrigger=0", 0});
    QVERIFY(worker.FetchDetectData());
    for (int i = 0; i < 7; ++i)
        QVERIFY(!worker.FetchDetectData());
    // Seven failures have been counted, yet the level is still 40 and the trigger still set: a
    // short loss of the connection does not make the display drop to zero. The timer keeps
    // running, so the worker goes on trying.
    QCOMPARE(worker.GetFailures(), 7);
    QCOMPARE(worker.GetValue(), 40);
    QVERIFY(worker.IsTriggered());
    QVERIFY(worker.IsTimerRunning());
    // A single good part is enough to set the count to 0, and with it the wait goes back to its
    // shortest.
    QVERIFY(worker.FetchDetectData());
    QCOMPARE(worker.GetFailures(), 0);
    QCOMPARE(worker.GetValue(), 3);
    // Stopped: nothing read, no timer, zero values.
    worker.SlotStopTimer();
    // Stopping lets go of the reader as well as the timer. A fetch after that fails without
    // touching a connection, and the values are zeroed, unlike after a failed read.
    QVERIFY(!worker.HasReader());
    QVERIFY(!worker.IsTimerRunning());
    QVERIFY(!worker.FetchDetectData());
    QCOMPARE(worker.GetValue(), 0);
}

void tst_EventDetection::workerResetsOnNewParameters()
{
    // One entry for each reader the worker asks for, which is how the test counts new connections
    // and checks their address.
    QStringList paths;
    QList<QByteArray> hosts;
    DetectValueWorker worker;
    worker.SetReaderFactory([&](const DetectStreamTarget &target, const QString &path) {
        paths << path;
        // Joins host, port, the mark for https and the cookie into one text, so that a single
        // comparison shows the worker passing the whole target on unchanged.
        hosts << target.host + ":" + QByteArray::number(target.port) + (target.https ? "s" : "") + " " + target.cookie;
        auto reader = std::make_unique<ScriptedReader>();
        // Every new reader has one good part at level 50 and then fails. If the worker read the
        // stream in the audio case below, this 50 would appear in the signals.
        reader->steps.push_back({0, "MDValue=50&MDTrigger=1", 0});
        return std::unique_ptr<DetectPartReader>(std::move(reader));
    });
    // Created before the parameters are set, since SlotSetParam itself sends a level.
    QSignalSpy levels(&worker, &DetectValueWorker::SigUpdateLevelBar);
    sMediaInfo info;
    info.serverId = 5;
    info.cameraId = 2001;
    DetectStreamTarget target;
    target.host = "10.1.2.3";
    target.port = 5001;
    target.https = true;
    target.cookie = "id=abc";
    worker.SlotSetParam(info, DET_MODE_AUDIO, DET_SRC_NONE, target);
    // New parameters reset the bar at once to 0 and not triggered, so the level of the former
    // camera or mode does not stay until the first part arrives.
    QCOMPARE(levels.count(), 1);
    QCOMPARE(levels.at(0), (QVariantList() << 0 << false));
    // The reader is made even though detection is disabled; source -1 gives the path with the
    // camera-mode flag 0.
    QCOMPARE(paths, QStringList() << DetectValueParser::StreamPath(5, 2001, -1));
    QCOMPARE(hosts, QList<QByteArray>() << "10.1.2.3:5001s id=abc");
    // Audio with detection disabled: the bar shows 0 and the stream is not read.
    worker.SlotStartTimer();
    // The worker's own timer is used here, hence the wait with an event loop. Two more signals
    // after the first show that the timer goes on reporting, and the loop below that each report
    // is zero.
    QTRY_VERIFY_WITH_TIMEOUT(levels.count() >= 3, 10000);
    for (const QVariantList &level : levels)
        QCOMPARE(level, (QVariantList() << 0 << false));
    QCOMPARE(worker.GetValue(), 0);
    // Motion is read even then.
    worker.SlotSetParam(info, DET_MODE_MOTION, DET_SRC_NONE, target);
    // Drops the zero that the second SlotSetParam has just sent, so that the wait below looks at
    // what the timer reads. The timer is not started again by the test: reading goes on with the
    // new parameters.
    levels.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!levels.isEmpty() && levels.last() == (QVariantList() << 50 << true), 10000);
    // Two readers for two sets of parameters. Starting the timer and the failed reads after the
    // first part have not made the worker ask for more.
    QCOMPARE(paths.size(), 2);
}

// ---- Level bar and resizer -----------------------------------------------------------------

void tst_EventDetection::levelBarGeometry_data()
{
    // The columns are the height of the bar and its score, then the number of segments, the
    // heights of the lines between them, and the y where the filled part begins. The y counts from
    // the top, so a higher score gives a smaller top.
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("segments");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<int>("top");

    // The largest height that still has one segment, hence no line. At half the score the level
    // starts in the middle, 14.
    QTest::newRow("28 px, one segment") << 28 << 50 << 1 << QList<int>() << 14;
    // One pixel more gives two segments and a line at 14. Half of 29 is 14.5 and the level starts
    // at 15. The brackets keep the 14 inside the list; without them it would be taken for the next
    // column.
    QTest::newRow("29 px, two segments") << 29 << 50 << 2 << (QList<int>() << 14) << 15;
    // Five segments need four lines, 20 px apart. A score of 0 puts the top at the full height, so
    // nothing is filled; 100 puts it at 0.
    QTest::newRow("score 0") << 100 << 0 << 5 << (QList<int>() << 20 << 40 << 60 << 80) << 100;
    QTest::newRow("score 100") << 100 << 100 << 5 << (QList<int>() << 20 << 40 << 60 << 80) << 0;
    // Scores outside 0 to 100 are held at the nearer end, so the filled part does not leave the
    // bar.
    QTest::newRow("score above 100") << 100 << 250 << 5 << (QList<int>() << 20 << 40 << 60 << 80) << 0;
    QTest::newRow("negative score") << 100 << -20 << 5 << (QList<int>() << 20 << 40 << 60 << 80) << 100;
    // Too low for a single segment: no lines are returned, while the level is still computed, 4.5
    // coming out as 5.
    QTest::newRow("9 px") << 9 << 50 << 0 << QList<int>() << 5;
    // The score has to be limited before it is multiplied by the height, as INT_MAX times 2000
    // does not fit an int. The expected lines are taken from LineYs itself, so this row checks the
    // segment count and the top and not the lines.
    QTest::newRow("tall bar, huge score") << 2000 << INT_MAX << 105 << LevelBar::LineYs(2000) << 0;
}

void tst_EventDetection::levelBarGeometry()
{
    QFETCH(int, height);
    QFETCH(int, score);
    QTEST(LevelBar::SegmentCount(height), "segments");
    QTEST(LevelBar::LineYs(height), "lines");
    QTEST(LevelBar::LevelTop(height, score), "top");
}

void tst_EventDetection::levelBarColours()
{
    LevelBar bar;
    bar.setFixedSize(16, 100);
    // Renders the bar into an image without showing it and takes one pixel from the middle of its
    // width. The heights asked for, 30 and 70, keep clear of the lines a bar of 100 px has at 20,
    // 40, 60 and 80.
    const auto colourAt = [&bar](int y) { return bar.grab().toImage().pixelColor(8, y); };
    const QColor empty = colourAt(30);
    // At a score of 50 the level starts at y 50. The pixel at 70 is then filled, and the one at 30
    // must keep the colour it had in the empty bar.
    bar.SlotUpdateLevelBar(50, false);
    const QColor level = colourAt(70);
    QCOMPARE(colourAt(30), empty);
    QVERIFY(level != empty);
    // The trigger changes the colour of the filled part alone: it differs from both the normal
    // level and the empty bar, and the part above the level stays as it was.
    bar.SlotUpdateLevelBar(50, true);
    QVERIFY(colourAt(70) != level);
    QVERIFY(colourAt(70) != empty);
    QCOMPARE(colourAt(30), empty);
}

void tst_EventDetection::resizerSizes_data()
{
    QTest::addColumn<QSize>("container");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QSize>("target");

    // The margins leave 468 px of width, and 468 times 0.5625 is 263.25, which fits into 300: the
    // width decides and the height is cut to 263.
    QTest::newRow("width limits") << QSize(500, 300) << 0.5625f << QMargins(16, 0, 16, 0) << QSize(468, 263);
    // At this ratio 468 px of width would need a height of 351. The height decides instead: 300
    // divided by 0.75 gives a width of 400.
    QTest::newRow("height limits") << QSize(500, 300) << 0.75f << QMargins(16, 0, 16, 0) << QSize(400, 300);
    // The bottom margin is taken off before the comparison, leaving 368 by 356. The width decides,
    // and 368 times 0.6 is 220.8, cut to 220.
    QTest::newRow("bottom bar") << QSize(400, 400) << 0.6f << QMargins(16, 0, 16, 44) << QSize(368, 220);
    // The margins are larger than the container. What is left is -12 by -10, and the same
    // arithmetic runs through with negative numbers: the height decides, and -10 divided by 0.5
    // gives -20. Callers of TargetSize have to expect sizes below zero.
    QTest::newRow("no room") << QSize(20, 10) << 0.5f << QMargins(16, 0, 16, 20) << QSize(-20, -10);
}

void tst_EventDetection::resizerSizes()
{
    QFETCH(QSize, container);
    QFETCH(float, ratio);
    QFETCH(QMargins, margins);
    QTEST(FixedRatioResizer::TargetSize(container, ratio, margins), "target");
}

void tst_EventDetection::resizerWaitsWhileHidden()
{
    QWidget container;
    QWidget *target = new QWidget(&container);
    new FixedRatioResizer(&container, target, 0.5625f, QMargins(16, 0, 16, 0));
    // The container is not shown yet. Its resize may not reach the target, which the check on
    // minimumSize confirms after pending events have run.
    container.resize(500, 300);
    QCoreApplication::processEvents();
    QVERIFY(target->minimumSize() != QSize(468, 263));
    // Showing the container is enough to size the target for the container's present size; no
    // further resize is needed.
    container.show();
    QTRY_COMPARE(target->size(), QSize(468, 263));
    // Now the height decides: 468 px would need 263, more than 200, so the width becomes 200
    // divided by 0.5625, cut to 355.
    container.resize(500, 200);
    QTRY_COMPARE(target->size(), QSize(355, 200));
}

// One target lent between two containers, each with its resizer (the detection pages share one
// player): only the container that holds it sizes it, also when it arrives there.
void tst_EventDetection::resizerLeavesALentTarget()
{
    QWidget window;
    auto *first = new QWidget(&window);
    auto *second = new QWidget(&window);
    first->setGeometry(0, 0, 500, 300);
    second->setGeometry(0, 300, 300, 300);
    // Belongs to the first container at the beginning, although a resizer is then made for it in
    // each of the two.
    QWidget *target = new QWidget(first);
    new FixedRatioResizer(first, target, 0.5625f, QMargins(16, 0, 16, 0));
    new FixedRatioResizer(second, target, 0.5625f, QMargins(16, 0, 16, 0));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waits for the first container's size. The resizer of the second one, which is laid out as
    // well, would have given 268 by 150.
    QTRY_COMPARE(target->size(), QSize(468, 263));
    // The other container is laid out small: the target it does not hold keeps its size.
    second->resize(40, 30);
    QCoreApplication::processEvents();
    // The second container was resized, but the target is not its child, so its resizer must not
    // act. If it did, the size would jump whenever a page in the background is laid out.
    QCOMPARE(target->size(), QSize(468, 263));
    // Lent to the other container and shown there: its size now.
    second->resize(300, 300);
    target->setParent(second);
    // Needed because setParent hides a widget, even one that was visible. Showing it in its new
    // place is also what the resizer of the second container reacts to here.
    target->show();
    // 300 px less the two margins is 268, and 268 times 0.5625 is 150.75, cut to 150.
    QTRY_COMPARE(target->size(), QSize(268, 150));
    first->resize(200, 100);
    QCoreApplication::processEvents();
    QCOMPARE(target->size(), QSize(268, 150));
}

// ---- Tab -----------------------------------------------------------------------------------

void tst_EventDetection::subTabs_data()
{
    // Each row gives a camera record, the tab titles it leads to, in order, and whether the motion
    // page offers a list of modes in place of its keep box. The motion tab is there in each of
    // them.
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("modeList");

    // The capabilities are read against the video type: 4 counts for type 3, so audio and
    // tampering get a tab, while PIR with 0 does not.
    QTest::newRow("H.264 with audio and tampering")
        << QByteArray(R"({"id":1,"type":3,"MDCap":4,"ADCap":4,"TDCap":4,"PDCap":0,"AppList":[]})")
        << (QStringList() << "Motion" << "Audio" << "Tampering") << false;
    // The same capability of 4 does not count for type 1. The motion tab stays, because motion can
    // also be detected by the server.
    QTest::newRow("no detection for the codec")
        << QByteArray(R"({"id":1,"type":1,"MDCap":4,"ADCap":4,"TDCap":4,"PDCap":4})") << (QStringList() << "Motion")
        << false;
    // Type 0 matches nothing, even with every capability given as 31. A lookup that uses the type
    // as an index or shift has to treat 0 as no match.
    QTest::newRow("unknown video type")
        << QByteArray(R"({"id":1,"type":0,"ADCap":31,"TDCap":31,"PDCap":31})") << (QStringList() << "Motion") << false;
    // PDDepend decides where PIR goes. With 0 it is a detection of its own and gets a tab; with 1,
    // in the next row, it works only together with motion, so there is no tab and the motion page
    // offers the list of modes.
    QTest::newRow("PIR on its own") << QByteArray(R"({"id":1,"type":3,"PDCap":4,"PDDepend":0})")
                                    << (QStringList() << "Motion" << "PIR") << false;
    QTest::newRow("PIR only with motion") << QByteArray(R"({"id":1,"type":3,"PDCap":4,"PDDepend":1})")
                                          << (QStringList() << "Motion") << true;
    // For AXIS the indexes 0 and 4 are the motion-detection applications, which have a page of
    // their own. Any other index, such as the 7 in the next row, adds the page for the remaining
    // applications.
    QTest::newRow("AXIS motion application only")
        << QByteArray(R"({"id":1,"type":3,"vendor":"AXIS","AppList":[{"vendor":"AXIS","idx":0},{"vendor":"AXIS","idx":4}]})")
        << (QStringList() << "Motion" << "ACAP VMD") << false;
    QTest::newRow("AXIS with another application")
        << QByteArray(R"({"id":1,"type":3,"vendor":"AXIS","AppList":[{"vendor":"AXIS","idx":0},{"vendor":"AXIS","idx":7}]})")
        << (QStringList() << "Motion" << "ACAP VMD" << "Advanced Event (ACAP)") << false;
    // The vendor is compared with its case: "Axis" is not "AXIS". Such a camera has no page for
    // the motion-detection applications, and the page for its applications carries another title.
    QTest::newRow("other vendor's application")
        << QByteArray(R"({"id":1,"type":3,"vendor":"Axis","AppList":[{"vendor":"Axis","idx":3}]})")
        << (QStringList() << "Motion" << "Advanced Event (Smart Event)") << false;
    // Members of the wrong type count as missing and do not throw. The text "4" is not read as the
    // number 4, so no capability is found and just the motion tab is left.
    QTest::newRow("members of the wrong type")
        << QByteArray(R"({"id":1,"type":3,"ADCap":"4","TDCap":[4],"PDDepend":"1","AppList":{"a":1},"vendor":7})")
        << (QStringList() << "Motion") << false;
}

void tst_EventDetection::subTabs()
{
    QFETCH(QByteArray, record);
    Load(Parse(record.constData()));
    // Read from the tab bar in order, so the check covers the order of the sub-tabs as well as
    // their titles.
    QStringList titles;
    for (int i = 0; i < m_tab->count(); ++i)
        titles << m_tab->tabText(i);
    QTEST(titles, "titles");
    QTEST(m_tab->GetEventDetectionMotion()->IsModeListInUse(), "modeList");
    QCOMPARE(m_tab->currentWidget(), m_tab->GetPage(EventDetectionTab::TAB_MOTION));
    // A page whose tab went is hidden; only shown pages count for IsDirty.
    for (int t = EventDetectionTab::TAB_MOTION; t <= EventDetectionTab::TAB_ACAP; ++t) {
        // The page objects exist for every sub-tab, whether or not it is offered; only the tab
        // comes and goes. That is why GetPage can be asked for a page the camera lacks.
        QWidget *page = m_tab->GetPage(EventDetectionTab::TAB(t));
        if (m_tab->indexOf(page) < 0)
            QVERIFY(page->isHidden());
    }
}

void tst_EventDetection::initialSubTab()
{
    // A sub-tab the camera lacks leaves the motion tab current; one it has becomes current.
    m_tab->SetCamData(1, EventDetectionTab::TAB_AUDIO);
    // The wish for a sub-tab is kept by SetCamData until the media information arrives, as it is
    // not known before that whether the camera has it. Here audio has a capability of 0.
    m_tab->RequestMediaInfoDone(true, Reply(Parse(R"({"id":1,"type":3,"ADCap":0,"TDCap":4})")), Json::Value(), {});
    QCOMPARE(m_tab->currentWidget(), m_tab->GetPage(EventDetectionTab::TAB_MOTION));
    m_tab->SetCamData(1, EventDetectionTab::TAB_TAMPERING);
    m_tab->RequestMediaInfoDone(true, Reply(Parse(R"({"id":1,"type":3,"ADCap":0,"TDCap":4})")), Json::Value(), {});
    QCOMPARE(m_tab->currentWidget(), m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    // A failed load sends nothing more and keeps the pages as they were.
    const int count = m_tab->count();
    m_tab->RequestMediaInfoDone(false, Json::Value(), Json::Value(), {});
    // The failed reply removes no tab: the count is the same as after the good reply before it.
    QCOMPARE(m_tab->count(), count);
}

void tst_EventDetection::relatedEvents()
{
    Load(Parse(R"({"id":1,"type":3,"ADCap":4,"TDCap":4})"));
    // Empty as long as no detection has reported that it raises motion events.
    QVERIFY(m_tab->GetRelatedEventList().isEmpty());
    auto *tampering = qobject_cast<EventDetectionTampering *>(m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    QVERIFY(tampering);
    // The page gets its reply directly, with the source by camera and the box set. Both are needed
    // for an event: a stored tick with the source disabled does not count.
    tampering->RequestTDEnumDone(true, Parse(R"({"TDParam":{"source":0,"triggerMotion":true}})"), Json::Value(), {});
    // Fence and Crowd raise motion events and Loiter does not. The bare 7 at the end is no record
    // and has to be passed over without disturbing the ones before it.
    Json::Value apps = Parse(R"({"applicationList":[{"idx":2,"application":"Fence","triggerMotion":true},
                                                    {"idx":3,"application":"Loiter"},
                                                    {"idx":5,"application":"Crowd","triggerMotion":true},7]})");
    m_tab->RequestAcapInfoDone(true, apps, Json::Value(), {});
    // Gathers the events from the pages. The test calls it after both replies, so it sees the
    // state of the two together.
    m_tab->UpdateRelatedEvents();
    // The expected order is the sensor pages first and then the applications as the reply lists
    // them. The number is the sub-tab a click leads to. The camera record names no application, so
    // the applications are listed although their tab is not there.
    const QList<QPair<QString, int>> expected = {{QStringLiteral("Tampering Detection"), 4},
                                                 {QStringLiteral("ACAP - Fence"), 6},
                                                 {QStringLiteral("ACAP - Crowd"), 6}};
    QCOMPARE(m_tab->GetRelatedEventList(), expected);
    // A reply without the list changes nothing.
    m_tab->RequestAcapInfoDone(true, Parse(R"({"other":[]})"), Json::Value(), {});
    m_tab->UpdateRelatedEvents();
    QCOMPARE(m_tab->GetRelatedEventList(), expected);
}

void tst_EventDetection::relatedEventsWindow_data()
{
    QTest::addColumn<QList<QPair<QString, int>>>("events");
    // Chooses the row to click and with it the way the window ends: without a click the test
    // deletes it, with one it goes away by itself.
    QTest::addColumn<int>("clickRow");  // -1: none
    QTest::newRow("none: the hint only") << QList<QPair<QString, int>>{} << -1;
    QTest::newRow("the caller's order, second clicked")
        << QList<QPair<QString, int>>{{QStringLiteral("Tampering Detection"), 4}, {QStringLiteral("Fence"), 6},
                                      {QStringLiteral("Audio Detection"), 3}}
        << 1;
}

void tst_EventDetection::relatedEventsWindow()
{
    using RelatedEvents = QList<QPair<QString, int>>;
    // The alias is needed because the comma inside QPair would split the argument of the macro. It
    // names the same type as the column, so the lookup still matches.
    QFETCH(RelatedEvents, events);
    QFETCH(int, clickRow);
    // A guarded pointer, because a click makes the window delete itself. It turns null at that
    // moment, which the last check waits for; a plain pointer would dangle.
    QPointer<EventDetectionTriggerWin> win = new EventDetectionTriggerWin(events);
    win->show();
    QSignalSpy switched(win.data(), &EventDetectionTriggerWin::SigSwitchToTab);
    // The window holds a hint and a table in one stack and picks by whether there are events. The
    // cast gives both sides of the conditional a common type.
    QCOMPARE(win->GetStack()->currentWidget(),
             events.isEmpty() ? static_cast<QWidget *>(win->GetHintPanel()) : win->GetTable());
    QCOMPARE(win->GetModel()->rowCount(), events.size());
    for (int row = 0; row < events.size(); ++row) {
        const QModelIndex index = win->GetModel()->index(row, 0);
        QCOMPARE(index.data().toString(), events.at(row).first);
        // The sub-tab number travels with the row in the user role. The click handler can thus
        // report it without looking the title up again.
        QCOMPARE(index.data(Qt::UserRole).toInt(), events.at(row).second);
        // 129 is Qt::AlignLeft (1) together with Qt::AlignVCenter (128).
        QCOMPARE(index.data(Qt::TextAlignmentRole).toInt(), 129);
    }
    if (clickRow < 0) {
        QCOMPARE(win->GetHintPanel()->GetText(), StrTable::LoadStr(StrTable::vtry_common_no_items));
        // Nothing was clicked, so the window has not closed itself and the test has to free it.
        delete win.data();
        return;
    }
    BorvMultiSelectTable *table = win->GetTable();
    const QModelIndex index = win->GetModel()->index(clickRow, 0);
    // The link area is the drawn text: known once the row has been painted.
    QTRY_VERIFY(index.data(BORV_ROLE_HYPERLINK_RECT).toRect().isValid());
    // The recorded rectangle is relative to its cell. It is moved to the cell's place in the
    // viewport, which is what the mouse events below are aimed at.
    const QRect link = index.data(BORV_ROLE_HYPERLINK_RECT).toRect().translated(table->visualRect(index).topLeft());
    QCOMPARE(link.left() - table->visualRect(index).left(), 12);
    // Beside the text: nothing.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(link.right() + 30, link.center().y()));
    // A click in the same row, 30 px right of the text, does nothing: only the text is a link. The
    // window must still exist after it.
    QCOMPARE(switched.count(), 0);
    QVERIFY(win);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
    // One signal with the number of the clicked row's sub-tab. The window goes away after that and
    // possibly later through the event loop, hence the wait in the last line.
    QCOMPARE(switched.count(), 1);
    QCOMPARE(switched.at(0).at(0).toInt(), events.at(clickRow).second);
    QTRY_VERIFY(!win);
}

void tst_EventDetection::playerStartsOnceTheDataIsThere()
{
    // Shown before the media information: nothing to play yet, so the player is not marked
    // started, and starts when the page data is complete.
    m_tab->resize(800, 500);
    m_tab->show();
    QVERIFY(!m_tab->IsPlayerStarted());
    // Sets the camera but brings no data. The player may not be started here either: at this point
    // the page does not know what the camera can do.
    m_tab->SetCamData(1, EventDetectionTab::TAB_MOTION);
    QVERIFY(!m_tab->IsPlayerStarted());
    m_tab->RequestMediaInfoDone(true, Reply(Parse(R"({"id":1,"type":3,"MDCap":4})")), Json::Value(), {});
    // The status signal carries four values. The first is the kind: 0 busy, 1 applied, 2 refused
    // or hint, 3 cleared. Then come the text, a number that is 1 to mask the editor, 2 to unmask
    // it and 0 to leave it, and the time in milliseconds until the text goes, with 0 for no limit.
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    QSignalSpy done(m_tab, &EventDetectionTab::SigPageDataDone);
    // Stands for the end of the page's requests. The page-data signal has to come once, and the
    // player starts now because the tab is shown and the data are there.
    m_tab->SlotRequestPageDataDone();
    QCOMPARE(done.count(), 1);
    QVERIFY(m_tab->IsPlayerStarted());
    QVERIFY(m_tab->GetPlayer()->IsPlayerPlaying());
    QVERIFY(!m_tab->GetPlayer()->isHidden());
    // The status is cleared and the editor unmasked.
    QCOMPARE(statuses.first(), (QVariantList() << 3 << QString() << 2 << 0));
    m_tab->hide();
}

// ---- Motion page ---------------------------------------------------------------------------

void tst_EventDetection::motionControls_data()
{
    // MDCap is the motion capability of the camera, read against video type 3. The text columns
    // then hold one character per control, with blanks between the groups.
    QTest::addColumn<int>("mdCap");
    QTest::addColumn<QByteArray>("md");
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<int>>("sources");
    QTest::addColumn<QString>("shown");  // keep, mode, info, 5 rows, short, pir, area
    QTest::addColumn<QString>("enabled");  // 5 fields, area
    QTest::addColumn<QString>("sensitivity");

    // Each field has its own pair of capabilities, one for the camera and one for the server. They
    // are mixed on purpose: by server the rows come out as 10110 and by camera as 11001, so a page
    // that asked for the wrong one would be found out.
    const QByteArray fields = R"("sensitivity":{"value":60,"minValue":1,"maxValue":99,"camCap":true,"ssCap":true},
        "threshold":{"value":5,"minValue":1,"maxValue":99,"camCap":true,"ssCap":false},
        "history":{"value":70,"minValue":1,"maxValue":99,"camCap":false,"ssCap":true},
        "objectSize":{"value":30,"minValue":1,"maxValue":100,"camCap":false,"ssCap":true},
        "percentage":{"value":20,"minValue":1,"maxValue":100,"camCap":true,"ssCap":false},
        "shortLiveSecond":{"value":3})";
    // By server the fields with ssCap show, along with the short-lived choice and the button for
    // the area. The camera's own controls, keep box, mode and info icon, stay hidden or belong to
    // the other source.
    QTest::newRow("by server") << 4 << ("{\"source\":1," + fields + "}") << 1 << (QList<int>() << -1 << 0 << 1)
                               << "000 10110 1 0 1" << "10110 1" << "60";
    // Mode 0 keeps the camera's settings. The rows are still shown by the camera's capabilities,
    // but the fields are disabled and show "--" in place of the stored 60, which is not in force.
    QTest::newRow("by camera, kept settings") << 4 << ("{\"source\":0,\"mode\":0," + fields + "}") << 0
                                              << (QList<int>() << -1 << 0 << 1) << "101 11001 0 0 0" << "00000 0"
                                              << "--";
    QTest::newRow("by camera, own mode") << 4 << ("{\"source\":0,\"mode\":1," + fields + "}") << 0
                                         << (QList<int>() << -1 << 0 << 1) << "101 11001 0 0 0" << "11001 0" << "60";
    // With a camRoi of type 2 the settings belong to the areas on the camera. The five rows give
    // way to the button, which is enabled as long as the settings are not kept, as the next row
    // shows.
    QTest::newRow("by camera, camera areas") << 4 << ("{\"source\":0,\"mode\":1,\"camRoi\":{\"type\":2}," + fields + "}")
                                             << 0 << (QList<int>() << -1 << 0 << 1) << "101 00000 0 0 1" << "00000 1"
                                             << "60";
    QTest::newRow("camera areas, kept settings")
        << 4 << ("{\"source\":0,\"mode\":0,\"camRoi\":{\"type\":2}," + fields + "}") << 0
        << (QList<int>() << -1 << 0 << 1) << "101 00000 0 0 1" << "00000 0" << "--";
    // Nothing is shown, yet the hidden field keeps its stored 60 and not "--". Switching the
    // source on again can therefore show the value at once.
    QTest::newRow("disabled") << 4 << ("{\"source\":-1," + fields + "}") << -1 << (QList<int>() << -1 << 0 << 1)
                              << "000 00000 0 0 0" << "00000 0" << "60";
    // A capability of 1 does not fit the video type, so by camera is not offered. A stored source
    // of 0 then falls to by server, and the controls are those of the first row.
    QTest::newRow("no camera detection for the codec")
        << 1 << ("{\"source\":0," + fields + "}") << 1 << (QList<int>() << -1 << 1) << "000 10110 1 0 1" << "10110 1"
        << "60";
    // An empty record reads as source 0 and mode 0, hence the keep box and the disabled "--". No
    // field has a capability, so no row is shown.
    QTest::newRow("no MDParam members") << 4 << QByteArray("{}") << 0 << (QList<int>() << -1 << 0 << 1)
                                        << "101 00000 0 0 0" << "00000 0" << "--";
}

void tst_EventDetection::motionControls()
{
    QFETCH(int, mdCap);
    QFETCH(QByteArray, md);
    QFETCH(QString, shown);
    QFETCH(QString, enabled);
    Load(Parse(QStringLiteral(R"({"id":1,"type":3,"MDCap":%1,"MDModeList":[0,1]})").arg(mdCap).toUtf8().constData()));
    LoadMotion(Parse(md.constData()));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QVERIFY(page->IsLoaded());
    // Filling the controls must not count as editing them. If the page compared before its fill
    // was complete, or against the raw reply, it would ask to save right after loading.
    QVERIFY(!page->IsDirty());
    QTEST(page->GetSourceCombo()->GetCurrentData().toInt(), "source");
    QList<int> sources;
    for (int i = 0; i < page->GetSourceCombo()->count(); ++i)
        sources << page->GetSourceCombo()->itemData(i).toInt();
    QTEST(sources, "sources");
    // Reads the page's own choice to hide a control. The editor is not shown in this test, so
    // asking for visibility would give 0 throughout.
    const auto flag = [](const QWidget *w) { return w->isHidden() ? '0' : '1'; };
    QString got;
    // The order of these lines is the order of the characters in the "shown" column; a control
    // added here needs its character in every row.
    got += flag(page->GetKeepCheck());
    got += flag(page->GetModeCombo());
    got += flag(reinterpret_cast<QWidget *>(page->GetInfoIcon()));
    got += ' ';
    for (int f = 0; f < EventDetectionMotion::FIELD_COUNT; ++f)
        got += flag(page->GetFieldRow(f));
    got += ' ';
    got += flag(page->GetShortLiveRow());
    got += ' ';
    got += flag(page->GetPirCheck());
    got += ' ';
    got += flag(reinterpret_cast<QWidget *>(page->GetEditAreaButton()));
    QCOMPARE(got, shown);
    QString on;
    // Walks the fields by their index, so the text follows the order of the page's field
    // constants: sensitivity, threshold, history, object size, percentage.
    for (int f = 0; f < EventDetectionMotion::FIELD_COUNT; ++f)
        on += page->GetField(f)->isEnabled() ? '1' : '0';
    on += ' ';
    on += reinterpret_cast<QWidget *>(page->GetEditAreaButton())->isEnabled() ? '1' : '0';
    QCOMPARE(on, enabled);
    QTEST(page->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->text(), "sensitivity");
    // The load commits the controls into the record: a source the codec lacks reads as by server.
    QCOMPARE(JsonIn(page->GetStoredRecord(), "source", 99), page->GetSourceCombo()->GetCurrentData().toInt());
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_MOTION));
    // The player is told the committed source, so its level bar shows what is in force after the
    // load, including a source that fell back to by server.
    QCOMPARE(m_tab->GetPlayer()->GetDetectSource(), JsonIn(page->GetStoredRecord(), "source", -1));
}

void tst_EventDetection::modeList_data()
{
    QTest::addColumn<QByteArray>("modes");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("fieldsEnabled");

    // The modes are sums: 1 is image motion and 16 is PIR, so 17 is both together. 0 keeps the
    // camera's settings.
    QTest::newRow("PIR modes") << QByteArray("[0,1,16,17]") << 17
                               << (QStringList() << "Keep original camera settings" << "Image motion" << "PIR"
                                                 << "Image motion & PIR")
                               << true;
    // Only the modes the camera lists are offered. With mode 0 chosen the field is disabled, as it
    // is with the keep box on a page without the list.
    QTest::newRow("kept settings") << QByteArray("[0,16]") << 0
                                   << (QStringList() << "Keep original camera settings" << "PIR") << false;
    // A number without a known name is offered under the number itself, so a mode set on the
    // camera is not lost by opening the page. The text "x" is no mode and is dropped.
    QTest::newRow("unknown modes and types") << QByteArray(R"([0,5,"x",16])") << 5
                                             << (QStringList() << "Keep original camera settings" << "5" << "PIR")
                                             << true;
}

void tst_EventDetection::modeList()
{
    QFETCH(QByteArray, modes);
    QFETCH(int, mode);
    // PIR has a fitting capability and depends on motion, which is what turns the list of modes
    // on.
    Load(Parse(("{\"id\":1,\"type\":3,\"MDCap\":4,\"PDCap\":4,\"PDDepend\":1,\"MDModeList\":" + modes + "}")
                   .constData()));
    LoadMotion(Parse(QStringLiteral(R"({"source":0,"mode":%1,
        "sensitivity":{"value":60,"minValue":1,"maxValue":99,"camCap":true,"ssCap":true}})")
                         .arg(mode)
                         .toUtf8()
                         .constData()));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QVERIFY(page->IsModeListInUse());
    // The keep box and the list would say the same thing twice, since mode 0 in the list already
    // means keeping. Just one of them may be shown.
    QVERIFY(page->GetKeepCheck()->isHidden());
    QVERIFY(!page->GetModeCombo()->isHidden());
    QStringList labels;
    for (int i = 0; i < page->GetModeCombo()->count(); ++i)
        labels << page->GetModeCombo()->itemText(i);
    QTEST(labels, "labels");
    QCOMPARE(page->GetModeCombo()->GetCurrentData().toInt(), mode);
    QTEST(page->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->isEnabled(), "fieldsEnabled");
    // The mode goes out as chosen in the list, also the unknown 5.
    QCOMPARE(JsonIn(page->SaveParams(), "mode", -1), mode);
}

void tst_EventDetection::dirtyAndLegal()
{
    Load(Parse(R"({"id":1,"type":3,"MDCap":4})"));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QVERIFY(!page->IsDirty());  // not loaded yet
    // Two fields that differ in capability: sensitivity can be set by the server, history cannot,
    // so the row of the latter is hidden. Its limit of 9 is used at the end of the test.
    LoadMotion(Parse(R"({"source":1,"sensitivity":{"value":60,"minValue":1,"maxValue":99,"ssCap":true},
                         "history":{"value":7,"minValue":1,"maxValue":9,"ssCap":false}})"));
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
    BorvLineEdit *sensitivity = page->GetField(EventDetectionMotion::FIELD_SENSITIVITY);
    sensitivity->setText(QStringLiteral("61"));
    QVERIFY(page->IsDirty());
    QVERIFY(m_tab->IsDirty());
    // One above the maximum. The change makes the page illegal as well as dirty, and the tab gives
    // the same answer for its current page.
    sensitivity->setText(QStringLiteral("100"));
    QVERIFY(!page->IsLegal());
    QVERIFY(!m_tab->IsLegal());
    sensitivity->setText(QString());
    QVERIFY(!page->IsLegal());
    // A refused save sends nothing and says why.
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    page->Save();
    // Exactly one status: the refusal. A second one would mean the page had gone on to
    // "Saving...".
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).toInt(), 2);
    QCOMPARE(statuses.at(0).at(1).toString(), QStringLiteral("Some of your settings are invalid. Please enter them again."));
    // The reason is shown at the field that caused it, so the user is led to the place, and not
    // just told in the status line.
    QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(sensitivity));
    QVERIFY(!ShownReason(page).isEmpty());
    QCOMPARE(page->GetPendingSave(), 0);
    // Asked of the tab and not the page, which also covers that the tab passes it on. The field
    // goes back to the loaded 60.
    m_tab->Revert();
    QVERIFY(!page->IsDirty());
    QCOMPARE(sensitivity->text(), QStringLiteral("60"));
    statuses.clear();
    // A save with nothing changed is refused as well, with another text that goes after five
    // seconds.
    page->Save();
    QCOMPARE(statuses.at(0).at(1).toString(), QStringLiteral("No settings were changed."));
    QCOMPARE(statuses.at(0).at(3).toInt(), 5000);
    // A hidden row's field does not count.
    page->GetField(EventDetectionMotion::FIELD_HISTORY)->setText(QStringLiteral("99"));
    // 99 is above the field's limit of 9 and differs from the stored 7. As the row is hidden it
    // counts neither for legality nor for the dirty state; otherwise the user would be stopped by
    // a field that cannot be seen.
    QVERIFY(page->IsLegal());
    QVERIFY(!page->IsDirty());
}

void tst_EventDetection::saveParams_data()
{
    QTest::addColumn<QByteArray>("md");
    QTest::addColumn<QByteArray>("params");

    // Sensitivity can be set by both sources and threshold by the server alone, so the bodies show
    // which capability decides what is sent.
    const QByteArray fields = R"("sensitivity":{"value":60,"minValue":1,"maxValue":99,"camCap":true,"ssCap":true},
        "threshold":{"value":5,"minValue":1,"maxValue":99,"camCap":false,"ssCap":true},
        "shortLiveSecond":{"value":4},"enhanceMDWithPD":{"value":true})";
    // The numbers of the fields go out as text, as typed, while the short-lived choice is a number
    // and the PIR box a boolean. The mode is 0 because the record has none.
    QTest::newRow("by server") << ("{\"source\":1," + fields + "}")
                               << QByteArray(R"({"camId":1,"mode":0,"source":1,"sensitivity":"60","threshold":"5",
                                                 "shortLiveSecond":4,"enhanceMDWithPD":true})");
    // When the camera's settings are kept, just the camera, mode and source are sent. A value sent
    // along could overwrite what is meant to stay.
    QTest::newRow("by camera, kept") << ("{\"source\":0,\"mode\":0," + fields + "}")
                                     << QByteArray(R"({"camId":1,"mode":0,"source":0})");
    // By camera the threshold is left out, since the camera cannot set it, and so are the
    // short-lived choice and the PIR box, which belong to detection by the server.
    QTest::newRow("by camera, own mode") << ("{\"source\":0,\"mode\":1," + fields + "}")
                                         << QByteArray(R"({"camId":1,"mode":1,"source":0,"sensitivity":"60"})");
    QTest::newRow("disabled") << ("{\"source\":-1," + fields + "}") << QByteArray(R"({"camId":1,"mode":0,"source":-1})");
}

void tst_EventDetection::saveParams()
{
    QFETCH(QByteArray, md);
    QFETCH(QByteArray, params);
    // Besides its own number the record gives the camera's number on its recording server. Both
    // are 1, so the expected camId is 1 either way.
    Load(Parse(R"({"id":1,"camIdOnRecServer":1,"type":3,"MDCap":4,"PDCap":4})"));
    LoadMotion(Parse(md.constData()));
    QCOMPARE(VTRYJson::Write(m_tab->GetEventDetectionMotion()->SaveParams()),
             VTRYJson::Write(Parse(params.constData())));
}

void tst_EventDetection::failedLoadKeepsThePage()
{
    Load(Parse(R"({"id":1,"type":3,"MDCap":4})"));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    // The first load fails. The page stays unloaded with an empty list of sources and is not
    // dirty, so leaving it asks nothing.
    page->RequestMDEnumDone(false, Json::Value(), Json::Value(), {});
    QVERIFY(!page->IsLoaded());
    QCOMPARE(page->GetSourceCombo()->count(), 0);
    QVERIFY(!page->IsDirty());
    // A save reply that fails keeps the operator's values and the page dirty.
    LoadMotion(Parse(R"({"source":1,"sensitivity":{"value":60,"minValue":1,"maxValue":99,"ssCap":true}})"));
    // A changed value before the replies. The test calls SaveDone itself, without a save, so the
    // page commits what its controls hold at the reply.
    page->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->setText(QStringLiteral("33"));
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    page->SaveDone(false, Parse(R"({"code":117})"), Json::Value(), {});
    // The refused save leaves 33 in the field and the page dirty, so the user can try again. The
    // status is a refusal and unmasks the editor, which would otherwise stay blocked.
    QVERIFY(page->IsDirty());
    QCOMPARE(statuses.last().at(0).toInt(), 2);
    QCOMPARE(statuses.last().at(2).toInt(), 2);
    // The short-lived choice is changed between the two replies. It is no number field, so the
    // commit has to take it in on its own.
    page->GetShortLiveCombo()->SelectByData(7, 0);
    page->SaveDone(true, Json::Value(), Json::Value(), {});
    // After the accepted reply the controls are the new reference, and the page has nothing left
    // to save.
    QVERIFY(!page->IsDirty());
    // The commit keeps the short-lived choice too: a revert shows what was saved.
    page->GetShortLiveCombo()->SelectByData(1, 0);
    page->Revert();
    QCOMPARE(page->GetShortLiveCombo()->GetCurrentData().toInt(), 7);
    QCOMPARE(statuses.last().at(1).toString(), QStringLiteral("Setting applied."));
    // Typed as text, the value is stored as a number inside its member, next to the limits of the
    // field.
    QCOMPARE(JsonIn(VTRYJson::MemberOrNull(page->GetStoredRecord(), "sensitivity"), "value", 0), 33);
}

void tst_EventDetection::footnote()
{
    Load(Parse(R"({"id":1,"type":3,"MDCap":4,"TDCap":4})"));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    page->UpdateFootnote();
    // With no detection raising motion events there is nothing to tell, and the footnote is hidden
    // rather than shown with a count of 0.
    QVERIFY(page->GetFootnote()->isHidden());
    auto *tampering = qobject_cast<EventDetectionTampering *>(m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    // One event from tampering and one from the application Fence, two in total. They come from
    // different pages, so the count has to be gathered across the tab.
    tampering->RequestTDEnumDone(true, Parse(R"({"TDParam":{"source":0,"triggerMotion":true}})"), Json::Value(), {});
    m_tab->RequestAcapInfoDone(true, Parse(R"({"applicationList":[{"idx":2,"application":"Fence","triggerMotion":true}]})"),
                               Json::Value(), {});
    page->UpdateFootnote();
    QVERIFY(!page->GetFootnote()->isHidden());
    const QString text = page->GetFootnote()->text();
    // The anchor is the name HandleLink listens for; the count stands between the tags as the text
    // of the link. Changing one of the two without the other would leave a link that does nothing.
    QVERIFY2(text.contains(QStringLiteral("#event_win")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(">2<")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("events selected to improve motion detection")));
    // Other links do nothing.
    page->HandleLink(QStringLiteral("#other"));
    // No window has opened. Any anchor other than the known one has to be passed over.
    QVERIFY(!GetTopModalWindow(page, false));
}

void tst_EventDetection::regionCells_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QList<int>>("cells");

    // The region is a text with one character per cell, 1200 in all, row by row from the top left.
    // Character 0 is the top-left cell.
    QTest::newRow("top-left only") << (QStringLiteral("1") + QString(1199, QLatin1Char('0'))) << (QList<int>() << 0);
    // A text that is too short leaves the remaining cells unset; it must not be read past its end.
    QTest::newRow("short region") << QStringLiteral("011") << (QList<int>() << 1 << 2);
    QTest::newRow("empty") << QString() << QList<int>();
    // Just the character 1 sets a cell. The 2, the letter and the blank each take up a place
    // without setting it, so the cells are 2 and 4.
    QTest::newRow("other characters") << QStringLiteral("2a1 1") << (QList<int>() << 2 << 4);
    // The first 1 is character 1199, the last cell; the second lies beyond the grid and is dropped
    // instead of being written past the array.
    QTest::newRow("past 1200 ignored") << (QString(1199, QLatin1Char('0')) + QStringLiteral("11")) << (QList<int>() << 1199);
    // A row has 40 cells, so the last of the 30 rows begins at 1160. The lambda builds its 40
    // indexes in place and is called at once.
    QTest::newRow("last row") << (QString(1160, QLatin1Char('0')) + QString(40, QLatin1Char('1')))
                              << [] { QList<int> c; for (int k = 1160; k < 1200; ++k) c << k; return c; }();
}

void tst_EventDetection::regionCells()
{
    QFETCH(QString, region);
    const auto cells = EventDetectionMotion::RegionCells(region);
    QList<int> set;
    // Turns the flags into a list of indexes, which makes a failing row readable.
    for (int k = 0; k < EventDetectionMotion::kRegionCells; ++k) {
        if (cells[k])
            set << k;
    }
    QTEST(set, "cells");
    // The overlay gets the same cells.
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    page->SetVtryMdMaskedRegion(region);
    // Compares just the count, as the overlay is asked for no more here. The positions are covered
    // by the check of RegionCells before it.
    QCOMPARE(page->GetAreaOverlay()->SelectedCount(), set.size());
}

void tst_EventDetection::overlayNeedsAPlayingServerSource()
{
    Load(Parse(R"({"id":1,"type":3,"MDCap":4})"));
    LoadMotion(Parse(R"({"source":1,"region":"1111"})"));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    // The cells reach the overlay with the load, even though it is not shown. It is then ready
    // when the player begins to play.
    QCOMPARE(page->GetAreaOverlay()->SelectedCount(), 4);
    // The player has not played: no overlay, whatever the source.
    QVERIFY(!page->IsShowVtryMdMask());
    page->SlotUpdateVtryMdMask();
    // The source is by server, one of the two conditions; the missing picture alone keeps the
    // overlay hidden.
    QVERIFY(page->GetAreaOverlay()->isHidden());
    // A region saved in the grid editor reaches the overlay without making the page dirty.
    page->SlotSaveRegionChange(QStringLiteral("1"));
    // The grid editor saves by itself. Its region replaces the loaded one in the page and on the
    // overlay, four cells becoming one, and is already the stored state, so there is nothing left
    // for the page to save.
    QCOMPARE(page->GetAreaOverlay()->SelectedCount(), 1);
    QCOMPARE(page->GetRegion(), QStringLiteral("1"));
    QVERIFY(!page->IsDirty());
}

void tst_EventDetection::snapshotBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");

    // Builds a small real picture in memory, the base of several rows below, so the bad bodies
    // differ from a good one in one respect each.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImage(32, 18, QImage::Format_RGB32).save(&png, "PNG");
    QTest::newRow("png") << png.data() << true;
    QTest::newRow("html page") << QByteArray("<html><body>500</body></html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Cut after 40 bytes: the signature and the header are there, the picture data are not. A
    // check of the first bytes alone would accept it.
    QTest::newRow("truncated png") << png.data().left(40) << false;
    // A header that claims a picture of 100000 x 100000 pixels is not decoded.
    QByteArray huge = png.data();
    // In a PNG the signature takes 8 bytes, then come the length and the name of the header chunk
    // with 4 each. Width and height thus start at 16 and take 8 bytes together; 0x000186a0 is
    // 100000.
    huge.replace(16, 8, QByteArray::fromHex("000186a0000186a0"));
    // The checksum covers the chunk's name and its 13 data bytes, 17 in all from offset 12, and
    // stands right behind them at 29. It has to be computed again, or the picture would be refused
    // for a wrong checksum and the claimed size would not be tested.
    const quint32 crc = Crc32(huge.mid(12, 17));
    // Written out byte by byte, highest first, as PNG stores its numbers; copying the variable
    // would give the byte order of the machine.
    const char crcBytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    huge.replace(29, 4, QByteArray(crcBytes, 4));
    QTest::newRow("huge claimed size") << huge << false;
    // Its picture data fail their check part-way: a part of the picture was decoded.
    QTest::newRow("picture data failing part-way")
        << QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAACAAAAASCAIAAAC1qksFAAAAH0lEQVR4nGMQUDCgKWIYtWDUglELRi0Yt"
                                  "WDUAnpYAACB8tgBk34l0wAAAABJRU5ErkJggg==")
        << false;
}

void tst_EventDetection::snapshotBodies()
{
    QFETCH(QByteArray, body);
    QImage image;
    QTEST(EventDetectionMotion::DecodeSnapshot(body, image), "ok");
    QFETCH(bool, ok);
    // A refused body has to leave the image null. That matters most for the last row, where some
    // of the picture had been decoded before the failure: half a picture must not be handed on.
    QCOMPARE(image.isNull(), !ok);
}

void tst_EventDetection::groupForwardsToTheTab()
{
    Load(Parse(R"({"id":1,"type":3,"MDCap":4})"));
    LoadMotion(Parse(R"({"source":1,"sensitivity":{"value":60,"minValue":1,"maxValue":99,"ssCap":true}})"));
    // The group is the editor's view of the tab. The editor asks it about unsaved changes, so the
    // test changes a field on the page and follows the answer through the group.
    EventDetectionGroup *group = m_editor->GetEventDetectionGroup();
    QVERIFY(group);
    QVERIFY(!group->IsDirty());
    m_tab->GetEventDetectionMotion()->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->setText(QStringLiteral("9"));
    QVERIFY(group->IsDirty());
    // Reverting through the group has to reach the page, after which both report no changes.
    group->Revert();
    QVERIFY(!group->IsDirty());
    QVERIFY(group->IsDefault());
}

// ---- PIR and audio pages -------------------------------------------------------------------

void tst_EventDetection::pirControls_data()
{
    QTest::addColumn<QByteArray>("pd");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("triggerMotion");

    // Shared by the rows; rows that need another capability or limit write their own.
    const QByteArray sensitivity = R"("sensitivity":{"value":70,"minValue":1,"maxValue":100,"cap":true})";
    // With the source disabled nothing of the form shows. The record has the motion box set, but
    // the page answers no, because a disabled detection raises no events. The field keeps its
    // number and stays enabled behind the scenes.
    QTest::newRow("disabled") << ("{\"source\":-1,\"keep\":false,\"triggerMotion\":true," + sensitivity + "}") << -1
                              << "0000" << true << "70" << 100 << false;
    QTest::newRow("by camera") << ("{\"source\":0,\"keep\":false,\"triggerMotion\":true," + sensitivity + "}") << 0
                               << "1111" << true << "70" << 100 << true;
    // Keeping the camera's settings disables the field and shows "--". The limit of 100 is still
    // set, ready for when the box is unticked.
    QTest::newRow("by camera, kept") << ("{\"source\":0,\"keep\":true," + sensitivity + "}") << 0 << "1111" << false
                                     << "--" << 100 << false;
    // Without the capability the number field is hidden. The keep box, the info icon position and
    // the motion box are judged apart from it, giving 1101.
    QTest::newRow("no sensitivity capability")
        << QByteArray(R"({"source":0,"keep":false,"sensitivity":{"value":70,"minValue":1,"maxValue":9,"cap":false}})")
        << 0 << "1101" << true << "70" << 9 << false;
    // An empty record reads as a disabled source with the number and its limit at 0.
    QTest::newRow("members missing") << QByteArray("{}") << -1 << "0000" << true << "0" << 0 << false;
    // Every member has the wrong type and falls to its default, so the outcome equals that of an
    // empty record: "0" as text is not source 0, and "yes" does not set the box.
    QTest::newRow("members of another type")
        << QByteArray(R"({"source":"0","keep":1,"sensitivity":{"value":"high","maxValue":[9]},"triggerMotion":"yes"})")
        << -1 << "0000" << true << "0" << 0 << false;
    // The page offers just disabled and by camera. A stored source of 1 has no entry and is shown
    // as disabled, and the load does not make the page dirty by it.
    QTest::newRow("a source the page does not offer") << ("{\"source\":1," + sensitivity + "}") << -1 << "0000"
                                                      << true << "70" << 100 << false;
}

void tst_EventDetection::pirControls()
{
    QFETCH(QByteArray, pd);
    QFETCH(int, source);
    EventDetectionPir *page = LoadPir(pd);
    QVERIFY(page->IsLoaded());
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
    const DetectionSourceForm &form = page->Form();
    CheckLoadedForm(form, source);
    // A failed check inside CheckLoadedForm returns from there alone, so the test has to stop by
    // itself. Otherwise later failures would cover the first one.
    if (QTest::currentTestFailed())
        return;
    QTEST(page->IsTriggerMotionChecked(), "triggerMotion");
    // The reply leaves the player to the motion page that holds it; taking it, the page tells it.
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_MOTION));
    // The pages share one player. Taking it moves the widget into the right column of this page
    // and sets mode and source for the level bar; until then the page must not change a player
    // another page is showing.
    page->ObtainPlayer();
    QCOMPARE(m_tab->GetPlayer()->parentWidget(), form.right);
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_PIR));
    QCOMPARE(m_tab->GetPlayer()->GetDetectSource(), source);
}

void tst_EventDetection::pirDirtyAndLegal_data()
{
    QTest::addColumn<QByteArray>("pd");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("legal");

    // The three records differ in source and keep box and share a range of 1 to 10 with the value
    // 5, so one script can be tried from each starting point.
    const QByteArray open = R"({"source":0,"keep":false,"sensitivity":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    const QByteArray kept = R"({"source":0,"keep":true,"sensitivity":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    const QByteArray off = R"({"source":-1,"keep":false,"sensitivity":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    QTest::newRow("the same number") << open << "text:5" << false << true;
    // The text is compared and not the number: "05" differs from "5", so it counts as a change,
    // and it is within the range.
    QTest::newRow("a leading zero") << open << "text:05" << true << true;
    QTest::newRow("another number") << open << "text:9" << true << true;
    QTest::newRow("above the range") << open << "text:11" << true << false;
    QTest::newRow("below the range") << open << "text:0" << true << false;
    QTest::newRow("empty") << open << "text:" << true << false;
    // Ticking the box replaces the 9 by "--", and unticking brings back the committed 5 and not
    // the typed number. With both box and number as before, nothing is dirty.
    QTest::newRow("kept: a typed value is gone") << open << "text:9;keep:1;keep:0" << false << true;
    QTest::newRow("keeping the camera's own") << open << "keep:1" << true << true;
    QTest::newRow("no longer kept") << kept << "keep:0" << true << true;
    // The way round from a kept page: the 3 typed in between disappears when the box is ticked
    // again, leaving the page as it was loaded.
    QTest::newRow("kept box toggled back") << kept << "keep:0;text:3;keep:1" << false << true;
    // With the source disabled the box is hidden and has no effect, so a change of it alone is
    // nothing to save.
    QTest::newRow("disabled: the kept box does not count") << off << "keep:1" << false << true;
    QTest::newRow("source switched on") << off << "source:0" << true << true;
    // 77 is out of range, but the field is hidden once the source is off and is no longer checked.
    // The page is dirty through the source.
    QTest::newRow("source switched off") << open << "text:77;source:-1" << true << true;
    QTest::newRow("raising motion events") << open << "trigger:1" << true << true;
    QTest::newRow("and back") << open << "trigger:1;trigger:0" << false << true;
}

void tst_EventDetection::pirDirtyAndLegal()
{
    QFETCH(QByteArray, pd);
    QFETCH(QString, edits);
    EventDetectionPir *page = LoadPir(pd);
    const DetectionSourceForm &form = page->Form();
    // What the field shows after the load, which is "--" for a kept page. The revert at the end
    // has to restore exactly this.
    const QString committed = form.field->text();
    Edit(form, edits);
    QTEST(page->IsDirty(), "dirty");
    QTEST(page->IsLegal(), "legal");
    // The tab has to agree with the page. The PIR page is its current one, as LoadPir switched to
    // it.
    QTEST(m_tab->IsLegal(), "legal");
    // A refused save says why and sends nothing.
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    QFETCH(bool, legal);
    QFETCH(bool, dirty);
    // Just the rows whose save is refused go on to Save. The others would send a request, and
    // there is no server in this test.
    if (!legal || !dirty) {
        page->Save();
        QCOMPARE(statuses.count(), 1);
        QCOMPARE(statuses.at(0).at(0).toInt(), 2);
        QCOMPARE(statuses.at(0).at(1).toString(), legal ? QStringLiteral("No settings were changed.")
                                                         : QStringLiteral("Some of your settings are invalid. Please enter them again."));
        // The text about invalid settings stays until something replaces it, while the one about
        // no changes goes after five seconds.
        QCOMPARE(statuses.at(0).at(3).toInt(), legal ? 5000 : 0);
        if (!legal) {
            QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(form.field));
            QVERIFY(!ShownReason(page).isEmpty());
        }
    }
    page->Revert();
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
    QCOMPARE(form.field->text(), committed);
}

void tst_EventDetection::pirSaveParams_data()
{
    QTest::addColumn<QByteArray>("pd");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QByteArray>("params");

    const QByteArray open = R"({"source":0,"keep":false,"sensitivity":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    // The number is sent as the text in the field, leading zero included, and not as a number made
    // from it.
    QTest::newRow("a typed number") << open << "text:07;trigger:1"
                                    << QByteArray(R"({"camId":1,"source":0,"keep":false,"triggerMotion":true,"sensitivity":"07"})");
    // With the box ticked the sensitivity is left out, so the camera's own stays in force.
    QTest::newRow("kept") << open << "keep:1" << QByteArray(R"({"camId":1,"source":0,"keep":true,"triggerMotion":false})");
    // A sensitivity the camera cannot set is not sent, even though the record has a value for it.
    QTest::newRow("no capability")
        << QByteArray(R"({"source":0,"keep":false,"sensitivity":{"value":5,"minValue":1,"maxValue":10,"cap":false}})")
        << "trigger:1" << QByteArray(R"({"camId":1,"source":0,"keep":false,"triggerMotion":true})");
    // The hidden field was never checked: what goes out is its committed value.
    QTest::newRow("disabled after typing") << open << "text:99;source:-1"
                                           << QByteArray(R"({"camId":1,"source":-1,"keep":false,"triggerMotion":false,"sensitivity":"5"})");
}

void tst_EventDetection::pirSaveParams()
{
    QFETCH(QByteArray, pd);
    QFETCH(QString, edits);
    QFETCH(QByteArray, params);
    EventDetectionPir *page = LoadPir(pd);
    Edit(page->Form(), edits);
    // SaveParams is meant for a legal form, as Save refuses others before it gets that far. Being
    // legal also covers the row with an out-of-range number behind a disabled source.
    QVERIFY(page->IsLegal());
    QCOMPARE(Compact(page->SaveParams()), Compact(Parse(params.constData())));
}

void tst_EventDetection::audioControls_data()
{
    QTest::addColumn<QByteArray>("ad");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");

    // The audio page calls its number a level, but its form is the same as that of the PIR page,
    // so the expected columns read the same way.
    const QByteArray level = R"("level":{"value":40,"minValue":0,"maxValue":100,"cap":true})";
    QTest::newRow("by camera") << ("{\"source\":0,\"keep\":false," + level + "}") << 0 << "1111" << true << "40" << 100;
    QTest::newRow("by camera, kept") << ("{\"source\":0,\"keep\":true," + level + "}") << 0 << "1111" << false << "--"
                                     << 100;
    // The box is stored as ticked, but with the source disabled it has no effect on the field,
    // which shows its 40 and not "--".
    QTest::newRow("disabled") << ("{\"source\":-1,\"keep\":true," + level + "}") << -1 << "0000" << true << "40" << 100;
    QTest::newRow("no level capability")
        << QByteArray(R"({"source":0,"keep":false,"level":{"value":40,"minValue":0,"maxValue":9,"cap":false}})") << 0
        << "1101" << true << "40" << 9;
    // A missing source reads as by camera here, unlike on the PIR and tampering pages, where it
    // reads as disabled. The controls show, except for the level, which has no capability.
    QTest::newRow("members missing") << QByteArray("{}") << 0 << "1101" << true << "0" << 0;
    // Wrong types fall to the defaults as on the PIR page. The text "-1" is therefore not the
    // disabled source: the default, by camera, applies.
    QTest::newRow("members of another type")
        << QByteArray(R"({"source":"-1","keep":"no","level":[5],"triggerMotion":"yes"})") << 0 << "1101" << true << "0"
        << 0;
    // A stored source that has no entry is something other than a missing one: it is shown as
    // disabled.
    QTest::newRow("a source the page does not offer") << ("{\"source\":1," + level + "}") << -1 << "0000" << true
                                                      << "40" << 100;
}

void tst_EventDetection::audioControls()
{
    QFETCH(QByteArray, ad);
    QFETCH(int, source);
    EventDetectionAudio *page = LoadAudio(ad);
    QVERIFY(page->IsLoaded());
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
    const DetectionSourceForm &form = page->Form();
    CheckLoadedForm(form, source);
    if (QTest::currentTestFailed())
        return;
    // After the reply the player still stands in the mode of the motion page, although the audio
    // tab is current. ObtainPlayer is what changes it.
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_MOTION));
    page->ObtainPlayer();
    QCOMPARE(m_tab->GetPlayer()->parentWidget(), form.right);
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_AUDIO));
}

void tst_EventDetection::audioDirtyAndLegal_data()
{
    QTest::addColumn<QByteArray>("ad");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("legal");

    const QByteArray open = R"({"source":0,"keep":false,"level":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    const QByteArray kept = R"({"source":0,"keep":true,"level":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    const QByteArray off = R"({"source":-1,"keep":false,"level":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    QTest::newRow("the same number") << open << "text:5" << false << true;
    QTest::newRow("a leading zero") << open << "text:05" << true << true;
    QTest::newRow("another number") << open << "text:6" << true << true;
    QTest::newRow("above the range") << open << "text:11" << true << false;
    QTest::newRow("empty") << open << "text:" << true << false;
    QTest::newRow("keeping the camera's own") << open << "keep:1" << true << true;
    // The typed 7 does not count once the box is ticked again: with the settings kept, the level
    // is no part of the comparison.
    QTest::newRow("kept: the field does not count") << kept << "keep:0;text:7;keep:1" << false << true;
    QTest::newRow("no longer kept") << kept << "keep:0" << true << true;
    QTest::newRow("source switched off") << open << "text:7;source:-1" << true << true;
    // The source goes on and off again with a 7 typed in between. The level stays different from
    // the stored one, but behind a disabled source it is not compared.
    QTest::newRow("disabled: the level does not count") << off << "source:0;text:7;source:-1" << false << true;
    QTest::newRow("raising motion events") << open << "trigger:1" << true << true;
}

void tst_EventDetection::audioDirtyAndLegal()
{
    QFETCH(QByteArray, ad);
    QFETCH(QString, edits);
    EventDetectionAudio *page = LoadAudio(ad);
    const DetectionSourceForm &form = page->Form();
    const QString stored = form.field->text();
    Edit(form, edits);
    QTEST(page->IsDirty(), "dirty");
    QTEST(page->IsLegal(), "legal");
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    QFETCH(bool, legal);
    QFETCH(bool, dirty);
    // As on the PIR page, Save is tried just where it has to be refused, as it would otherwise
    // send a request.
    if (!legal || !dirty) {
        page->Save();
        QCOMPARE(statuses.count(), 1);
        QCOMPARE(statuses.at(0).at(1).toString(), legal ? QStringLiteral("No settings were changed.")
                                                         : QStringLiteral("Some of your settings are invalid. Please enter them again."));
    }
    page->Revert();
    QVERIFY(!page->IsDirty());
    QCOMPARE(form.field->text(), stored);
}

void tst_EventDetection::audioSaveParams_data()
{
    QTest::addColumn<QByteArray>("ad");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QByteArray>("params");

    const QByteArray open = R"({"source":0,"keep":false,"level":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    // The level goes out as typed, with its leading zero.
    QTest::newRow("a typed level") << open << "text:08"
                                   << QByteArray(R"({"camId":1,"keep":false,"source":0,"level":"08","triggerMotion":false})");
    // A level typed before the box was checked does not go out with the kept settings.
    QTest::newRow("typed, then kept") << open << "text:7;keep:1;trigger:1"
                                      << QByteArray(R"({"camId":1,"keep":true,"source":0,"triggerMotion":true})");
    // A disabled source sends no level at all. The PIR page differs here and sends its committed
    // number, so the two bodies should not be merged without care.
    QTest::newRow("disabled") << open << "text:7;source:-1"
                              << QByteArray(R"({"camId":1,"keep":false,"source":-1,"triggerMotion":false})");
    QTest::newRow("no capability")
        << QByteArray(R"({"source":0,"keep":false,"level":{"value":5,"minValue":1,"maxValue":10,"cap":false}})")
        << "trigger:1" << QByteArray(R"({"camId":1,"keep":false,"source":0,"triggerMotion":true})");
}

void tst_EventDetection::audioSaveParams()
{
    QFETCH(QByteArray, ad);
    QFETCH(QString, edits);
    QFETCH(QByteArray, params);
    EventDetectionAudio *page = LoadAudio(ad);
    Edit(page->Form(), edits);
    // Each row has to be a real change; a script that edits nothing would compare the loaded state
    // with itself.
    QVERIFY(page->IsDirty());
    QCOMPARE(Compact(page->SaveParams()), Compact(Parse(params.constData())));
}

void tst_EventDetection::saveStatuses_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QVariantList>("status");
    QTest::addColumn<bool>("dirtyAfter");

    // The status column holds the four values of the signal after the reply. The last column tells
    // whether the page still has something to save.
    QTest::newRow("PIR applied") << int(EventDetectionTab::TAB_PIR) << true
                                 << (QVariantList() << 1 << "Setting applied." << 2 << 5000) << false;
    // The empty text stands for some reason of the server's that is not compared word for word;
    // the test then asks only that there is one.
    QTest::newRow("PIR refused") << int(EventDetectionTab::TAB_PIR) << false
                                 << (QVariantList() << 2 << "" << 2 << 5000) << true;
    QTest::newRow("audio applied") << int(EventDetectionTab::TAB_AUDIO) << true
                                   << (QVariantList() << 1 << "Setting applied." << 2 << 5000) << false;
    QTest::newRow("audio refused") << int(EventDetectionTab::TAB_AUDIO) << false
                                   << (QVariantList() << 2 << "" << 2 << 5000) << true;
}

void tst_EventDetection::saveStatuses()
{
    QFETCH(int, tab);
    QFETCH(bool, success);
    QFETCH(QVariantList, status);
    // The PIR record leaves its capability out and the typed 8 still has to count as a change: on
    // that page a missing capability does not hide the number from the comparison.
    const QByteArray record = tab == EventDetectionTab::TAB_PIR
                                  ? R"({"source":0,"keep":false,"sensitivity":{"value":5,"minValue":1,"maxValue":10}})"
                                  : R"({"source":0,"keep":false,"level":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    QWidget *page = tab == EventDetectionTab::TAB_PIR ? static_cast<QWidget *>(LoadPir(record))
                                                      : static_cast<QWidget *>(LoadAudio(record));
    // Just one of the two casts succeeds. The test tells the pages apart by which pointer is set.
    auto *pir = qobject_cast<EventDetectionPir *>(page);
    auto *audio = qobject_cast<EventDetectionAudio *>(page);
    const DetectionSourceForm &form = pir ? pir->Form() : audio->Form();
    Edit(form, QStringLiteral("text:8"));
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    m_tab->SwitchToTab(EventDetectionTab::TAB(tab));
    m_tab->Save();
    // Before the reply there is the one status that masks the editor, with no time limit: the
    // reply has to take it away.
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0), (QVariantList() << 0 << QStringLiteral("Saving...") << 1 << 0));
    // The level bar stops for the save and runs again after its reply.
    const Json::Value reply = success ? Json::Value() : Parse(R"({"code":117})");
    if (pir)
        pir->SaveDone(success, reply, Json::Value(), {});
    else
        audio->SaveDone(success, reply, Json::Value(), {});
    // One more status and no second one. It unmasks the editor whether the save was accepted or
    // refused, as the rows both expect 2 for its third value.
    QCOMPARE(statuses.count(), 2);
    QVariantList got = statuses.at(1);
    QCOMPARE(got.at(0), status.at(0));
    if (success)
        QCOMPARE(got.at(1), status.at(1));
    else
        QVERIFY(!got.at(1).toString().isEmpty());
    QCOMPARE(got.at(2), status.at(2));
    QCOMPARE(got.at(3), status.at(3));
    QTEST(pir ? pir->IsDirty() : audio->IsDirty(), "dirtyAfter");
    // The typed number stays in the field after either reply, so a refused save can be repeated
    // without typing again.
    QCOMPARE(form.field->text(), QStringLiteral("8"));
    // The reply sets the source of the level bar once more, by camera in every row.
    QCOMPARE(m_tab->GetPlayer()->GetDetectSource(), 0);
    // After a save the committed state is what was saved: a revert keeps it.
    if (pir)
        pir->Revert();
    else
        audio->Revert();
    // Tells the two outcomes apart: after an accepted save the 8 is what a revert returns to,
    // after a refused one the loaded 5.
    QCOMPARE(form.field->text(), success ? QStringLiteral("8") : QStringLiteral("5"));
}

void tst_EventDetection::audioSaveKeepsWhatWasSent()
{
    EventDetectionAudio *page =
        LoadAudio(R"({"source":0,"keep":false,"level":{"value":5,"minValue":1,"maxValue":10,"cap":true}})");
    const DetectionSourceForm &form = page->Form();
    // The leading zero matters below: what is sent is "06", what is stored afterwards is the
    // number 6.
    Edit(form, QStringLiteral("text:06;trigger:1"));
    m_tab->SwitchToTab(EventDetectionTab::TAB_AUDIO);
    m_tab->Save();
    // Edits while the save is on its way are not what the server took.
    Edit(form, QStringLiteral("text:9;trigger:0"));
    // The reply carries no request parameters here, so the page has to remember itself what it
    // sent. Taking the controls at this moment would store 9 and an unticked box, which the server
    // has not been given.
    page->SaveDone(true, Json::Value(), Json::Value(), {});
    const Json::Value &stored = page->GetStoredRecord();
    QCOMPARE(JsonIn(VTRYJson::MemberOrNull(stored, "level"), "value", 0), 6);
    QCOMPARE(JsonIn(stored, "triggerMotion", false), true);
    // The commit changes the value inside the member and leaves the rest: the limit of 10 from the
    // load is still there.
    QCOMPARE(JsonIn(VTRYJson::MemberOrNull(stored, "level"), "maxValue", 0), 10);
    // The audio page answers from its stored record. The box on the form has been unticked since,
    // and the answer is still yes.
    QVERIFY(page->IsTriggerMotionChecked());
    page->Revert();
    // The revert fills the form from the stored number, so the leading zero is gone.
    QCOMPARE(form.field->text(), QStringLiteral("6"));
    QVERIFY(form.triggerCheck->IsChecked());
    QVERIFY(!page->IsDirty());
}

void tst_EventDetection::sensorFootnotes_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("pir");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("tampering");

    // The hint is a list of texts by detection, and each page picks its own key. DET_AD belongs to
    // the audio page, DET_PIR to the PIR page and DET_TD to tampering.
    QTest::newRow("both keys") << R"({DET_PIR:"Mind the lens cover",DET_AD:"Mind the microphone"})"
                               << "Mind the lens cover" << "Mind the microphone" << "";
    // The text for motion is not shown on any of the three pages, although it stands in the same
    // hint.
    QTest::newRow("PIR only") << R"({DET_PIR:"Mind the lens cover",DET_MD:"Mind the sun"})" << "Mind the lens cover"
                              << "" << "";
    QTest::newRow("tampering only") << R"({DET_TD:"Mind the housing",DET_MD:"Mind the sun"})" << "" << ""
                                    << "Mind the housing";
    // A hint without keys cannot be assigned to a detection, so none of the pages shows it.
    QTest::newRow("plain text") << "Mind the lens cover" << "" << "" << "";
    QTest::newRow("no hint") << "" << "" << "" << "";
}

void tst_EventDetection::sensorFootnotes()
{
    QFETCH(QString, hint);
    QFETCH(QString, pir);
    QFETCH(QString, audio);
    CameraCapInfo *cap = m_tab->GetCamCapInfo();
    QVERIFY(cap && cap->GetCamDeviceCap());
    // The hint is put into the camera's capabilities directly, so no camera has to be loaded for
    // the test; the pages read it when UpdateFootnote is called.
    cap->GetCamDeviceCap()->informationHint = hint;
    auto *pirPage = qobject_cast<EventDetectionPir *>(m_tab->GetPage(EventDetectionTab::TAB_PIR));
    auto *audioPage = qobject_cast<EventDetectionAudio *>(m_tab->GetPage(EventDetectionTab::TAB_AUDIO));
    pirPage->UpdateFootnote();
    audioPage->UpdateFootnote();
    const BorvFootnoteLabel *pirNote = pirPage->Form().footnote;
    const BorvFootnoteLabel *audioNote = audioPage->Form().footnote;
    // An empty text has to hide the label and not leave an empty line in the form.
    QCOMPARE(pirNote->isHidden(), pir.isEmpty());
    QCOMPARE(audioNote->isHidden(), audio.isEmpty());
    if (!pir.isEmpty())
        QVERIFY2(pirNote->text().contains(pir), qPrintable(pirNote->text()));
    if (!audio.isEmpty())
        QVERIFY2(audioNote->text().contains(audio), qPrintable(audioNote->text()));
    QFETCH(QString, tampering);
    auto *tamperingPage = qobject_cast<EventDetectionTampering *>(m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    tamperingPage->UpdateFootnote();
    const BorvFootnoteLabel *tamperingNote = tamperingPage->Form().footnote;
    QCOMPARE(tamperingNote->isHidden(), tampering.isEmpty());
    if (!tampering.isEmpty())
        QVERIFY2(tamperingNote->text().contains(tampering), qPrintable(tamperingNote->text()));
}

void tst_EventDetection::sensorsRaisingMotion_data()
{
    QTest::addColumn<QByteArray>("pd");
    QTest::addColumn<QString>("pirEdits");
    QTest::addColumn<QByteArray>("ad");
    QTest::addColumn<QString>("audioEdits");
    QTest::addColumn<QStringList>("related");

    const QByteArray pirOn = R"({"source":0,"triggerMotion":true})";
    const QByteArray pirOff = R"({"source":0,"triggerMotion":false})";
    const QByteArray audioOn = R"({"source":0,"triggerMotion":true})";
    const QByteArray audioOff = R"({"source":0,"triggerMotion":false})";
    // Audio comes before PIR in the list, independent of which page was loaded first.
    QTest::newRow("both stored") << pirOn << "" << audioOn << ""
                                 << (QStringList() << "Audio Detection" << "PIR Motion Detection");
    QTest::newRow("none") << pirOff << "" << audioOff << "" << QStringList();
    // The PIR page asks its controls, the audio page its stored record.
    QTest::newRow("unsaved ticks") << pirOff << "trigger:1" << audioOff << "trigger:1"
                                   << (QStringList() << "PIR Motion Detection");
    // The counterpart: the PIR page already answers no for the unticked box, while audio still
    // stands for its stored tick until the change has been saved.
    QTest::newRow("unsaved unticks") << pirOn << "trigger:0" << audioOn << "trigger:0"
                                     << (QStringList() << "Audio Detection");
    // Both boxes are stored as set, but a disabled detection raises nothing.
    const QByteArray off = R"({"source":-1,"triggerMotion":true})";
    QTest::newRow("disabled sources") << off << "" << off << "" << QStringList();
    // The unsaved change of the source is enough for the PIR page, as it asks its controls.
    QTest::newRow("PIR switched off") << pirOn << "source:-1" << audioOff << "" << QStringList();
}

void tst_EventDetection::sensorsRaisingMotion()
{
    QFETCH(QByteArray, pd);
    QFETCH(QByteArray, ad);
    QFETCH(QString, pirEdits);
    QFETCH(QString, audioEdits);
    EventDetectionPir *pir = LoadPir(pd);
    Json::Value reply(Json::objectValue);
    reply["ADParam"] = Parse(ad.constData());
    // The camera loaded by LoadPir has no audio capability, so there is no audio tab. The page
    // exists all the same and takes the reply, and it is asked for its events like the others.
    auto *audio = qobject_cast<EventDetectionAudio *>(m_tab->GetPage(EventDetectionTab::TAB_AUDIO));
    audio->RequestADEnumDone(true, reply, Json::Value(), {});
    Edit(pir->Form(), pirEdits);
    Edit(audio->Form(), audioEdits);
    m_tab->UpdateRelatedEvents();
    QStringList names;
    for (const auto &event : m_tab->GetRelatedEventList())
        names << event.first;
    QTEST(names, "related");
    // Checks that each event leads to its own page. Only the two names of the rows occur here, so
    // the beginning of the text is enough to tell them apart.
    for (const auto &event : m_tab->GetRelatedEventList())
        QCOMPARE(event.second, event.first.startsWith("PIR") ? int(EventDetectionTab::TAB_PIR) : int(EventDetectionTab::TAB_AUDIO));
}

// ---- Tampering page ------------------------------------------------------------------------

void tst_EventDetection::tamperingControls_data()
{
    QTest::addColumn<QByteArray>("td");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("triggerMotion");

    const QByteArray duration = R"("duration":{"value":20,"minValue":5,"maxValue":30,"cap":true})";
    // The stored box does not count while the source is disabled, the same rule as on the PIR
    // page.
    QTest::newRow("disabled") << ("{\"source\":-1,\"keep\":false,\"triggerMotion\":true," + duration + "}") << -1
                              << "0000" << true << "20" << 30 << false;
    QTest::newRow("by camera") << ("{\"source\":0,\"keep\":false,\"triggerMotion\":true," + duration + "}") << 0
                               << "1111" << true << "20" << 30 << true;
    QTest::newRow("by camera, kept") << ("{\"source\":0,\"keep\":true," + duration + "}") << 0 << "1111" << false
                                     << "--" << 30 << false;
    // Without the capability the duration is hidden, yet the motion box beside it stays and its
    // stored state counts.
    QTest::newRow("duration not settable")
        << QByteArray(R"({"source":0,"keep":false,"triggerMotion":true,"duration":{"value":20,"minValue":1,"maxValue":9,"cap":false}})")
        << 0 << "1101" << true << "20" << 9 << true;
    // An empty record reads as disabled, like on the PIR page.
    QTest::newRow("members missing") << QByteArray("{}") << -1 << "0000" << true << "0" << 0 << false;
    // A missing duration counts as one that cannot be set: the field is hidden and its number and
    // limit are 0.
    QTest::newRow("by camera without a duration") << QByteArray(R"({"source":0})") << 0 << "1101" << true << "0" << 0
                                                  << false;
    // The text "yes" for the capability is no boolean and counts as missing. Together with the
    // other wrong types the outcome is that of an empty record.
    QTest::newRow("members of another type")
        << QByteArray(R"({"source":"0","keep":1,"duration":{"value":"long","cap":"yes","maxValue":[9]},"triggerMotion":"yes"})")
        << -1 << "0000" << true << "0" << 0 << false;
    QTest::newRow("duration of another type") << QByteArray(R"({"source":0,"duration":[20]})") << 0 << "1101" << true
                                              << "0" << 0 << false;
    // As on the other sensor pages, a source without an entry is shown as disabled, and the set
    // motion box has no effect with it.
    QTest::newRow("a source the page does not offer") << ("{\"source\":1,\"triggerMotion\":true," + duration + "}")
                                                      << -1 << "0000" << true << "20" << 30 << false;
}

void tst_EventDetection::tamperingControls()
{
    QFETCH(QByteArray, td);
    QFETCH(int, source);
    EventDetectionTampering *page = LoadTampering(td);
    QVERIFY(page->IsLoaded());
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
    const DetectionSourceForm &form = page->Form();
    CheckLoadedForm(form, source);
    if (QTest::currentTestFailed())
        return;
    QTEST(page->IsTriggerMotionChecked(), "triggerMotion");
    // The form is shared with the other sensor pages; the label is one of the things this page
    // sets for itself.
    QCOMPARE(form.fieldLabel->text(), QStringLiteral("Time to trigger (sec.):"));
    page->ObtainPlayer();
    QCOMPARE(m_tab->GetPlayer()->parentWidget(), form.right);
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_TAMPERING));
    QCOMPARE(m_tab->GetPlayer()->GetDetectSource(), source);
}

void tst_EventDetection::tamperingNeverDirtyBeforeALoad()
{
    // The camera is known, but no reply with the parameters has come. There is nothing to compare
    // the controls with, so changes to them must not count.
    Load(Parse(R"({"id":1,"type":3,"TDCap":4})"));
    auto *page = qobject_cast<EventDetectionTampering *>(m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    m_tab->SwitchToTab(EventDetectionTab::TAB_TAMPERING);
    page->Form().keepCheck->setChecked(false);
    page->Form().triggerCheck->SetChecked(true);
    QVERIFY(!page->IsDirty());
    QVERIFY(!m_tab->IsDirty());
    // A failed reply leaves it so.
    page->RequestTDEnumDone(false, Parse(R"({"code":117})"), Json::Value(), {});
    // The failed reply does not make the page loaded. The motion box is still ticked by the edit
    // above, but the answer is no, since it follows the loaded parameters.
    QVERIFY(!page->IsLoaded());
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->IsTriggerMotionChecked());
}

void tst_EventDetection::tamperingDirtyAndLegal_data()
{
    QTest::addColumn<QByteArray>("td");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("legal");

    const QByteArray open = R"({"source":0,"keep":false,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":true}})";
    const QByteArray kept = R"({"source":0,"keep":true,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":true}})";
    const QByteArray off = R"({"source":-1,"keep":false,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":true}})";
    // Like the first record but without the capability, for the case in which the field is hidden
    // while the source is on.
    const QByteArray fixed = R"({"source":0,"keep":false,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":false}})";
    QTest::newRow("the same duration") << open << "text:10" << false << true;
    QTest::newRow("a leading zero") << open << "text:010" << true << true;
    QTest::newRow("another duration") << open << "text:45" << true << true;
    QTest::newRow("above the range") << open << "text:61" << true << false;
    QTest::newRow("below the range") << open << "text:0" << true << false;
    QTest::newRow("empty") << open << "text:" << true << false;
    // setText goes past what typing would allow, so the page has to check the text itself and
    // refuse one that is no number.
    QTest::newRow("not digits") << open << "text:1a" << true << false;
    QTest::newRow("keeping the camera's own") << open << "keep:1" << true << true;
    // 99 is above the limit of 60, but ticking the box drops it, and unticking brings back the
    // loaded 10.
    QTest::newRow("kept: a typed duration is gone") << open << "text:99;keep:1;keep:0" << false << true;
    // The field is disabled and shows "--", and setText still changes it. The number counts
    // neither as a change nor as wrong while the settings are kept.
    QTest::newRow("kept: the field counts as legal") << kept << "text:999" << false << true;
    QTest::newRow("no longer kept") << kept << "keep:0" << true << true;
    QTest::newRow("source switched on") << off << "source:0" << true << true;
    // The number is out of range, but it is hidden with the source off. What makes the page dirty
    // is the source.
    QTest::newRow("source switched off with a bad duration") << open << "text:99;source:-1" << true << true;
    QTest::newRow("raising motion events") << open << "trigger:1" << true << true;
    QTest::newRow("and back") << open << "trigger:1;trigger:0" << false << true;
    // The field is hidden for want of the capability, so its 99 must neither block the save nor
    // ask for one.
    QTest::newRow("not settable: the hidden field is not asked") << fixed << "text:99" << false << true;
}

void tst_EventDetection::tamperingDirtyAndLegal()
{
    QFETCH(QByteArray, td);
    QFETCH(QString, edits);
    QFETCH(bool, legal);
    QFETCH(bool, dirty);
    // LoadTampering makes the page current, which is needed for the two questions to the tab
    // below: it answers for the page that is shown.
    EventDetectionTampering *page = LoadTampering(td);
    const DetectionSourceForm &form = page->Form();
    const QString loaded = form.field->text();
    Edit(form, edits);
    QCOMPARE(page->IsDirty(), dirty);
    QCOMPARE(page->IsLegal(), legal);
    QCOMPARE(m_tab->IsLegal(), legal);
    QCOMPARE(m_tab->IsDirty(), dirty);
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    if (!legal || !dirty) {
        // A refused save says why and sends nothing.
        page->Save();
        QCOMPARE(statuses.count(), 1);
        QCOMPARE(statuses.at(0).at(0).toInt(), 2);
        QCOMPARE(statuses.at(0).at(1).toString(), legal ? QStringLiteral("No settings were changed.")
                                                         : QStringLiteral("Some of your settings are invalid. Please enter them again."));
        QCOMPARE(statuses.at(0).at(3).toInt(), legal ? 5000 : 0);
        // No request is on its way: the refusal came before anything was sent.
        QCOMPARE(page->GetPendingSave(), 0);
        if (!legal) {
            QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(form.field));
            QVERIFY(!ShownReason(page).isEmpty());
        }
    } else {
        // The page's own hint while shown: save to see the new state.
        m_editor->show();
        // The hint is raised just for a page that is visible, which is why the editor is shown
        // first. A page in the background must not write into the status line of another.
        page->SlotCheckDirty();
        QCOMPARE(statuses.last().at(1).toString(), QStringLiteral("Please save the settings to obtain the newest status."));
    }
    page->Revert();
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
    // For a kept page this is "--" and for the others the loaded 10, whatever was typed.
    QCOMPARE(form.field->text(), loaded);
}

void tst_EventDetection::tamperingSaveBodies_data()
{
    QTest::addColumn<QByteArray>("td");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QByteArray>("params");

    const QByteArray open = R"({"source":0,"keep":false,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":true}})";
    // The duration is sent as the text of the field. Sent as a number, the leading zero would be
    // lost and the body would differ.
    QTest::newRow("a typed duration, as typed") << open << "text:07;trigger:1"
                                                << QByteArray(R"({"camId":1,"keep":false,"source":0,"duration":"07","triggerMotion":true})");
    QTest::newRow("kept: no duration") << open << "text:30;keep:1"
                                       << QByteArray(R"({"camId":1,"keep":true,"source":0,"triggerMotion":false})");
    // With the source off the duration is left out, as the audio page does with its level, while
    // the PIR page sends its number.
    QTest::newRow("disabled: no duration") << open << "text:30;source:-1"
                                           << QByteArray(R"({"camId":1,"keep":false,"source":-1,"triggerMotion":false})");
    QTest::newRow("not settable: no duration")
        << QByteArray(R"({"source":0,"keep":false,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":false}})")
        << "trigger:1" << QByteArray(R"({"camId":1,"keep":false,"source":0,"triggerMotion":true})");
    // Nothing was typed, but the duration has to go out: with the source on and the settings not
    // kept, the loaded 10 is part of the body.
    QTest::newRow("switched on: the loaded duration")
        << QByteArray(R"({"source":-1,"keep":false,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":true}})")
        << "source:0" << QByteArray(R"({"camId":1,"keep":false,"source":0,"duration":"10","triggerMotion":false})");
}

void tst_EventDetection::tamperingSaveBodies()
{
    QFETCH(QByteArray, td);
    QFETCH(QString, edits);
    QFETCH(QByteArray, params);
    EventDetectionTampering *page = LoadTampering(td);
    Edit(page->Form(), edits);
    // Both are the conditions under which Save sends. A row that failed one of them would check a
    // body that is not sent.
    QVERIFY(page->IsDirty());
    QVERIFY(page->IsLegal());
    QCOMPARE(Compact(page->SaveParams()), Compact(Parse(params.constData())));
}

void tst_EventDetection::tamperingSaveReplies_data()
{
    // An empty text stands for any reason other than the one about the disconnected camera.
    QTest::addColumn<bool>("success");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");

    QTest::newRow("applied") << true << QByteArray("null") << "Setting applied.";
    // The code 400 is the one error with a text of its own, so the user can tell a camera that is
    // away from a refusal.
    QTest::newRow("camera disconnected") << false << QByteArray(R"({"error":{"code":400}})")
                                         << "Operation failed because the camera is disconnected.";
    QTest::newRow("other error") << false << QByteArray(R"({"error":{"code":117}})") << "";
    // The code as text is not read as 400. The reply still counts as a failure and gets a general
    // reason.
    QTest::newRow("error of another type") << false << QByteArray(R"({"error":{"code":"400"}})") << "";
}

void tst_EventDetection::tamperingSaveReplies()
{
    QFETCH(bool, success);
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    // The loaded state differs from the edits in every member: source, box, duration and motion.
    // Each of the checks at the end can thus tell the sent values from the loaded ones.
    EventDetectionTampering *page = LoadTampering(
        R"({"source":-1,"keep":true,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":true}})");
    page->ObtainPlayer();
    QVERIFY(!page->IsTriggerMotionChecked());
    // The order matters: the box has to be unticked before the duration is typed, since a change
    // of the box refills the field.
    Edit(page->Form(), QStringLiteral("source:0;keep:0;text:25;trigger:1"));
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    m_tab->Save();
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0), (QVariantList() << 0 << QStringLiteral("Saving...") << 1 << 0));
    const Json::Value sent = page->SaveParams();
    // Compared with the literal text and not through a second parse, so the members have to be
    // written in sorted order here.
    QCOMPARE(Compact(sent), QByteArray(R"({"camId":1,"duration":"25","keep":false,"source":0,"triggerMotion":true})"));
    // The parameters of the request come back with the reply, and the page takes over the values
    // from them. They are passed on a refusal too and must be left unused then.
    page->SaveDone(success, Parse(reply.constData()), sent, {});
    QCOMPARE(statuses.count(), 2);
    const QVariantList got = statuses.at(1);
    QCOMPARE(got.at(0).toInt(), success ? 1 : 2);
    if (!text.isEmpty())
        QCOMPARE(got.at(1).toString(), text);
    else
        QVERIFY(!got.at(1).toString().isEmpty() && got.at(1).toString() != QStringLiteral("Operation failed because the camera is disconnected."));
    QCOMPARE(got.at(2).toInt(), 2);
    QCOMPARE(got.at(3).toInt(), 5000);
    // Applied: the sent values are the loaded ones; refused: the loaded ones stay and the page
    // stays dirty. The level bar follows the loaded source either way.
    QCOMPARE(page->IsDirty(), !success);
    // IsTriggerMotionChecked follows the loaded parameters. After a refusal it says no although
    // the box on the form is ticked.
    QCOMPARE(page->IsTriggerMotionChecked(), success);
    QCOMPARE(page->GetLoaded().duration, success ? 25 : 10);
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_TAMPERING));
    QCOMPARE(m_tab->GetPlayer()->GetDetectSource(), success ? 0 : -1);
    // The typed duration stays in the field after both outcomes; only the revert below goes back
    // to the loaded values.
    QCOMPARE(page->Form().field->text(), QStringLiteral("25"));
    page->Revert();
    // After an accepted save the revert keeps by camera with the box unticked. After a refusal it
    // returns to disabled with the box ticked, as loaded.
    QCOMPARE(page->Form().CurrentSource(), success ? 0 : -1);
    QCOMPARE(page->Form().keepCheck->isChecked(), !success);
}

// ---- The three sensor pages alike -----------------------------------------------------------

namespace tst_EventDetection_ {

// A camera with audio, tampering and PIR detection.
const char *const kSensorCamera = R"({"id":1,"type":3,"ADCap":4,"TDCap":4,"PDCap":4})";

// The enumerate reply of the sensor page of tab (audio, PIR or tampering) with record.
void AnswerSensor(EventDetectionTab *tab, int which, const Json::Value &record)
{
    // Picks the page by its type and builds the reply under the name that page reads: ADParam,
    // PDParam or TDParam. A tab that is none of the three fails the test.
    Json::Value reply(Json::objectValue);
    QWidget *page = tab->GetPage(EventDetectionTab::TAB(which));
    if (auto *audio = qobject_cast<EventDetectionAudio *>(page)) {
        reply["ADParam"] = record;
        audio->RequestADEnumDone(true, reply, Json::Value(), {});
    } else if (auto *pir = qobject_cast<EventDetectionPir *>(page)) {
        reply["PDParam"] = record;
        pir->RequestPirEnumDone(true, reply, Json::Value(), {});
    } else if (auto *tampering = qobject_cast<EventDetectionTampering *>(page)) {
        reply["TDParam"] = record;
        tampering->RequestTDEnumDone(true, reply, Json::Value(), {});
    } else {
        QTest::qFail("no sensor page", __FILE__, __LINE__);
    }
}

// The form of the sensor page of tab.
const DetectionSourceForm &SensorForm(EventDetectionTab *tab, int which)
{
    // The form belongs to the page and ends with it. The tab has to be audio, PIR or tampering:
    // the last branch takes the page for the tampering page without asking.
    QWidget *page = tab->GetPage(EventDetectionTab::TAB(which));
    if (auto *audio = qobject_cast<EventDetectionAudio *>(page))
        return audio->Form();
    if (auto *pir = qobject_cast<EventDetectionPir *>(page))
        return pir->Form();
    return qobject_cast<EventDetectionTampering *>(page)->Form();
}

}  // namespace tst_EventDetection_

void tst_EventDetection::sensorRevertBeforeALoad_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("audio") << int(EventDetectionTab::TAB_AUDIO);
    QTest::newRow("PIR") << int(EventDetectionTab::TAB_PIR);
    QTest::newRow("tampering") << int(EventDetectionTab::TAB_TAMPERING);
}

// A page whose reply never came has nothing to go back to: Revert (the tab's, on leaving a page
// or discarding the editor's changes) leaves it showing no source and none of the camera's rows.
void tst_EventDetection::sensorRevertBeforeALoad()
{
    QFETCH(int, tab);
    Load(Parse(kSensorCamera));
    // Goes from the widget to its revertable side, which the three pages have in common. The test
    // needs no knowledge of the single page classes, and the check below makes sure the cast has
    // worked.
    auto *page = dynamic_cast<BorvRevertable *>(m_tab->GetPage(EventDetectionTab::TAB(tab)));
    QVERIFY(page);
    const DetectionSourceForm &form = SensorForm(m_tab, tab);
    // What the untouched page shows is recorded first and compared after the revert. The test does
    // not say what that state is, only that a revert must not change it.
    const QString shown = Shown(form);
    const bool keep = form.keepCheck->isChecked();
    const bool fieldEnabled = form.field->isEnabled();
    const QString text = form.field->text();
    // No source is offered before the reply. A revert that filled the form from empty parameters
    // would add the two entries, and the page would look like one that had loaded.
    QCOMPARE(form.sourceCombo->count(), 0);
    page->Revert();
    QCOMPARE(form.sourceCombo->count(), 0);
    // An empty list reads as disabled.
    QCOMPARE(form.CurrentSource(), -1);
    QCOMPARE(Shown(form), shown);
    QCOMPARE(form.keepCheck->isChecked(), keep);
    QCOMPARE(form.field->isEnabled(), fieldEnabled);
    QCOMPARE(form.field->text(), text);
    QVERIFY(!page->IsDirty());
}

void tst_EventDetection::sensorRefillSaysWhatItShows_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("reload");  // else a Revert

    const QByteArray audio =
        R"({"source":0,"keep":false,"level":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    // The capability is left out for PIR. The edit in this test is to the motion box, so the
    // number and its capability play no part.
    const QByteArray pir =
        R"({"source":0,"keep":false,"sensitivity":{"value":5,"minValue":1,"maxValue":10}})";
    const QByteArray tampering =
        R"({"source":0,"keep":false,"duration":{"value":5,"minValue":1,"maxValue":10,"cap":true}})";
    QTest::newRow("audio, reverted") << int(EventDetectionTab::TAB_AUDIO) << audio << false;
    QTest::newRow("audio, loaded again") << int(EventDetectionTab::TAB_AUDIO) << audio << true;
    QTest::newRow("PIR, reverted") << int(EventDetectionTab::TAB_PIR) << pir << false;
    QTest::newRow("PIR, loaded again") << int(EventDetectionTab::TAB_PIR) << pir << true;
    QTest::newRow("tampering, reverted") << int(EventDetectionTab::TAB_TAMPERING) << tampering << false;
    QTest::newRow("tampering, loaded again") << int(EventDetectionTab::TAB_TAMPERING) << tampering << true;
}

// An edit on a shown page asks to save it; once the controls show the page's values again (a
// Revert, as the tab runs it when the user leaves the page without saving, or a new load), the
// warning goes: nothing asks to save what is no longer there.
void tst_EventDetection::sensorRefillSaysWhatItShows()
{
    QFETCH(int, tab);
    QFETCH(QByteArray, record);
    QFETCH(bool, reload);
    Load(Parse(kSensorCamera));
    QWidget *shown = m_tab->GetPage(EventDetectionTab::TAB(tab));
    auto *page = dynamic_cast<BorvRevertable *>(shown);
    QVERIFY(page);
    const Json::Value values = Parse(record.constData());
    AnswerSensor(m_tab, tab, values);
    m_tab->SwitchToTab(EventDetectionTab::TAB(tab));
    // The warning comes up just for a visible page, so the editor has to be shown before the edit.
    m_editor->show();
    QVERIFY(shown->isVisible());
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    // The motion box is on all three forms and is not set in the records, so one script is an
    // unsaved change on each page.
    Edit(SensorForm(m_tab, tab), QStringLiteral("trigger:1"));
    QVERIFY(page->IsDirty());
    // Checked before last() is used, which needs at least one entry.
    QVERIFY(!statuses.isEmpty());
    QCOMPARE(statuses.last().at(1).toString(),
             QStringLiteral("Please save the settings to obtain the newest status."));
    if (reload)
        AnswerSensor(m_tab, tab, values);
    else
        page->Revert();
    QVERIFY(!page->IsDirty());
    // The box shows the page's value again, after the revert as well as after the second reply.
    QVERIFY(!SensorForm(m_tab, tab).triggerCheck->IsChecked());
    // The status is cleared and the third value is 0: the editor was not masked for an edit, so
    // its mask is left alone.
    QCOMPARE(statuses.last(), (QVariantList() << 3 << QString() << 0 << 0));
}

// ---- Camera applications page --------------------------------------------------------------

namespace tst_EventDetection_ {

// One row of the applications table as text: name|version|state|asEvent|trigger|kinds|page|idx.
QString AcapRow(const QStandardItemModel *model, int row)
{
    // One text per row makes a whole table comparable in a single check and shows every column of
    // a failing row at once.
    QStringList cells;
    for (int column = 0; column < EventDetectionAcap::COL_COUNT; ++column) {
        // Booleans are written as 1 or 0. An empty cell gives an empty text, so a missing version
        // appears as two bars in a row.
        const QVariant value = model->index(row, column).data();
        cells << (value.type() == QVariant::Bool ? QString(value.toBool() ? "1" : "0") : value.toString());
    }
    return cells.join(QLatin1Char('|'));
}

// Five records for three rows: 0 and 4 are motion-detection applications and are left to their own
// page. Fence is complete, Loiter is installed but not supported and uses the older spelling of
// the key for its areas, and Counter is not installed. Several tests below rely on these row
// numbers, 0 to 2.
const QByteArray kAxisApps = R"([
    {"vendor":"AXIS","idx":0,"application":"VMD3","installed":"yes","asEvent":true},
    {"vendor":"AXIS","idx":7,"application":"Fence","version":"2.1","installed":"yes","supported":"yes","asEvent":true,
     "triggerMotion":true,"liveViewEdit":"include_area,detected_area","configurationPage":"local/fence/"},
    {"vendor":"AXIS","idx":4,"application":"VMD4","installed":"yes"},
    {"vendor":"AXIS","idx":8,"application":"Loiter","installed":"yes","supported":"no",
     "live_view_edit":"monitor_line,detected_line","asEvent":true},
    {"vendor":"AXIS","idx":9,"application":"Counter","installed":"no","asEvent":true,
     "liveViewEdit":"include_area,detected_area"}])";

}  // namespace tst_EventDetection_

void tst_EventDetection::acapRows_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("vendor");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("versionShown");
    QTest::addColumn<QStringList>("triggers");

    // The state column joins two members: installed but not supported comes out as "notsupported".
    // The area kinds are found under either spelling of their key, and the rows follow the order
    // of the reply.
    QTest::newRow("AXIS: motion applications skipped, reply order")
        << kAxisApps << QByteArray("AXIS")
        << (QStringList() << "Fence|2.1|yes|1|1|include_area,detected_area|local/fence/|7"
                          << "Loiter||notsupported|1|0|monitor_line,detected_line||8"
                          << "Counter||no|1|0|include_area,detected_area||9")
        << true << (QStringList() << "ACAP - Fence");
    // Both records are left out and the table is empty. The version column is hidden although the
    // camera is from AXIS, so the columns follow the applications that are shown.
    QTest::newRow("only motion applications")
        << QByteArray(R"([{"vendor":"AXIS","idx":0,"application":"VMD3"},{"vendor":"AXIS","idx":4}])")
        << QByteArray("AXIS") << QStringList() << false << QStringList();
    // Index 0 or 4 of another vendor is an application like any other.
    QTest::newRow("another vendor")
        << QByteArray(R"([{"vendor":"Vista","idx":0,"application":"Zone","installed":"yes","supported":"yes",
                          "triggerMotion":true}])")
        << QByteArray("Vista") << (QStringList() << "Zone||yes|0|1|||0") << false << (QStringList() << "ACAP - Zone");
    // The empty record becomes a row with index -1 and empty cells. The record after it has an
    // index of the wrong type, reads as -1 as well and is dropped as a repetition; the bare 5
    // gives no row of its own.
    QTest::newRow("members missing or of another type")
        << QByteArray(R"([{}, 5, {"idx":"3","application":7,"asEvent":"true","installed":["no"]}])")
        << QByteArray("AXIS") << (QStringList() << "|||0|0|||-1") << false << QStringList();
    // An index listed twice: the first record stands, so the page can be clean.
    QTest::newRow("an index twice")
        << QByteArray(R"([{"vendor":"AXIS","idx":7,"application":"A","triggerMotion":true},
                          {"vendor":"AXIS","idx":7,"application":"B"}])")
        << QByteArray("AXIS") << (QStringList() << "A|||0|1|||7") << true << (QStringList() << "ACAP - A");
}

void tst_EventDetection::acapRows()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, vendor);
    QFETCH(QStringList, rows);
    EventDetectionAcap *page = LoadAcap(list, vendor.constData());
    QVERIFY(page);
    QStringList got;
    for (int row = 0; row < page->GetModel()->rowCount(); ++row)
        got << AcapRow(page->GetModel(), row);
    // Compared as a list, so a missing, extra or displaced row fails as well as a wrong cell.
    QCOMPARE(got, rows);
    QTEST(!page->GetTable()->isColumnHidden(EventDetectionAcap::COL_VERSION), "versionShown");
    // Version and installation state are shown together or not at all.
    QCOMPARE(page->GetTable()->isColumnHidden(EventDetectionAcap::COL_INSTALLED),
             page->GetTable()->isColumnHidden(EventDetectionAcap::COL_VERSION));
    for (int column : {EventDetectionAcap::COL_LIVE_VIEW_EDIT, EventDetectionAcap::COL_CONFIG_PAGE,
                       EventDetectionAcap::COL_INDEX})
        QVERIFY(page->GetTable()->isColumnHidden(column));
    // The names of the applications that raise motion events, taken from the rows: Fence counts,
    // Loiter and Counter do not.
    QTEST(page->GetTriggerMotionEvents(), "triggers");
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
    // Rows carry the box role in the two box columns only, and the install hints.
    for (int row = 0; row < page->GetModel()->rowCount(); ++row) {
        for (int column = 0; column < EventDetectionAcap::COL_COUNT; ++column) {
            const bool box = column == EventDetectionAcap::COL_AS_EVENT || column == EventDetectionAcap::COL_TRIGGER_MOTION;
            QCOMPARE(page->GetModel()->index(row, column).data(EventDetectionAcapDelegate::kCheckBoxRole).toBool(), box);
        }
        // The hint depends on the state: not installed and not supported each explain what to do
        // first, and any other state must have no hint, so an old one does not stay on a cell.
        const QModelIndex state = page->GetModel()->index(row, EventDetectionAcap::COL_INSTALLED);
        if (state.data().toString() == QLatin1String("no"))
            QCOMPARE(state.data(Qt::ToolTipRole).toString(), QStringLiteral("Please install the application on your camera first."));
        else if (state.data().toString() == QLatin1String("notsupported"))
            QVERIFY(state.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Before activating the application")));
        else
            QVERIFY(state.data(Qt::ToolTipRole).isNull());
    }
    // The three visible columns of another vendor share the width; AXIS shows five.
    m_editor->show();
    QVERIFY(page->isVisible());
    // The widths are shares of the page, cut to whole pixels: at 1000 px the first column of an
    // AXIS camera gets 240. They are computed for a visible page, hence the editor is shown before
    // the resize.
    page->resize(1000, 400);
    const bool axis = page->GetVendor() == QLatin1String("AXIS");
    // Two sets of shares: with the version and state columns hidden the three others take 0.34,
    // 0.33 and 0.33 of the width, otherwise they leave room for those two.
    QCOMPARE(page->GetTable()->columnWidth(EventDetectionAcap::COL_APPLICATION), int(page->width() * (axis ? 0.24 : 0.34)));
    QCOMPARE(page->GetTable()->columnWidth(EventDetectionAcap::COL_AS_EVENT), int(page->width() * (axis ? 0.25 : 0.33)));
    QCOMPARE(page->GetTable()->columnWidth(EventDetectionAcap::COL_TRIGGER_MOTION), int(page->width() * (axis ? 0.25 : 0.33)));
}

void tst_EventDetection::acapNewListDropsOldApplications()
{
    EventDetectionAcap *page = LoadAcap(kAxisApps);
    // The stored states are kept by application index, one for each row of the first list.
    QCOMPARE(page->GetSavedAsEvent().size(), 3);
    // A camera editor refresh lists fewer applications: the others must not keep the page dirty.
    m_tab->RequestAcapInfoDone(true, Parse(R"({"applicationList":[{"vendor":"AXIS","idx":7,"application":"Fence"}]})"),
                               Json::Value(), {});
    QCOMPARE(page->GetModel()->rowCount(), 1);
    // The indexes 8 and 9 are gone from the stored states. Kept there without a row, they could
    // not match any control, and the page would ask to save with nothing to change.
    QCOMPARE(page->GetSavedAsEvent().keys(), QList<int>() << 7);
    QVERIFY(!page->IsDirty());
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    // The save is refused as unchanged, which shows that the dirty state is right for the save as
    // well and not just for the question.
    page->Save();
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(1).toString(), QStringLiteral("No settings were changed."));
}

void tst_EventDetection::acapButtons_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("check");  // tick "Enable on Vantory" before the click
    QTest::addColumn<bool>("liveView");
    QTest::addColumn<bool>("web");

    QTest::newRow("saved as event, an area") << QByteArray(R"({"vendor":"AXIS","idx":7,"application":"A","installed":"yes",
        "supported":"yes","liveViewEdit":"include_area,detected_area","asEvent":true})") << false << true << true;
    // The area kinds may come under the older key, and a line works like an area.
    QTest::newRow("a line, older key") << QByteArray(R"({"vendor":"AXIS","idx":7,"installed":"yes",
        "live_view_edit":"monitor_line,detected_line","asEvent":true})") << false << true << true;
    // The live view button follows the stored state and not the tick: until the change is saved
    // the application is no event, and there is nothing to show. The camera's page does not depend
    // on it.
    QTest::newRow("checked but not saved") << QByteArray(R"({"vendor":"AXIS","idx":7,"installed":"yes",
        "liveViewEdit":"include_area,detected_area","asEvent":false})") << true << false << true;
    // The kinds are compared as a whole text. The same two words in another order are not
    // recognised, so the button stays disabled.
    QTest::newRow("kinds in another order") << QByteArray(R"({"vendor":"AXIS","idx":7,"installed":"yes",
        "liveViewEdit":"detected_area,include_area","asEvent":true})") << false << false << true;
    // An application that is not installed has neither a display area nor a page on the camera.
    QTest::newRow("not installed") << QByteArray(R"({"vendor":"AXIS","idx":7,"installed":"no",
        "liveViewEdit":"include_area,detected_area","asEvent":true})") << false << false << false;
    QTest::newRow("not supported") << QByteArray(R"({"vendor":"AXIS","idx":7,"installed":"yes","supported":"no",
        "liveViewEdit":"include_area,detected_area","asEvent":true})") << false << true << true;
}

void tst_EventDetection::acapButtons()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, check);
    EventDetectionAcap *page = LoadAcap("[" + record + "]");
    // Before a row is chosen there is no application the buttons could act on.
    QVERIFY(!page->GetLiveViewButton()->isEnabled());
    QVERIFY(!page->GetWebButton()->isEnabled());
    if (check)
        page->GetModel()->setData(page->GetModel()->index(0, EventDetectionAcap::COL_AS_EVENT), true);
    const QModelIndex index = page->GetModel()->index(0, 0);
    // Choosing the row and telling the page are done one after the other, so the result does not
    // depend on whether the selection already reaches the slot by itself.
    page->GetTable()->setCurrentIndex(index);
    page->SlotUpdateLiveviewEditBtn(index);
    QTEST(page->GetLiveViewButton()->isEnabled(), "liveView");
    QTEST(page->GetWebButton()->isEnabled(), "web");
}

void tst_EventDetection::acapDirtyAndRevert_data()
{
    QTest::addColumn<QString>("edits");  // "row,column,value;..."
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QVariantList>("hint");  // the last status of the edits

    // The hint asking to save leaves the mask of the editor alone and goes after five seconds; the
    // other one clears the status when nothing is left to save.
    const QVariantList save = QVariantList() << 2 << "Please save the settings to obtain the newest status." << 0 << 5000;
    const QVariantList clear = QVariantList() << 3 << "" << 2 << 0;
    // Row 2, column 3 is "Enable on Vantory" of Counter, which the list has as 1. The value 0
    // takes the tick away.
    QTest::newRow("enable ticked") << "2,3,0" << true << save;
    QTest::newRow("trigger ticked") << "1,4,1" << true << save;
    // The first change brings the hint and the second takes it back, so the page compares with the
    // stored states and does not merely note that something was touched.
    QTest::newRow("toggled and back") << "0,4,0;0,4,1" << false << clear;
    QTest::newRow("a box of a not installed application") << "2,4,1" << true << save;
}

void tst_EventDetection::acapDirtyAndRevert()
{
    QFETCH(QString, edits);
    QFETCH(bool, dirty);
    QFETCH(QVariantList, hint);
    EventDetectionAcap *page = LoadAcap(kAxisApps);
    QStandardItemModel *model = page->GetModel();
    // The rows as text before the edits, to compare with the rows after the revert.
    const QStringList before = {AcapRow(model, 0), AcapRow(model, 1), AcapRow(model, 2)};
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    for (const QString &edit : edits.split(QLatin1Char(';'))) {
        const QStringList parts = edit.split(QLatin1Char(','));
        model->setData(model->index(parts[0].toInt(), parts[1].toInt()), parts[2] == QLatin1String("1"));
    }
    QCOMPARE(page->IsDirty(), dirty);
    QCOMPARE(m_tab->IsDirty(), dirty);
    QVERIFY(!statuses.isEmpty());
    QCOMPARE(statuses.last(), hint);
    // Painting roles are no changes.
    const int count = statuses.count();
    // The delegate writes roles like these into the model while painting. If the page took them
    // for edits, each repaint would send a status, so the count has to stay the same.
    model->setData(model->index(0, 3), QRect(1, 2, 3, 4), BORV_ROLE_TOOLTIP_RECT);
    model->setData(model->index(0, 3), true, BORV_ROLE_REPAINT);
    QCOMPARE(statuses.count(), count);
    // Puts the cells back from the stored states; the rows are the same as before, in all eight
    // columns.
    page->Revert();
    QVERIFY(!page->IsDirty());
    QCOMPARE((QStringList{AcapRow(model, 0), AcapRow(model, 1), AcapRow(model, 2)}), before);
}

void tst_EventDetection::acapSaveBody()
{
    EventDetectionAcap *page = LoadAcap(kAxisApps);
    // Ticks the motion box of Loiter, so the body has one changed application among unchanged
    // ones.
    page->GetModel()->setData(page->GetModel()->index(1, EventDetectionAcap::COL_TRIGGER_MOTION), true);
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    m_tab->Save();
    QCOMPARE(statuses.last(), (QVariantList() << 0 << QStringLiteral("Saving...") << 1 << 0));
    const Json::Value sent = page->SaveParams();
    // All rows are sent and not just the changed one, each with its name. The two motion-detection
    // applications are not in the body, as they have no row here.
    QCOMPARE(Compact(sent), Compact(Parse(R"({"camId":1,"AppData":[
        {"idx":7,"asEvent":true,"triggerMotion":true,"application":"Fence"},
        {"idx":8,"asEvent":true,"triggerMotion":true,"application":"Loiter"},
        {"idx":9,"asEvent":true,"triggerMotion":false,"application":"Counter"}]})")));
    // A refusal changes nothing: the page stays dirty.
    page->SaveDone(false, Parse(R"({"error":{"code":117}})"), sent, {});
    // A refusal with a reason, and the editor is unmasked again. The stored states are untouched,
    // so the page stays dirty.
    QCOMPARE(statuses.last().at(0).toInt(), 2);
    QCOMPARE(statuses.last().at(2).toInt(), 2);
    QVERIFY(page->IsDirty());
    // Accepted: what was sent is the clean state.
    page->SaveDone(true, Parse(R"({"enableFailedAppIdxList":[]})"), sent, {});
    QCOMPARE(statuses.last(), (QVariantList() << 1 << QStringLiteral("Setting applied.") << 2 << 5000));
    QVERIFY(!page->IsDirty());
    // Looked up by application index and not by row: 8 is Loiter. The state comes from the
    // parameters that were sent, handed in with the reply.
    QCOMPARE(page->GetSavedTriggerMotion().value(8), true);
}

void tst_EventDetection::acapEnableFailed()
{
    // One name holds angle brackets and another an ampersand, the characters that have to be
    // escaped for the message below. None is in use yet, so all three can be ticked.
    EventDetectionAcap *page = LoadAcap(R"([
        {"vendor":"AXIS","idx":2,"application":"A <b>","installed":"yes","asEvent":false},
        {"vendor":"AXIS","idx":3,"application":"Keep","installed":"yes","asEvent":false},
        {"vendor":"AXIS","idx":5,"application":"B & C","installed":"yes","asEvent":false}])");
    QStandardItemModel *model = page->GetModel();
    for (int row = 0; row < 3; ++row)
        model->setData(model->index(row, EventDetectionAcap::COL_AS_EVENT), true);
    const Json::Value sent = page->SaveParams();
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    // The server accepted the save but could not enable some applications. The list names 2 and 5;
    // the text "5" is of the wrong type and 99 is no application of this page, and both have to be
    // passed over.
    page->SaveDone(true, Parse(R"({"enableFailedAppIdxList":[2,"5",5,99]})"), sent, {});
    // The failed ones end unchecked and saved as not used; the other stays enabled.
    QCOMPARE(model->index(0, EventDetectionAcap::COL_AS_EVENT).data().toBool(), false);
    QCOMPARE(model->index(1, EventDetectionAcap::COL_AS_EVENT).data().toBool(), true);
    QCOMPARE(model->index(2, EventDetectionAcap::COL_AS_EVENT).data().toBool(), false);
    // The default of true is the opposite of what is expected, so a missing entry fails the check
    // as well. The line for application 3 does the same with false.
    QCOMPARE(page->GetSavedAsEvent().value(2, true), false);
    QCOMPARE(page->GetSavedAsEvent().value(3, false), true);
    QCOMPARE(page->GetSavedAsEvent().value(5, true), false);
    // The failed ones are unticked in the table and in the stored states together. Changing just
    // one of the two would leave the page dirty right after the save.
    QVERIFY(!page->IsDirty());
    // The status is cleared and the editor unmasked, without "Setting applied.": the box tells the
    // outcome instead.
    QCOMPARE(statuses.last(), (QVariantList() << 3 << QString() << 2 << 0));
    // The box names both, escaped: the message is rich text.
    BorvMsgWidget *box = nullptr;
    // The page does not hand the box out, so it is searched for among all widgets of the
    // application.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<BorvMsgWidget *>(widget))
            box = found;
    }
    QVERIFY(box);
    QString shown;
    // The texts of all labels are joined, so the check does not depend on which of them holds the
    // message.
    for (QLabel *label : box->findChildren<QLabel *>())
        shown += label->text();
    QVERIFY2(shown.contains(QStringLiteral("Cannot enable A &lt;b&gt;, B &amp; C . Please check")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("<b>,")), qPrintable(shown));
    // Closed here because the box is modal to the editor and would otherwise still be open when
    // the editor is deleted.
    box->close();
}

void tst_EventDetection::cameraPageUrl_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("url");  // empty: nothing to open

    // Built from the camera's host and port and a path that gets exactly one slash put in front of
    // it.
    QTest::newRow("page") << "10.0.0.15" << 80 << "local/fence/index.html" << "" << "http://10.0.0.15:80/local/fence/index.html";
    QTest::newRow("console") << "cam.example" << 8080 << "" << "" << "http://cam.example:8080/";
    // The fragment comes as an argument of its own. It cannot be given inside the path, where its
    // sign would be encoded.
    QTest::newRow("settings route") << "10.0.0.15" << 80 << "" << "settings/apps" << "http://10.0.0.15:80/#settings/apps";
    // The address holds colons itself, so it has to stand in brackets before the port can follow.
    QTest::newRow("IPv6") << "fe80::1" << 443 << "x" << "" << "http://[fe80::1]:443/x";
    // A port of 0 means none is known and it is left out. The last row treats 70000 the same way,
    // as it is no port.
    QTest::newRow("no port") << "10.0.0.15" << 0 << "x" << "" << "http://10.0.0.15/x";
    // A path from the server stays a path: it cannot name another host, scheme or user.
    QTest::newRow("path naming a host") << "10.0.0.15" << 80 << "/evil.example/x" << "" << "http://10.0.0.15:80//evil.example/x";
    // The path begins after a slash, so the sign stays part of it and what follows is not read as
    // a host.
    QTest::newRow("path with user info") << "10.0.0.15" << 80 << "@evil.example" << "" << "http://10.0.0.15:80/@evil.example";
    QTest::newRow("path with a scheme") << "10.0.0.15" << 80 << "javascript:alert(1)" << "" << "http://10.0.0.15:80/javascript:alert(1)";
    // Question mark and hash are encoded and stay characters of the path, rather than starting a
    // query or a fragment.
    QTest::newRow("path with query and fragment") << "10.0.0.15" << 80 << "a?b=1#c" << "" << "http://10.0.0.15:80/a%3Fb=1%23c";
    QTest::newRow("path with quotes") << "10.0.0.15" << 80 << "a\"><b>" << "" << "http://10.0.0.15:80/a%22%3E%3Cb%3E";
    // Without a host there is no address; the function returns an empty one, as it also does for a
    // host that holds more than a host name.
    QTest::newRow("no host") << "" << 80 << "x" << "" << "";
    QTest::newRow("host with user info") << "user@10.0.0.15" << 80 << "x" << "" << "";
    QTest::newRow("host with a path") << "10.0.0.15/evil" << 80 << "x" << "" << "";
    QTest::newRow("port out of range") << "10.0.0.15" << 70000 << "x" << "" << "http://10.0.0.15/x";
}

void tst_EventDetection::cameraPageUrl()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, path);
    QFETCH(QString, fragment);
    QFETCH(QString, url);
    const QUrl got = EventDetectionAcap::CameraPageUrl(host, port, path, fragment);
    // Compared in the fully encoded form, the one that shows each encoded character. The default
    // form of QUrl would decode some of them for reading and hide a difference.
    QCOMPARE(got.toString(QUrl::FullyEncoded), url);
    if (!url.isEmpty()) {
        QCOMPARE(got.scheme(), QStringLiteral("http"));
        QVERIFY(got.userInfo().isEmpty());
        QCOMPARE(got.host(), host.contains(QLatin1Char(':')) ? host : host);
    }
}

void tst_EventDetection::acapDelegateCells_data()
{
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QSize>("icon");
    QTest::addColumn<QRect>("expected");

    // The icon starts at the centre line and is centred vertically.
    QTest::newRow("even cell, even icon") << QRect(0, 0, 100, 30) << QSize(16, 16) << QRect(50, 7, 16, 16);
    // Cell and icon are both odd. The centre is 10 + 50 = 60, and (31 - 15) / 2 = 8 puts the icon
    // at 28, with whole pixels throughout.
    QTest::newRow("odd cell, odd icon") << QRect(10, 20, 101, 31) << QSize(15, 15) << QRect(60, 28, 15, 15);
    // The icon is higher than its cell: (10 - 16) / 2 is -3, so it stands out by the same amount
    // at the top and the bottom.
    QTest::newRow("icon taller than the cell") << QRect(0, 0, 40, 10) << QSize(16, 16) << QRect(20, -3, 16, 16);
}

void tst_EventDetection::acapDelegateCells()
{
    QFETCH(QRect, cell);
    QFETCH(QSize, icon);
    QFETCH(QRect, expected);
    QCOMPARE(EventDetectionAcapDelegate::WarningIconRect(cell, icon), expected);
    // Painting a not supported cell records its icon area (relative to the cell) for the tooltip;
    // other states record none.
    EventDetectionAcap *page = LoadAcap(kAxisApps);
    page->resize(900, 400);
    page->show();
    QStandardItemModel *model = page->GetModel();
    QImage image(400, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The delegate is called directly with a painter on an image, so the painting does not depend
    // on the table being exposed.
    auto *delegate = qobject_cast<EventDetectionAcapDelegate *>(page->GetTable()->itemDelegate());
    QVERIFY(delegate);
    // At the origin, so that the area relative to the cell and the area in the image are the same
    // and can be compared below.
    const QRect paintCell(0, 0, 120, 30);
    for (int row = 0; row < 3; ++row)
        delegate->PaintItem(&painter, paintCell, model->index(row, EventDetectionAcap::COL_INSTALLED));
    painter.end();
    // Fence is supported and records nothing. An area left on such a cell would show a hint where
    // no icon is drawn.
    QVERIFY(model->index(0, EventDetectionAcap::COL_INSTALLED).data(BORV_ROLE_TOOLTIP_RECT).isNull());
    const QRect tip = model->index(1, EventDetectionAcap::COL_INSTALLED).data(BORV_ROLE_TOOLTIP_RECT).toRect();
    QVERIFY(!tip.isEmpty());
    // The size of the icon is taken from the recorded area itself, so the check is on its place:
    // it must be where WarningIconRect puts an icon of that size.
    QCOMPARE(tip, EventDetectionAcapDelegate::WarningIconRect(paintCell, tip.size()));
    QVERIFY(model->index(2, EventDetectionAcap::COL_INSTALLED).data(BORV_ROLE_TOOLTIP_RECT).isNull());
}

void tst_EventDetection::lvEditFlags_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");

    // The flag is a sum: 1 for the first box and 2 for the second. The reply lists two
    // applications; the window belongs to 2, so the flag 1 of the other must not tick the first
    // box.
    QTest::newRow("second box only") << 0 << QByteArray(R"({"AppParam":[{"idx":1,"showAreaFlag":1},{"idx":2,"showAreaFlag":2}]})")
                                     << false << true;
    // Two elements for the same application: the first gives 3, both boxes, and the second with 0
    // must not overwrite it.
    QTest::newRow("both, first match wins") << 1 << QByteArray(R"({"AppParam":[{"idx":2,"showAreaFlag":3},{"idx":2,"showAreaFlag":0}]})")
                                            << true << true;
    QTest::newRow("no element for the application") << 0 << QByteArray(R"({"AppParam":[{"idx":3,"showAreaFlag":3}]})")
                                                     << false << false;
    // The first element has an index of the wrong type and is no match, so its 3 is not used. The
    // last one matches, but its flag is a text and reads as 0.
    QTest::newRow("members of another type") << -1 << QByteArray(R"({"AppParam":[{"idx":"2","showAreaFlag":3},7,{"idx":2,"showAreaFlag":"3"}]})")
                                             << false << false;
    QTest::newRow("no list") << 0 << QByteArray(R"({"AppParam":{"idx":2}})") << false << false;
}

void tst_EventDetection::lvEditFlags()
{
    QFETCH(int, type);
    QFETCH(QByteArray, reply);
    Load(Parse(R"({"id":1,"type":3})"));
    sMediaInfo media;
    media.serverId = 3;
    media.cameraId = 1002;
    // Opens without a parent window and with the tab's player, whose region overlay it uses. The
    // application index is 2 in every row and the replies are written for it.
    EventDetectionAcapLvEdit *win = EventDetectionAcapLvEdit::OpenAcapLvEdit(
        nullptr, m_tab->GetPlayer(), 2, type, QStringLiteral("Fence - Lobby"), media);
    // The window would not be deleted by the test's editor, so the test holds it and frees it also
    // when a check fails.
    QScopedPointer<EventDetectionAcapLvEdit> owner(win);
    QCOMPARE(win->GetAppIdx(), 2);
    // The overlay of the player has to follow the application of the window, or it would show the
    // areas of another one.
    QCOMPARE(m_tab->GetPlayer()->GetAcapRegion()->GetAppIdx(), 2);
    const QStringList texts[] = {{"Show included area", "Show detected area"}, {"Show monitored line", "Show detected line"}};
    // A type of -1 is none of the two known kinds and leaves the boxes without a text. The check
    // comes first because -1 must not be used as an index into the table.
    QCOMPARE(win->GetFirstCheck()->text(), type < 0 ? QString() : texts[type][0]);
    QCOMPARE(win->GetSecondCheck()->text(), type < 0 ? QString() : texts[type][1]);
    QVERIFY(win->GetFootnote()->text().contains(QStringLiteral("#SYNC_DISPLAY_AREA")));
    QVERIFY(win->GetFootnote()->text().contains(QStringLiteral("AXIS web user interface")));
    win->GetAppEnumBack(true, Parse(reply.constData()), Json::Value(), {});
    QTEST(win->GetFirstCheck()->isChecked(), "first");
    QTEST(win->GetSecondCheck()->isChecked(), "second");
    // Filling the boxes from the reply is no edit.
    QVERIFY(!win->IsDirty());
    // A failed load changes nothing.
    win->GetFirstCheck()->setChecked(!win->GetFirstCheck()->isChecked());
    win->GetAppEnumBack(false, Json::Value(), Json::Value(), {});
    // The box was toggled before the failed load. It is still changed afterwards, so the failed
    // reply has neither reset the boxes nor taken their state over.
    QVERIFY(win->IsDirty());
    QCOMPARE(EventDetectionAcapLvEdit::StrToSelectionType(QStringLiteral("include_area,detected_area")), 0);
    QCOMPARE(EventDetectionAcapLvEdit::StrToSelectionType(QStringLiteral("monitor_line,detected_line")), 1);
    // The comparison is exact, case included; a kind that is not known gives -1.
    QCOMPARE(EventDetectionAcapLvEdit::StrToSelectionType(QStringLiteral("Include_area,detected_area")), -1);
}

void tst_EventDetection::lvEditSaveReplies()
{
    Load(Parse(R"({"id":1,"type":3})"));
    EventDetectionAcapLvEdit *win =
        EventDetectionAcapLvEdit::OpenAcapLvEdit(nullptr, m_tab->GetPlayer(), 2, 0, QStringLiteral("t"), sMediaInfo());
    QScopedPointer<EventDetectionAcapLvEdit> owner(win);
    win->GetAppEnumBack(true, Parse(R"({"AppParam":[{"idx":2,"showAreaFlag":1}]})"), Json::Value(), {});
    win->GetSecondCheck()->setChecked(true);
    // The first box was loaded with 1 and the second adds 2.
    QCOMPARE(win->CurrentFlag(), 3);
    // Refused: back to the loaded boxes.
    win->SaveAppShowAreaBack(false, Parse(R"({"error":{"code":117}})"), Json::Value(), {});
    // A refusal goes back to the loaded boxes here, whereas the detection pages keep what the user
    // entered.
    QVERIFY(!win->IsDirty());
    QCOMPARE(win->CurrentFlag(), 1);
    // Accepted: the boxes are the clean state.
    win->GetFirstCheck()->setChecked(false);
    // The second box is already off, as the refusal took it back, so unticking the first leaves 0.
    // The accepted reply makes that the stored state.
    win->SaveAppShowAreaBack(true, Json::Value(), Json::Value(), {});
    QVERIFY(!win->IsDirty());
    QCOMPARE(win->CurrentFlag(), 0);
}

// ---- Motion-detection application page -----------------------------------------------------

namespace tst_EventDetection_ {

// Which controls of the motion-detection application page show: source, version, not-installed
// icon, action, trigger box, footnote.
QString VmdShown(EventDetectionAcapVmd *page)
{
    // Controls that have a label count as shown only together with it, so a label left standing
    // alone would be noticed as a 0.
    QString out;
    out += page->GetSourceCombo()->isHidden() ? '0' : '1';
    out += page->GetVersionCombo()->isHidden() || page->GetVersionLabel()->isHidden() ? '0' : '1';
    out += reinterpret_cast<QWidget *>(page->GetNotInstalledIcon())->isHidden() ? '0' : '1';
    out += page->GetActionField()->isHidden() || page->GetActionLabel()->isHidden() ? '0' : '1';
    out += page->GetTriggerCheck()->isHidden() ? '0' : '1';
    out += page->GetFootnote()->isHidden() ? '0' : '1';
    return out;
}

// VMD3 (index 0) has areas and a display flag but is not in use, and VMD4 (index 4) is in use. The
// application with index 7 stands between them on purpose: this page has to pass it over, even
// though it is an event.
const QByteArray kVmdBoth = R"([
    {"vendor":"AXIS","idx":0,"installed":"yes","asEvent":false,"liveViewEdit":"include_area,detected_area","showAreaFlag":2},
    {"vendor":"AXIS","idx":7,"installed":"yes","asEvent":true},
    {"vendor":"AXIS","idx":4,"installed":"yes","asEvent":true,"triggerMotion":true}])";

}  // namespace tst_EventDetection_

void tst_EventDetection::vmdLoad_data()
{
    // The list of actions is packed into one column: the number offered, -1 as a separator, then
    // the ones selected.
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("actions");  // offered, selected after a "|" (-1)
    QTest::addColumn<bool>("actionEnabled");
    QTest::addColumn<bool>("trigger");
    QTest::addColumn<QString>("footnote");

    // The application in use decides the version, so VMD4 is shown though VMD3 comes first. The
    // action field is hidden with VMD4, yet it is filled from the flag 2 of VMD3, as the saved
    // bodies below show it being sent for index 0.
    QTest::newRow("both installed, VMD4 as event") << kVmdBoth << 0 << 4
        << (QStringList() << "ACAP - VMD3" << "ACAP - VMD4") << "110011" << (QList<int>() << 2 << -1 << 2) << true
        << true << "You can edit the detection settings on";
    // All six controls show, among them the icon for not installed. The record offers a single
    // area, so of the stored flag 3 just the action 1 is selected, and the field is disabled as
    // long as the application is missing.
    QTest::newRow("VMD3 not installed, as event")
        << QByteArray(R"([{"vendor":"AXIS","idx":0,"installed":"no","asEvent":true,"live_view_edit":"include_area","showAreaFlag":3},
                         {"vendor":"AXIS","idx":4,"installed":"yes"}])")
        << 0 << 0 << (QStringList() << "ACAP - VMD3 (not installed)" << "ACAP - VMD4") << "111111"
        << (QList<int>() << 1 << -1 << 1) << false << false << "the application on your camera first";
    // One of the two kinds is known and is offered; the other word is skipped. No flag is stored,
    // so nothing is selected.
    QTest::newRow("VMD3 installed, as event: the sync sentence")
        << QByteArray(R"([{"vendor":"AXIS","idx":0,"installed":"yes","asEvent":true,"triggerMotion":true,
                           "liveViewEdit":"detected_area,other"}])")
        << 0 << 0 << (QStringList() << "ACAP - VMD3") << "110111" << (QList<int>() << 1 << -1) << true << true
        << "sync monitor area";
    // Installed but not used: the source reads as disabled and hides everything else. The version
    // behind it is still set, so switching the source on has something to show.
    QTest::newRow("none as event") << QByteArray(R"([{"vendor":"AXIS","idx":0,"installed":"yes"}])") << -1 << 0
        << (QStringList() << "ACAP - VMD3") << "100000" << (QList<int>() << 0 << -1) << true << false << "";
    // VMD3 not listed and nothing used: the listed VMD4 is the one shown and described.
    QTest::newRow("only VMD4, not used") << QByteArray(R"([{"vendor":"AXIS","idx":4,"installed":"no"}])") << -1 << 4
        << (QStringList() << "ACAP - VMD4 (not installed)") << "100000" << (QList<int>() << 0 << -1) << false << false << "";
    // Nothing in the list belongs to this page: another vendor's index 0, a bare number and the
    // index 5. The list of versions is empty and the version reads as 0.
    QTest::newRow("other vendors and records skipped")
        << QByteArray(R"([{"vendor":"Vista","idx":0,"installed":"yes","asEvent":true},7,{"vendor":"AXIS","idx":5,"asEvent":true}])")
        << -1 << 0 << QStringList() << "100000" << (QList<int>() << 0 << -1) << false << false << "";
}

void tst_EventDetection::vmdLoad()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, versions);
    QFETCH(QList<int>, actions);
    QFETCH(QString, footnote);
    EventDetectionAcapVmd *page = LoadVmd(list);
    m_editor->show();
    QVERIFY(page->isVisible());
    // A list without a selection would also read as some source, so it is told apart by -1. The
    // lambda lets the fetch stand inside the comparison.
    QCOMPARE(page->GetSourceCombo()->currentIndex() < 0 ? -1 : page->CurrentSource(),
             [&] { QFETCH(int, source); return source; }());
    QTEST(page->CurrentVersion(), "version");
    QStringList items;
    for (int i = 0; i < page->GetVersionCombo()->count(); ++i)
        items << page->GetVersionCombo()->itemText(i);
    QCOMPARE(items, versions);
    QTEST(VmdShown(page), "shown");
    QList<int> got;
    // Entries of 0 or below in the selection are no actions and are left out of the comparison.
    got << page->GetActionField()->GetModeCount() << -1;
    for (int mode : page->GetActionField()->GetSelectedModes()) {
        if (mode > 0)
            got << mode;
    }
    QCOMPARE(got, actions);
    QTEST(page->GetActionField()->isEnabled(), "actionEnabled");
    QTEST(page->IsTriggerMotionChecked(), "trigger");
    QVERIFY(!page->IsDirty());
    if (footnote.isEmpty())
        QVERIFY(page->GetFootnote()->isHidden());
    else
        QVERIFY2(page->GetFootnote()->text().contains(footnote), qPrintable(page->GetFootnote()->text()));
    // The player follows the chosen application in the application mode.
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_APP));
    // The version is at the same time the application index, 0 or 4, which is what the overlay
    // needs to pick its part of the stream.
    QCOMPARE(m_tab->GetPlayer()->GetAcapRegion()->GetAppIdx(), page->CurrentVersion());
    // A reply without the list changes nothing.
    page->SetupForm(Parse(R"({"other":1})"));
    // The reply without a list has not emptied the versions.
    QCOMPARE(page->GetVersionCombo()->count(), versions.size());
}

void tst_EventDetection::vmdSaveBodies_data()
{
    QTest::addColumn<QString>("edits");  // "source:N", "version:N", "trigger:0|1", "action:a,b"
    QTest::addColumn<QByteArray>("app");
    QTest::addColumn<QByteArray>("liveView");

    // Nothing but the motion box changes. Both applications are sent each time, and VMD3 keeps its
    // flag of 2 although it is not the one in use.
    QTest::newRow("as loaded, trigger off") << "trigger:0"
        << QByteArray(R"([{"idx":0,"asEvent":false,"triggerMotion":false},{"idx":4,"asEvent":true,"triggerMotion":false}])")
        << QByteArray(R"([{"idx":0,"showAreaFlag":2},{"idx":4,"showAreaFlag":0}])");
    // Changing the version moves both the event and the motion box from 4 to 0, so at most one of
    // the two is in use. The actions 1 and 2 add up to the flag 3.
    QTest::newRow("VMD3 with both areas") << "version:0;action:1,2"
        << QByteArray(R"([{"idx":0,"asEvent":true,"triggerMotion":true},{"idx":4,"asEvent":false,"triggerMotion":false}])")
        << QByteArray(R"([{"idx":0,"showAreaFlag":3},{"idx":4,"showAreaFlag":0}])");
    // The motion box is still ticked behind the disabled source, but false is sent for both. The
    // empty action list gives the flag 0.
    QTest::newRow("disabled: nothing used, whatever the box") << "source:-1;action:"
        << QByteArray(R"([{"idx":0,"asEvent":false,"triggerMotion":false},{"idx":4,"asEvent":false,"triggerMotion":false}])")
        << QByteArray(R"([{"idx":0,"showAreaFlag":0},{"idx":4,"showAreaFlag":0}])");
}

void tst_EventDetection::vmdSaveBodies()
{
    QFETCH(QString, edits);
    QFETCH(QByteArray, app);
    QFETCH(QByteArray, liveView);
    EventDetectionAcapVmd *page = LoadVmd(kVmdBoth);
    for (const QString &step : edits.split(QLatin1Char(';'))) {
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        const QString value = step.section(QLatin1Char(':'), 1);
        if (name == QLatin1String("source"))
            page->GetSourceCombo()->SelectByData(value.toInt(), 0);
        else if (name == QLatin1String("version"))
            page->GetVersionCombo()->SelectByData(value.toInt(), 0);
        else if (name == QLatin1String("trigger"))
            page->GetTriggerCheck()->SetChecked(value == QLatin1String("1"));
        else if (name == QLatin1String("action")) {
            QList<int> modes;
            for (const QString &mode : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                modes << mode.toInt();
            // Sets the whole selection at once; an empty list takes every action away.
            page->GetActionField()->SetMode(modes);
        }
    }
    QVERIFY(page->IsDirty());
    // The settings go out in two requests, one for the use of the applications and one for their
    // display areas. Both name the applications by index.
    QCOMPARE(Compact(page->AppParams()["AppData"]), Compact(Parse(app.constData())));
    QCOMPARE(Compact(page->LiveViewParams()["AppData"]), Compact(Parse(liveView.constData())));
    QCOMPARE(page->AppParams()["camId"].asInt(), 1);
    // The save: masked, the level bar stopped until the reply.
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    m_tab->Save();
    QCOMPARE(statuses.last(), (QVariantList() << 0 << QStringLiteral("Saving...") << 1 << 0));
    // The test gives no reply to the save, so the loaded state is still the reference and the
    // revert has to return to it.
    page->Revert();
    QVERIFY(!page->IsDirty());
}

void tst_EventDetection::vmdSaveReplies()
{
    EventDetectionAcapVmd *page = LoadVmd(kVmdBoth);
    page->GetTriggerCheck()->SetChecked(false);
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    // A part refused with 400: the camera is gone; the page keeps the user's values.
    page->AppParamSaveBack(true, Json::Value(), Json::Value(), {});
    // Each of the two requests has its own reply. The first was accepted and this one refused;
    // SlotSaveDone then judges both, and one refusal is enough for the whole save to count as
    // failed.
    page->LiveViewSaveBack(false, Parse(R"({"error":{"code":400}})"), Json::Value(), {});
    page->SlotSaveDone();
    QCOMPARE(statuses.last(), (QVariantList() << 2 << QStringLiteral("Operation failed because the camera is disconnected.") << 2 << 5000));
    // The accepted half does not make the page count as saved: it stays dirty, so a second save
    // sends both parts again.
    QVERIFY(page->IsDirty());
    // Nothing changed: no save.
    page->Revert();
    statuses.clear();
    page->Save();
    // The third value is 0 because no save had begun and the editor was not masked.
    QCOMPARE(statuses.last(), (QVariantList() << 2 << QStringLiteral("No settings were changed.") << 0 << 5000));
}

void tst_EventDetection::vmdWebAddresses_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("url");

    // An installed application is opened at the page it names itself; the firmware plays no part
    // then.
    QTest::newRow("installed: its page") << QByteArray(R"({"installed":"yes","configurationPage":"local/vmd/index.html"})")
                                         << "http://10.0.0.9:8080/local/vmd/index.html";
    // The firmware decides where applications are installed on the camera. The number before the
    // first dot counts: 7 leads to the route in the fragment, 6 in the next row to the older page.
    QTest::newRow("not installed, firmware 7") << QByteArray(R"({"installed":"no","firmwareVersion":"7.10.1"})")
                                               << "http://10.0.0.9:8080/#settings/apps";
    QTest::newRow("not installed, firmware 6") << QByteArray(R"({"installed":"no","firmwareVersion":"6.50"})")
                                               << "http://10.0.0.9:8080/admin/devtools.shtml";
    // An unknown firmware is treated like an old one. The same goes for a text that does not begin
    // with a number and for a member that is no text.
    QTest::newRow("not installed, no firmware") << QByteArray(R"({"installed":"no"})")
                                                << "http://10.0.0.9:8080/admin/devtools.shtml";
    QTest::newRow("not installed, firmware not a number") << QByteArray(R"({"installed":"no","firmwareVersion":"x.7"})")
                                                          << "http://10.0.0.9:8080/admin/devtools.shtml";
    QTest::newRow("not installed, firmware of another type") << QByteArray(R"({"installed":"no","firmwareVersion":7})")
                                                             << "http://10.0.0.9:8080/admin/devtools.shtml";
    // The page's own slashes are kept behind the one that starts the path, so the host is still
    // the camera's.
    QTest::newRow("a page naming another host") << QByteArray(R"({"installed":"yes","configurationPage":"//evil.example/"})")
                                                << "http://10.0.0.9:8080///evil.example/";
}

void tst_EventDetection::vmdWebAddresses()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, url);
    const Json::Value value = Parse(record.constData());
    QString path;
    QString fragment;
    // Whether the application is installed is passed in by the caller and not read by the
    // function. It returns path and fragment apart, the form CameraPageUrl takes.
    EventDetectionAcapVmd::WebPagePart(value, JsonIn(value, "installed", "") == std::string("yes"), path, fragment);
    QCOMPARE(EventDetectionAcap::CameraPageUrl(QStringLiteral("10.0.0.9"), 8080, path, fragment).toString(QUrl::FullyEncoded),
             url);
}

void tst_EventDetection::leftColumnKeepsTheInset_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("motion") << "motion";
    QTest::newRow("pir") << "pir";
    QTest::newRow("audio") << "audio";
}

// Every control of a page's left column keeps the editors' 8 px inset inside the column's frame
// (its labels and fields touched it).
void tst_EventDetection::leftColumnKeepsTheInset()
{
    QFETCH(QString, page);
    const QByteArray sensitivity = R"("sensitivity":{"value":70,"minValue":1,"maxValue":100,"cap":true})";
    QWidget *column = nullptr;
    if (page == QLatin1String("motion")) {
        Load(Parse(R"({"id":1,"type":3,"MDCap":4,"MDModeList":[0,1]})"));
        LoadMotion(Parse(R"({"source":1,"sensitivity":{"value":60,"minValue":1,"maxValue":99,"ssCap":true},
            "threshold":{"value":5,"minValue":1,"maxValue":99,"ssCap":true},"shortLiveSecond":{"value":3}})"));
        // Two steps up from the source list: its row and then the left column. This follows the
        // way the motion page nests its widgets, as that page has no form to ask.
        column = m_tab->GetEventDetectionMotion()->GetSourceCombo()->parentWidget()->parentWidget();
    } else if (page == QLatin1String("pir")) {
        column =
            LoadPir("{\"source\":0,\"keep\":false,\"triggerMotion\":true," + sensitivity + "}")->Form().left;
    } else {
        column = LoadAudio("{\"source\":0,\"keep\":false," + sensitivity + "}")->Form().left;
    }
    QVERIFY(column);
    // The tab as the editor's page shows it (the test's editor builds no page list around it).
    m_tab->SlotRequestPageDataDone();
    // The whole window has to be shown and given a size, because the places of the controls are
    // settled only once the layout has run.
    QWidget *shown = column->window();
    shown->resize(1100, 700);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCoreApplication::processEvents();
    QVERIFY(column->isVisible());
    constexpr int kInset = 8;
    // The column's own rectangle, made smaller by the inset on each of its four sides. A control
    // may touch this border but not cross it.
    const QRect inside = column->rect().adjusted(kInset, kInset, -kInset, -kInset);
    int checked = 0;
    for (QWidget *widget : column->findChildren<QWidget *>()) {
        // Just the kinds of controls a user sees as content are measured. Containers fill the
        // column to its edge by design, and hidden controls have no settled place.
        if (!widget->isVisible() ||
            !(qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget) ||
              qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget))) {
            continue;
        }
        // Controls may be nested several levels deep, so their corner is mapped to the column
        // before comparing; their own geometry is relative to their direct parent.
        const QRect shown(widget->mapTo(column, QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(shown),
                 qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in a column %7x%8")
                                .arg(QString::fromLatin1(widget->metaObject()->className()))
                                .arg(widget->property("text").toString())
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(column->width())
                                .arg(column->height())));
        ++checked;
    }
    // Guards against passing without having measured anything, for instance if the controls were
    // hidden or of another kind.
    QVERIFY(checked >= 3);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below it
// because the test class, with its Q_OBJECT, is declared in this source file and not in a header.
QTEST_MAIN(tst_EventDetection)
#include "tst_EventDetection.moc"
