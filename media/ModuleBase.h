#pragma once
// Every stage of a player's pipeline is a module: a name, a type, a ready flag and its
// registration in the player's engine context. ThreadModuleBase adds the worker thread, the
// player's clock, a result code and the stage-by-stage shutdown.

#include <QString>
#include <QThread>
#include <atomic>

#include "media/MediaDefs.h"

class BaseThread;
class Clock;
class GlobalInfoBase;

enum MODULE_FLAG : unsigned int
{
    MODULE_FLAG_READY = 0x1,
    MODULE_FLAG_DESTROY_WHEN_DONE = 0x2,
    MODULE_FLAG_TYPE_MASK = 0xFF00,
};

class ModuleBase
{
public:
    ModuleBase(const char *name, GlobalInfoBase *info);
    virtual ~ModuleBase();
    ModuleBase(const ModuleBase &) = delete;
    ModuleBase &operator=(const ModuleBase &) = delete;

    // Moves the module's own Qt objects to `thread`; nothing by default.
    virtual void MoveQTObject2Thread(QThread *thread);
    // Releases the module's own Qt objects before its destruction; nothing by default.
    virtual void ReleaseQTObject();
    // Makes a blocked read of the module return (the engine context aborts its demuxer
    // through it); nothing by default.
    virtual void Abort();
    // A requested single step is pending (video outputs); false by default.
    virtual bool IsStepNext();

    // Registers the module in its slot of the engine context (end of each concrete constructor).
    void RegModule();
    // Marks the module ready once and tells the engine context (end of a successful Open).
    void SetModReady();
    // Removes the module from the engine context (each concrete destructor, after Close).
    void UnregModule();

    QString GetModuleName() const { return m_name; }
    // One-bit type mask (1 << MODULE_ID), 0 when no type was set.
    unsigned int GetTypeMask() const { return (m_flags.load() & MODULE_FLAG_TYPE_MASK) >> 8; }
    bool IsReady() const { return m_flags.load() & MODULE_FLAG_READY; }
    bool IsDestroyWhenDone() const { return m_flags.load() & MODULE_FLAG_DESTROY_WHEN_DONE; }
    GlobalInfoBase *GetGlobalInfo() const { return m_info; }
    QThread *GetCreatorThread() const { return m_creator; }

protected:
    // Called by the constructor of each module base class.
    void SetModuleType(MODULE_ID id);
    // Called by a module's own Close.
    void ClearModReady();

    QString m_name;
    std::atomic<unsigned int> m_flags{0};
    GlobalInfoBase *m_info;
    QThread *m_creator;
};

class ThreadModuleBase : public ModuleBase
{
public:
    ThreadModuleBase(const char *name, GlobalInfoBase *info);
    ~ThreadModuleBase() override;

    // Starts the worker thread of an opened module: 4096, or 4101 without a thread or before
    // Open. A running thread is left alone (4096). The engine context counts the thread as
    // running from here until its loop reports ThreadDone, or, when the thread ends without
    // that (stopped before its loop began, terminated), until the thread has ended.
    virtual int ThreadStart();
    // Stops the worker thread, blocking until its loop ends (4096; 4101 without a thread).
    // Must not be called from the worker itself.
    virtual int ThreadStop();
    // Asks the next stage(s) downstream to finish; 4096.
    virtual int NotifyNextLevel2Destory() = 0;
    // Asks the loop to end after the work in hand; 4096. Callable from any thread.
    virtual int DestroyWhenDone() = 0;
    // Tells the engine context that the worker loop has ended (its last step).
    void ThreadDone();

    int GetResult() const { return m_result.load(); }
    void SetResult(int result) { m_result = result; }
    int GetStatus() const { return m_status.load(); }
    BaseThread *GetThread() const { return m_thread; }
    Clock *GetClock() const { return m_clock; }

protected:
    // Sets the destroy-when-done bit and wakes the loop; the body of most DestroyWhenDone.
    int MarkDestroyWhenDone();

    BaseThread *m_thread = nullptr;
    Clock *m_clock;
    std::atomic<int> m_status{0};
    std::atomic<int> m_result{0};

private:
    // The end of a thread that ThreadStart counted, unless its loop reported it already.
    void ReportUncountedEnd(unsigned int mask);

    // ThreadStart counted the thread and no end has been reported since.
    std::atomic<bool> m_threadCounted{false};
};
