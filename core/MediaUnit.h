#pragma once
// One media frame or block of audio samples: timing values, frame flags and a data block,
// with a link so that units can be chained. A unit owns the block it allocated; copying
// gives the copy a block of its own.

#include <cstdint>

class MediaUnit
{
public:
    MediaUnit();
    explicit MediaUnit(int size);
    MediaUnit(int size, unsigned char *source);
    MediaUnit(const MediaUnit &other);
    MediaUnit &operator=(const MediaUnit &other);
    ~MediaUnit();

    // Back to the default state. The owned block is released first, so that a unit
    // re-initialised while holding a block neither leaks it nor frees it twice.
    void Init();
    void SetSize(int size);

    unsigned char *GetFrame() const { return m_data + m_vdoOft; }
    int GetFrameSize() const { return static_cast<int>(m_size) - m_vdoOft; }

    void SetTimestamp(long long us);
    void GetTimestamp(int &sec, int &usec) const
    {
        sec = m_tsSec;
        usec = m_tsUsec;
    }
    long long GetTimeValue() const { return m_timeValue; }

    MediaUnit **GetNextAddr() { return &m_next; }
    MediaUnit *GetNext() const { return m_next; }
    void SetNext(MediaUnit *next) { m_next = next; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    uint32_t GetFrameType() const { return m_flags; }
    long long GetPTS() const { return m_pts; }
    void SetPTS(long long v) { m_pts = v; }
    long long GetDTS() const { return m_dts; }
    void SetDTS(long long v) { m_dts = v; }
    long long GetLength() const { return m_length; }
    void SetLength(long long v) { m_length = v; }
    int GetSamples() const { return m_samples; }
    void SetSamples(int v) { m_samples = v; }
    int GetRate() const { return m_rate; }
    void SetRate(int v) { m_rate = v; }
    int GetVdoOft() const { return m_vdoOft; }
    void SetVdoOft(int v) { m_vdoOft = v; }
    int GetID() const { return m_id; }
    void SetID(int v) { m_id = v; }
    uint32_t GetBufferSize() const { return m_size; }
    void SetBufferSize(uint32_t v) { m_size = v; }
    unsigned char *GetBuffer() const { return m_data; }
    void SetBuffer(unsigned char *data) { m_data = data; }
    // The block this unit allocated, or null.
    const unsigned char *GetOwnedBlock() const { return m_owned; }

private:
    void ResetFields();
    void CopyFrom(const MediaUnit &other);

    MediaUnit *m_next;
    uint32_t m_flags;
    long long m_timeValue;
    long long m_pts;
    long long m_dts;
    long long m_length;
    int m_samples;
    int m_rate;
    int m_vdoOft;
    int m_id;
    int m_tsSec;
    int m_tsUsec;
    unsigned char *m_data;
    uint32_t m_size;
    unsigned char *m_owned;
};
