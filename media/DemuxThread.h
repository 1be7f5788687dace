#pragma once
// The demux thread of one player: opens the access, stream and demuxer modules for the media
// URL through the module factory, then runs the demuxer under pause, single-step, seek, end
// of stream, abort and quit.

#include <QString>
#include <mutex>

#include "media/BaseThread.h"

class DemuxBase;
class GlobalInfoBase;
class ModuleBase;

class DemuxThread : public BaseThread
{
    Q_OBJECT
public:
    explicit DemuxThread(QObject *parent = nullptr);
    ~DemuxThread() override;

    // Starts a play of `url`: 0x3000, 0x3002 when the thread already runs, 0x3007 without memory.
    int PlayMediaURL(const QString &url, GlobalInfoBase *info);
    // Closes and deletes the demuxer, the stream and the access module; 0x3000.
    int Stop();
    // Chooses and opens the modules (on the thread): 0x3000 or 0x3005.
    int StartPlay();
    // Tells the next stages to finish and releases the modules' Qt objects.
    void FreeResource();

    DemuxBase *GetDemux();

protected:
    void Execute() override;

private:
    // Deletes the demuxer, stream and access modules; the caller holds m_lock.
    void DeleteModules();

    std::mutex m_lock;
    DemuxBase *m_demux = nullptr;
    ModuleBase *m_access = nullptr;
    ModuleBase *m_stream = nullptr;
    char *m_mrl = nullptr;
    const char *m_accessName = "";
    const char *m_demuxName = "";
    char *m_path = nullptr;
    QString m_url;
    GlobalInfoBase *m_info = nullptr;
};
